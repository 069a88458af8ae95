/*
 * Checks that create() runs the virtual set-up chain on a finished object, and that an object
 * given to deferRelease() lives until ReleaseQueue::drain(). Both tests write events to a string
 * log and compare the complete log, so order and repeats count as much as presence.
 */
#include "runtime/memory/Object.hpp"
#include "runtime/memory/ReleaseQueue.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace runtime::memory {
namespace {

// A base that resets itself "during construction", as views do: the most derived reset must run,
// after the derived class's members exist.
class Base : public Object {
public:
    std::vector<std::string> log;

protected:
    void initialize() override {
        Object::initialize();
        log.push_back("base init");
        reset();
    }
    virtual void reset() { log.push_back("base reset"); }
};

class Derived : public Base {
public:
    explicit Derived(int lock)
        : _lock(lock) {}
    int lockCount() const { return _lock; }

protected:
    void reset() override {
        Base::reset();
        log.push_back("derived reset");
        // The constructor stores 5 and this stores -1. Had reset() run before the member
        // initializer, the 5 would have won, so a final -1 proves the order.
        _lock = -1;
    }

private:
    friend class Construction;
    int _lock;
};

TEST(Memory, CreateRunsTheMostDerivedOverrideOnceAfterConstruction) {
    const auto object = create<Derived>(5);
    EXPECT_TRUE(object->isInitialized());
    EXPECT_EQ(object->log, (std::vector<std::string>{"base init", "base reset", "derived reset"}));
    EXPECT_EQ(object->lockCount(), -1);
    EXPECT_EQ(object->sharedAs<Derived>(), object);
}

TEST(Memory, DeferredReleasesWaitForTheDrainIncludingThoseQueuedByDestructors) {
    struct Tracked {
        std::vector<std::string>* log;
        std::string name;
        std::shared_ptr<Tracked> chained;
        ~Tracked() {
            log->push_back(name);
            if (chained) {
                deferRelease(std::move(chained)); // released by the same drain
            }
        }
    };
    // The destructors write here through a raw pointer, so the log must outlive the drain.
    std::vector<std::string> log;
    auto second = std::make_shared<Tracked>();
    second->log = &log;
    second->name = "second";
    auto first = std::make_shared<Tracked>();
    first->log = &log;
    first->name = "first";
    // From here first holds the only reference to second, which therefore can't die earlier.
    first->chained = std::move(second);
    deferRelease(std::move(first));
    deferRelease(nullptr); // nothing to keep
    // Only first counts: second is still owned by it and joins the queue during the drain.
    EXPECT_EQ(ReleaseQueue::pending(), 1u);
    EXPECT_TRUE(log.empty());
    ReleaseQueue::drain();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(ReleaseQueue::pending(), 0u);
}

} // namespace
} // namespace runtime::memory
