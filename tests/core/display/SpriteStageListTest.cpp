/*
 * Pins down where a sprite's extra parts land in the stage's flat child list, and that they leave
 * with their owner. Composite keeps its parts as siblings on the stage, not as its own children,
 * so its stage hooks insert and remove them by hand. The tests read the list back as names, which
 * makes draw order and leftovers visible in one comparison.
 */
#include "SpriteTestSupport.hpp"
#include "core/display/NativeSprite.hpp"
#include "runtime/display/Stage.hpp"

#include <string>
#include <vector>

namespace core::display::testing {
namespace {

using runtime::display::DisplayObjectPtr;
using runtime::display::Stage;

// A composite with two runs of parts: "front" parts right after itself and "run" parts before its end
// marker.
class Composite : public Sprite {
public:
    std::vector<std::shared_ptr<Sprite>> frontParts;
    std::vector<std::shared_ptr<Sprite>> runParts;
    // Built by the member initializer, so it already exists when initialize() hands it to
    // setEndChildren.
    std::shared_ptr<NativeSprite> marker = std::make_shared<NativeSprite>();

    void addedToStageHandler(Event* event = nullptr) override {
        Sprite::addedToStageHandler(event);
        // The marker goes in before the other parts, because insertPartBeforeEnd uses it as the
        // place to insert at.
        insertPartAfter(marker);
        for (const auto& part : frontParts) {
            // Each part goes directly after the owner and pushes the earlier ones back, so f1 then
            // f2 ends up as owner, f2, f1.
            insertPartAfter(part);
        }
        for (const auto& part : runParts) {
            // Inserting just before the marker keeps the given order: r1 then r2 stays r1, r2,
            // end.
            insertPartBeforeEnd(part);
        }
    }
    void removedFromStageHandler(Event* event = nullptr) override {
        // Taking the owner off the stage does not take its siblings along, so each part is removed
        // here.
        for (const auto& part : frontParts) {
            part->removeFromParent();
        }
        for (const auto& part : runParts) {
            part->removeFromParent();
        }
        marker->removeFromParent();
        Sprite::removedFromStageHandler(event);
    }
    // A part set while on the stage goes in at once.
    void addRunPart(const std::shared_ptr<Sprite>& part) {
        // Recording the part as well as inserting it lets a later removal or shutdown reach it.
        runParts.push_back(part);
        insertPartBeforeEnd(part);
    }
    void shutdown() override {
        for (const auto& part : frontParts) {
            part->shutdown();
        }
        for (const auto& part : runParts) {
            part->shutdown();
        }
        marker->shutdown();
        Sprite::shutdown();
    }

protected:
    void initialize() override {
        Sprite::initialize();
        setEndChildren(marker);
    }
};

std::vector<std::string> names(const Stage& stage) {
    std::vector<std::string> result;
    for (const auto& child : stage.children()) {
        result.push_back(child->name());
    }
    return result;
}

std::shared_ptr<Sprite> named(const char* name) {
    auto sprite = runtime::memory::create<Sprite>();
    sprite->setName(name);
    return sprite;
}

TEST(SpriteStageList, PartsGoAfterTheOwnerOrBeforeItsEndMarker) {
    auto stage = std::make_shared<Stage>(800, 600);
    stage->addChild(named("below"));
    auto composite = runtime::memory::create<Composite>();
    composite->setName("owner");
    composite->marker->setName("end");
    composite->frontParts = {named("f1"), named("f2")};
    composite->runParts = {named("r1"), named("r2")};
    stage->addChild(composite);
    stage->addChild(named("above"));

    EXPECT_EQ(names(*stage),
              (std::vector<std::string>{"below", "owner", "f2", "f1", "r1", "r2", "end", "above"}));
    // The index is that of the end marker itself: below 0, owner 1, f2 2, f1 3, r1 4, r2 5, end 6.
    EXPECT_EQ(composite->nextSiblingIndex(), 6);

    composite->addRunPart(named("r3"));
    EXPECT_EQ(names(*stage),
              (std::vector<std::string>{"below", "owner", "f2", "f1", "r1", "r2", "r3", "end", "above"}));

    stage->removeChild(composite.get());
    EXPECT_EQ(names(*stage), (std::vector<std::string>{"below", "above"}));

    stage->addChild(composite);
    // Shutdown starts with everything on the stage again, so the parts have to leave without a
    // removeChild call first.
    composite->shutdown();
    EXPECT_EQ(names(*stage), (std::vector<std::string>{"below", "above"}));
}

TEST(SpriteStageList, NextSiblingIndexWithoutAMarker) {
    auto stage = std::make_shared<Stage>(800, 600);
    auto plain = named("plain");
    // Off the stage the answer is 0; on it, without a marker, it is the sprite's own index.
    EXPECT_EQ(plain->nextSiblingIndex(), 0);
    stage->addChild(named("a"));
    stage->addChild(plain);
    EXPECT_EQ(plain->nextSiblingIndex(), 1);
}

TEST(NativeSprite, IsAHiddenMarkerThatLeavesOnShutdown) {
    auto stage = std::make_shared<Stage>(800, 600);
    auto marker = std::make_shared<NativeSprite>();
    EXPECT_FALSE(marker->visible());
    EXPECT_FALSE(marker->mouseEnabled());
    EXPECT_FALSE(marker->mouseChildren());
    stage->addChild(marker);
    marker->shutdown();
    EXPECT_EQ(marker->parent(), nullptr);
    // A repeated shutdown finds no parent to leave; the check is that the call simply returns.
    marker->shutdown();
}

} // namespace
} // namespace core::display::testing
