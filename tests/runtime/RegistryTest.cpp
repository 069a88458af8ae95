/*
 * Stores values under string keys and checks what typed reads give back. Reads by get want the
 * exact stored type, number converts between numeric types, and object also finds a shared object
 * through its base classes and interfaces. A wrong type or an unknown key gives an empty result,
 * not an error. The registry is static, so the fixture clears it after each test.
 */
#include "runtime/registry/Registry.hpp"

#include "runtime/memory/Object.hpp"

#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace runtime::registry {
namespace {

// Has no tie to memory::Object; Analytics alone joins the two, so a lookup by this interface has
// to go through the stored object's real class.
struct IAnalyticsLike {
    virtual ~IAnalyticsLike() = default;
    virtual int events() const = 0;
};

struct Root : memory::Object {
    bool isDevBuild = false;
};
struct Main final : Root {};

struct Analytics final : memory::Object, IAnalyticsLike {
    int events() const override { return 3; }
};

class RegistryTest : public ::testing::Test {
protected:
    void TearDown() override { Registry::clear(); }
};

TEST_F(RegistryTest, ValuesComeBackWithTheirType) {
    Registry::set("nonProtagonistTint", 0.6);
    Registry::set("name", std::string("quarry-stone-paw"));
    EXPECT_EQ(Registry::get<double>("nonProtagonistTint"), 0.6);
    EXPECT_EQ(*Registry::find<std::string>("name"), "quarry-stone-paw");
    EXPECT_EQ(Registry::get<int>("nonProtagonistTint"), std::nullopt) << "another type answers nothing";
    EXPECT_EQ(Registry::get<double>("missing"), std::nullopt);
    EXPECT_FALSE(Registry::has("missing"));

    // Setting a key again replaces the type along with the value: the double 0.6 becomes the int
    // 1, which number reads as 1.0.
    Registry::set("nonProtagonistTint", 1);
    EXPECT_EQ(Registry::number("nonProtagonistTint"), 1.0) << "numbers of any kind read as double";
    Registry::set("flag", true);
    // A bool is not taken for a number, although C++ would convert it to 1.
    EXPECT_EQ(Registry::number("flag"), std::nullopt);
    EXPECT_EQ(Registry::number("name"), std::nullopt);
}

TEST_F(RegistryTest, SharedObjectsAnswerTheirClassesAndInterfaces) {
    auto main = memory::create<Main>();
    auto analytics = memory::create<Analytics>();
    Registry::set("doc", main);
    Registry::set("analytics", analytics);
    Registry::set("plain", std::make_shared<int>(7));

    EXPECT_EQ(Registry::object<Root>("doc"), main) << "the root read through its base class";
    EXPECT_EQ(Registry::object<Main>("doc"), main);
    EXPECT_EQ(Registry::object<Analytics>("doc"), nullptr) << "of another kind: none";
    ASSERT_NE(Registry::object<IAnalyticsLike>("analytics"), nullptr);
    EXPECT_EQ(Registry::object<IAnalyticsLike>("analytics")->events(), 3);
    EXPECT_EQ(*Registry::object<int>("plain"), 7);
    EXPECT_EQ(Registry::object<Root>("missing"), nullptr);
}

TEST_F(RegistryTest, RemoveAndClearLetGoOfValues) {
    auto main = memory::create<Main>();
    std::weak_ptr<Main> watch = main;
    // Moved in, so that the registry holds the only strong reference; a copy left here would keep
    // the object alive and the weak pointer could not show that remove released it.
    Registry::set("doc", std::move(main));
    Registry::set("stage", 1);
    Registry::remove("doc");
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(Registry::has("stage"));
    Registry::clear();
    EXPECT_FALSE(Registry::has("stage"));
}

} // namespace
} // namespace runtime::registry
