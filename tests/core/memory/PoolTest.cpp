/*
 * Checks how the pool reuses objects: acquire takes a lookup key and then constructor arguments,
 * and release files the object under its exact class and the key it reports at that moment. The
 * record classes count their resets and keep the arguments they were built with, so a test can
 * tell a reused object from a new one by pointer and by state. Within a test the order of calls
 * matters, since each acquire takes an object out of its list and each release puts one back.
 */
#include "core/memory/Pool.hpp"

#include "core/display/Sprite.hpp"
#include "runtime/display/Stage.hpp"

#include <string>

#include <gtest/gtest.h>

namespace core::memory {
namespace {

// Pools are process-wide and never emptied, so each test uses classes of its own (one per tag).
template <int Tag>
class Record : public IPoolable {
public:
    explicit Record(std::string recordName = "", std::optional<std::string> recordKey = std::nullopt)
        : name(std::move(recordName))
        , key(std::move(recordKey)) {}

    // The view points into the key member, so it holds only until that member is changed or the
    // record is destroyed.
    std::optional<std::string_view> poolKey() const override { return key; }
    std::string description() const override { return "Record " + name; }
    // Leaves name and key alone, so that a reused record still shows what it was built with.
    void reset() override { ++resets; }
    void shutdown() override {}

    std::string name;
    std::optional<std::string> key;
    int resets = 0;
};

// Inherits no constructor that takes arguments, so it can only be acquired without any.
template <int Tag>
class DerivedRecord : public Record<Tag> {};

TEST(Pool, ReusesTheReleasedObjectResetAndIgnoresNewArguments) {
    auto first = Pool::acquire<Record<1>>(std::nullopt, "swapComplete");
    Pool::release(first);
    // The reset happens on release: the count is 1 before anything is acquired again.
    EXPECT_EQ(first->resets, 1);

    auto again = Pool::acquire<Record<1>>(std::nullopt, "pieceAdded");
    EXPECT_EQ(again, first);
    // The second acquire built nothing, so its argument "pieceAdded" was dropped.
    EXPECT_EQ(again->name, "swapComplete");
}

TEST(Pool, HandsOutTheLastReleasedFirst) {
    auto a = Pool::acquire<Record<2>>();
    auto b = Pool::acquire<Record<2>>();
    ASSERT_NE(a, b);
    Pool::release(a);
    Pool::release(b);
    // b went in after a and so comes out first. The third acquire finds the list empty and builds;
    // a and b keep their objects alive, so the new one cannot share an address with them.
    EXPECT_EQ(Pool::acquire<Record<2>>(), b);
    EXPECT_EQ(Pool::acquire<Record<2>>(), a);
    auto fresh = Pool::acquire<Record<2>>();
    EXPECT_NE(fresh, a);
    EXPECT_NE(fresh, b);
}

TEST(Pool, KeepsOneListPerKeyWithNoneAndEmptyApart) {
    // The first argument picks the list to look in; the other two go to the constructor as the
    // name and the key reported on release.
    auto meat = Pool::acquire<Record<3>>("meat", "meat", "meat");
    Pool::release(meat);

    EXPECT_NE(Pool::acquire<Record<3>>("leash", "leash", "leash"), meat);
    EXPECT_NE(Pool::acquire<Record<3>>(std::nullopt), meat);
    EXPECT_NE(Pool::acquire<Record<3>>(""), meat);
    EXPECT_EQ(Pool::acquire<Record<3>>("meat"), meat);

    // The list is chosen by the key the object reports when it comes back.
    auto movedOn = Pool::acquire<Record<3>>("meat", "x", "meat");
    movedOn->key = "bone";
    Pool::release(movedOn);
    // The record was acquired under "meat" but released as "bone", so only a lookup under "bone"
    // finds it.
    EXPECT_NE(Pool::acquire<Record<3>>("meat"), movedOn);
    EXPECT_EQ(Pool::acquire<Record<3>>("bone"), movedOn);
}

TEST(Pool, LeavesObjectsOfClassesNeverAcquiredUntouched) {
    auto stray = std::make_shared<Record<4>>();
    Pool::release(stray);
    EXPECT_EQ(stray->resets, 0);
    EXPECT_NE(Pool::acquire<Record<4>>(), stray);

    // Identity is the exact class: a subclass is a pool of its own.
    auto derived = std::make_shared<DerivedRecord<4>>();
    // Record<4> has been acquired by now, yet that does not make its subclass known to the pool,
    // so this release does nothing either.
    Pool::release(derived);
    EXPECT_EQ(derived->resets, 0);
    auto acquiredDerived = Pool::acquire<DerivedRecord<4>>();
    Pool::release(acquiredDerived);
    EXPECT_NE(Pool::acquire<Record<4>>(), acquiredDerived);
    EXPECT_EQ(Pool::acquire<DerivedRecord<4>>(), acquiredDerived);
}

TEST(Pool, ReleasingTwiceDoesNotHandTheObjectOutTwice) {
    auto record = Pool::acquire<Record<5>>();
    Pool::release(record);
    Pool::release(record);
    // The second release is ignored, without another reset. Filing the record twice would give two
    // callers the same object.
    EXPECT_EQ(record->resets, 1);
    auto first = Pool::acquire<Record<5>>();
    auto second = Pool::acquire<Record<5>>();
    EXPECT_EQ(first, record);
    EXPECT_NE(second, record);

    // Once handed out again it may come back as usual.
    Pool::release(first);
    EXPECT_EQ(record->resets, 2);
    // Releasing null must pass without a crash.
    Pool::release(nullptr);
}

template <int Tag>
class WideRecord : public IPoolable {
public:
    WideRecord(int, int, int, int, int, int) {}
    WideRecord() = default;
    std::optional<std::string_view> poolKey() const override { return std::nullopt; }
    std::string description() const override { return "WideRecord"; }
    void reset() override {}
    void shutdown() override {}
};

TEST(Pool, BuildsNothingFromMoreThanFiveArguments) {
    // With no free object the pool would have to build one from six arguments, and it returns null
    // instead.
    EXPECT_EQ(Pool::acquire<WideRecord<6>>(std::nullopt, 1, 2, 3, 4, 5, 6), nullptr);
    auto record = Pool::acquire<WideRecord<6>>();
    Pool::release(record);
    // A free object is handed out whatever the number of arguments, because reuse ignores them.
    EXPECT_EQ(Pool::acquire<WideRecord<6>>(std::nullopt, 1, 2, 3, 4, 5, 6), record);
}

class TwoPhaseRecord : public runtime::memory::Object, public IPoolable {
public:
    std::optional<std::string_view> poolKey() const override { return std::nullopt; }
    std::string description() const override { return "TwoPhaseRecord"; }
    void reset() override {}
    void shutdown() override {}
    bool initialized = false;

protected:
    void initialize() override { initialized = true; }
};

// The record must leave acquire with initialize already run and able to give a shared pointer to
// itself, which a release method such as the one in PooledView depends on.
TEST(Pool, BuildsSharedObjectsInTwoPhases) {
    auto record = Pool::acquire<TwoPhaseRecord>();
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->initialized);
    EXPECT_EQ(record->sharedAs<TwoPhaseRecord>(), record);
}

// A view pooled by its id, as floaters and bouncers are: release returns it to its pool.
class PooledView : public display::Sprite, public IPoolable {
public:
    explicit PooledView(std::string poolingId)
        : _poolingId(std::move(poolingId)) {}
    std::optional<std::string_view> poolKey() const override { return _poolingId; }
    std::string description() const override { return "PooledView " + _poolingId; }
    void reset() override {
        ++resets;
        Sprite::reset();
    }
    void shutdown() override { Sprite::shutdown(); }
    // The pool takes shared pointers, so the view passes one to itself rather than this.
    void release() override { Pool::release(sharedAs<PooledView>()); }
    int resets = 0;

private:
    std::string _poolingId;
};

TEST(Pool, PooledViewsAreBuiltInTwoPhasesAndLeaveTheStageWhenReleased) {
    auto stage = std::make_shared<runtime::display::Stage>(100, 100);
    auto view = Pool::acquire<PooledView>("hint", "hint");
    EXPECT_EQ(view->resets, 1); // the base construction reached the override
    stage->addChild(view);
    view->release();
    EXPECT_EQ(view->resets, 2);
    EXPECT_EQ(view->parent(), nullptr);
    // Only the lookup key "hint" counts here; "other" would have been the constructor's pooling
    // id.
    EXPECT_EQ(Pool::acquire<PooledView>("hint", "other"), view);
    EXPECT_EQ(view->poolKey(), "hint");
}

} // namespace
} // namespace core::memory
