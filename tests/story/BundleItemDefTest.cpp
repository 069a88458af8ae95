/*
 * Checks how reward items are read from registered JSON documents, when they may be given and what
 * giving them changes. An item is built from its id alone, which is looked up in the built-in
 * documents and in those a test adds through registerBundles. Awarding ends in the treats state or
 * in HFUnlockables and leaves a time in the item's award records. The tests then ask available()
 * and owed() again, because both answers follow from what has been saved: the award records for
 * treats with a limit, the unlocked id for unlock items.
 */
#include "story/BundleItemDef.hpp"

#include "state/HFUnlockables.hpp"
#include "story/BundlesResource.hpp"
#include "story/StoryTestSupport.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using core::storage::SaveGame;
using player_test::Json;
using state::HFTreatsState;
using state::HFUnlockables;
using story::BundleItemDef;
using story::BundlesResource;

// Registers JSON text as if it were an embedded document. The name is the one that warnings quote,
// as with "sources" below; items are found by their ids, not by this name.
void registerBundles(const std::string& name, const std::string& text) {
    BundlesResource::register_(name, player_test::textClass(text),
                               std::string(core::resource::Resource::NO_OVERRIDE_URL));
}

class BundleItemDefTest : public player_test::PlayerStateTest {
protected:
    // The built-in documents are loaded once the base fixture has its store, clock and settings in
    // place. The "qsp-" ids used below come from them.
    void SetUp() override {
        PlayerStateTest::SetUp();
        BundlesResource::loadBundles();
    }
};

TEST_F(BundleItemDefTest, TheBuiltInItemsReadWithTheirDefaults) {
    // One row for each built-in item. The unlockId of the first row shows what an item without
    // that key answers: an error text that carries the item's own id.
    struct Case {
        const char* id;
        const char* type;
        int amount;
        const char* unlockId;
        const char* displayName;
        const char* icon;
        const char* displayText;
        const char* displayDetails;
        int awardCountLimit;
    };
    const Case cases[] = {
        {"qsp-initial-treats", "treats", 35, "_error_bundleItem_qsp-initial-treats", "Treats",
         "match3/icons/treat", "You got 35 treats!!", "Use Treats to perform Tricks in game.", 1},
        {"qsp-unlock-sniff", "unlock", 0, "tricks/sniff", "Hint", "match3/trickbar/sniff-up",
         "You unlocked Hint!", "Click this button to get a hint about where to move!\n\nCost: 1 Treat", 0},
        {"qsp-unlock-fetch", "unlock", 0, "tricks/fetch", "Jump", "match3/trickbar/fetch-up",
         "You unlocked Jump!",
         "Jump allows you to swap for matches from further than one square away!\n\nCost: 3 Treats", 0},
        {"qsp-unlock-sit", "unlock", 0, "tricks/sit", "Sit", "match3/trickbar/sit-up", "You unlocked Sit!",
         "Sit eliminates all pieces in any row!\n\nCost: 5 Treats", 0},
        {"qsp-unlock-down", "unlock", 0, "tricks/down", "Down", "match3/trickbar/down-up",
         "You unlocked Down!", "Down eliminates all pieces in any column!\n\nCost: 5 Treats", 0},
        {"qsp-unlock-playdead", "unlock", 0, "tricks/playdead", "Freeze", "match3/trickbar/playdead-up",
         "You unlocked Freeze!", "Freeze temporarily stops the clock, or enemy dogs!\n\nCost: 5 Treats", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const BundleItemDef item(c.id);
        EXPECT_TRUE(item.isDefined());
        EXPECT_EQ(item.type(), c.type);
        EXPECT_EQ(item.amount(), c.amount);
        EXPECT_EQ(item.treatSource(), "awarded");
        EXPECT_EQ(item.unlockId(), c.unlockId);
        EXPECT_EQ(item.displayName(), c.displayName);
        EXPECT_EQ(item.icon(), c.icon);
        EXPECT_EQ(item.displayText(), c.displayText);
        EXPECT_EQ(item.displayDetails(), c.displayDetails);
        EXPECT_EQ(item.awardCountLimit(), c.awardCountLimit);
        EXPECT_TRUE(item.available());
    }
    // findProblems takes parsed JSON, so the built-in document goes through the same check as the
    // faulty texts further down.
    EXPECT_TRUE(
        BundlesResource::findProblems(*BundlesResource::resourceNamed("quarry-stone")->jsonObject()).empty());
}

TEST_F(BundleItemDefTest, TheInitialTreatsAreAwardedOnceAndRecorded) {
    BundleItemDef item("qsp-initial-treats");
    ASSERT_TRUE(item.owed());
    item.award();
    EXPECT_EQ(treats->getTreats(HFTreatsState::AWARDED), 35);
    EXPECT_EQ(playerOnDisk("HFTreatsState/awarded"), 35);
    // An award record is a list of times, so a single award gives a list with one entry, the
    // manual clock's present time.
    EXPECT_EQ(BundleItemDef::getAwardRecords("qsp-initial-treats"),
              (std::vector<std::int64_t>{clock->millisecondsSinceEpoch()}));
    EXPECT_EQ(playerOnDisk("BundleItemDef/qsp-initial-treats"), (Json{clock->millisecondsSinceEpoch()}));
    // One record meets the limit of 1, which ends both answers together.
    EXPECT_FALSE(item.available());
    EXPECT_FALSE(item.owed());

    // Winning the chapter again in a later run grants nothing.
    restart();
    // This is a new object after a restart, so it can know of the award only from the saved
    // record.
    EXPECT_FALSE(BundleItemDef("qsp-initial-treats").available());
    EXPECT_EQ(treats->total(), 35);
}

TEST_F(BundleItemDefTest, AnUnlockItemIsAvailableUntilItsIdIsUnlockedByWhateverMeans) {
    BundleItemDef fetch("qsp-unlock-fetch");
    EXPECT_TRUE(fetch.available());
    fetch.award();
    EXPECT_TRUE(HFUnlockables::isUnlocked("tricks/fetch"));
    EXPECT_FALSE(fetch.available());
    EXPECT_EQ(BundleItemDef::getAwardRecords("qsp-unlock-fetch").size(), 1U);

    // Unlocked without award(), so no record is written, and still the item is no longer
    // available: an unlock item goes by its id, not by its records. Locking the id again makes it
    // available and owed once more.
    HFUnlockables::unlock("tricks/sniff");
    EXPECT_FALSE(BundleItemDef("qsp-unlock-sniff").available());
    EXPECT_TRUE(BundleItemDef::getAwardRecords("qsp-unlock-sniff").empty());
    HFUnlockables::lock("tricks/sniff");
    EXPECT_TRUE(BundleItemDef("qsp-unlock-sniff").available());
    EXPECT_TRUE(BundleItemDef("qsp-unlock-sniff").owed());
}

TEST_F(BundleItemDefTest, ATreatsItemWithoutALimitIsAvailableEachTimeButNeverOwedByTheCatchUp) {
    // The three items differ in their limit: none, 0 and 2. The first two are never owed, since
    // only a limit above 0 sets a number of awards that can be outstanding.
    registerBundles("unlimited", R"({"bundleItems": {"unlimited-treats": {"type": "treats", "amount": 5,
        "treatSource": "earned"}, "limit-zero": {"type": "treats", "amount": 1, "awardCountLimit": 0},
        "limit-two": {"type": "treats", "amount": 2, "awardCountLimit": 2}}})");
    BundleItemDef unlimited("unlimited-treats");
    // Three awards of 5 make the 15 checked below. The item stays available each time, yet owed()
    // stays false, so a catch-up that goes by owed() would not hand it out without end.
    for (int award = 0; award < 3; ++award) {
        ASSERT_TRUE(unlimited.available());
        EXPECT_FALSE(unlimited.owed());
        unlimited.award();
    }
    EXPECT_EQ(treats->getTreats(HFTreatsState::EARNED), 15);
    EXPECT_FALSE(BundleItemDef("limit-zero").owed());

    BundleItemDef two("limit-two");
    two.award();
    // One record against a limit of 2 leaves one award outstanding; the second award settles it.
    EXPECT_TRUE(two.owed());
    two.award();
    EXPECT_FALSE(two.available());
    EXPECT_FALSE(two.owed());
}

TEST_F(BundleItemDefTest, AnIdNoDocumentDefinesIsNeverOfferedAndReportedOnce) {
    // Both objects are built inside the capture, so the exact text compared below proves that the
    // second lookup of the same id prints nothing more.
    testing::internal::CaptureStderr();
    BundleItemDef missing("qsp-unlock-bark");
    const BundleItemDef again("qsp-unlock-bark");
    const std::string warnings = testing::internal::GetCapturedStderr();

    EXPECT_FALSE(missing.isDefined());
    EXPECT_FALSE(missing.available());
    EXPECT_FALSE(missing.owed());
    // A missing item answers most texts with an error text that holds its id, so the id shows
    // wherever the text is used; only the details are empty.
    EXPECT_EQ(missing.type(), "_error_bundleItem_qsp-unlock-bark");
    EXPECT_EQ(missing.icon(), "_error_bundleItem_qsp-unlock-bark");
    EXPECT_EQ(missing.displayText(), "_error_bundleItem_qsp-unlock-bark");
    EXPECT_EQ(missing.displayDetails(), "");
    // Awarding an undefined item must change neither the treats nor the records.
    missing.award();
    EXPECT_EQ(treats->total(), 0);
    EXPECT_TRUE(BundleItemDef::getAwardRecords("qsp-unlock-bark").empty());
    EXPECT_EQ(warnings,
              "snoutwick: reward item \"qsp-unlock-bark\" is defined by no reward item document; it is "
              "never offered\n");
}

TEST_F(BundleItemDefTest, ATreatsItemOfAnUnknownSourceIsRefusedWhenItsDocumentIsRead) {
    // Each item holds one case: an unknown source, a source that is present but null, a valid
    // source, and an unknown source on an unlock item, where it does not matter.
    const std::string text = R"({"bundleItems": {
        "bones-treats": {"type": "treats", "amount": 5, "treatSource": "bones"},
        "null-source": {"type": "treats", "amount": 5, "treatSource": null},
        "good-treats": {"type": "treats", "amount": 5, "treatSource": "tapjoy"},
        "unlock-with-source": {"type": "unlock", "unlockId": "tricks/sit", "treatSource": "bones"}}})";
    testing::internal::CaptureStderr();
    registerBundles("sources", text);
    BundleItemDef bones("bones-treats");
    // Looked up inside the capture, so that anything it prints is collected too; the answer is
    // checked afterwards.
    const bool nullSourceAvailable = BundleItemDef("null-source").available();
    const std::string warnings = testing::internal::GetCapturedStderr();

    EXPECT_FALSE(bones.isDefined());
    EXPECT_FALSE(bones.available());
    bones.award();
    EXPECT_FALSE(nullSourceAvailable);
    EXPECT_TRUE(BundleItemDef("unlock-with-source").available());
    // Of the two awards made here only this one counts, so the total is 5 and all of it lies under
    // "tapjoy".
    BundleItemDef("good-treats").award();
    EXPECT_EQ(treats->total(), 5);
    EXPECT_EQ(treats->getTreats(HFTreatsState::TAPJOY), 5);

    const std::vector<std::string> problems = BundlesResource::findProblems(Json::parse(text));
    // Problems are listed in document order, and the two accepted items add none.
    EXPECT_EQ(
        problems,
        (std::vector<std::string>{
            "reward item \"bones-treats\" is refused: its treat source \"bones\" is none of \"awarded\", "
            "\"earned\" and \"tapjoy\"",
            "reward item \"null-source\" is refused: its treat source null is none of \"awarded\", "
            "\"earned\" "
            "and \"tapjoy\""}));
    // The printed warning is the same problem text with the name of the document in front.
    EXPECT_NE(warnings.find("snoutwick: reward items \"sources\": " + problems[0] + "\n"), std::string::npos);
}

TEST_F(BundleItemDefTest, OnlyMissingKeysTakeTheirDefaults) {
    // A key that is present takes no default, even when it is null. So the null "displayText"
    // reads as empty, while the item "details", which lacks the key, gets a text built from its
    // name: "You unlocked Bark!".
    registerBundles("nulls", R"({"bundleItems": {"null-keys": {"type": "treats", "amount": null, "icon": null,
        "displayName": null, "displayText": null, "displayDetails": 4},
        "details": {"type": "unlock", "displayName": "Bark", "displayDetails": "one\\ntwo\\nthree"},
        "no-type": {}, "falsy": false, "a-number": 3}})");
    const BundleItemDef nulls("null-keys");
    EXPECT_EQ(nulls.amount(), 0);
    EXPECT_EQ(nulls.icon(), "");
    EXPECT_EQ(nulls.displayName(), "");
    EXPECT_EQ(nulls.displayText(), "");
    EXPECT_EQ(nulls.displayDetails(), "");

    const BundleItemDef details("details");
    // The JSON holds an escaped backslash, so the stored text has a backslash and an "n" in two
    // places. Only the first pair becomes a line break; the second stays as written.
    EXPECT_EQ(details.displayDetails(), "one\ntwo\\nthree");
    EXPECT_EQ(details.displayText(), "You unlocked Bark!");
    EXPECT_EQ(details.unlockId(), "_error_bundleItem_details");

    // An item of no known type is defined, available, and awards nothing.
    BundleItemDef noType("no-type");
    EXPECT_TRUE(noType.isDefined());
    EXPECT_EQ(noType.type(), "_error_bundleItem_no-type");
    EXPECT_TRUE(noType.available());
    noType.award();
    EXPECT_TRUE(BundleItemDef::getAwardRecords("no-type").empty());

    // Values that are not objects define no item. The capture only keeps their warnings out of the
    // test output, and its text is dropped.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(BundleItemDef("falsy").isDefined());
    EXPECT_FALSE(BundleItemDef("a-number").isDefined());
    testing::internal::GetCapturedStderr();
}

TEST_F(BundleItemDefTest, TheFirstDocumentThatHoldsAnIdAnswersIt) {
    // Registration order decides: both documents hold "shared-id", and the amount is 1 from the
    // first, not 2. An id the first one lacks is still found in the second.
    registerBundles("first", R"({"bundleItems": {"shared-id": {"type": "treats", "amount": 1}}})");
    registerBundles("second", R"({"bundleItems": {"shared-id": {"type": "treats", "amount": 2},
        "second-only": {"type": "treats", "amount": 3}}})");
    EXPECT_EQ(BundleItemDef("shared-id").amount(), 1);
    EXPECT_EQ(BundleItemDef("second-only").amount(), 3);
    EXPECT_EQ(BundlesResource::getBundleItem("qsp-initial-treats").value()["amount"], 35);
    EXPECT_EQ(BundlesResource::getBundleItem("nowhere"), std::nullopt);
}

TEST_F(BundleItemDefTest, AwardRecordsGrowOldestFirstAndAResetRemovesThemAll) {
    // Records are added directly here, without an award. Moving the clock by 1'000 between the two
    // makes their order visible.
    BundleItemDef::addAwardRecord("qsp-unlock-sit");
    clock->advance(1'000);
    BundleItemDef::addAwardRecord("qsp-unlock-sit");
    const std::int64_t now = clock->millisecondsSinceEpoch();
    EXPECT_EQ(BundleItemDef::getAwardRecords("qsp-unlock-sit"),
              (std::vector<std::int64_t>{now - 1'000, now}));
    // A saved value that is no list reads as no records instead of failing.
    SaveGame::setData(BundleItemDef::SAVE_PATH, "qsp-unlock-down", "not a list");
    EXPECT_TRUE(BundleItemDef::getAwardRecords("qsp-unlock-down").empty());

    BundleItemDef::resetSaveData();
    EXPECT_TRUE(BundleItemDef::getAwardRecords("qsp-unlock-sit").empty());
    // The reset removes the whole node, so the unusable value saved above goes with it.
    EXPECT_TRUE(playerOnDisk("BundleItemDef").is_null());
}

TEST_F(BundleItemDefTest, ShutdownDropsTheItem) {
    BundleItemDef item("qsp-unlock-sniff");
    item.shutdown();
    // Nothing has unlocked "tricks/sniff" in this test, so it is the shutdown that makes the item
    // unavailable.
    EXPECT_EQ(item.id(), "");
    EXPECT_FALSE(item.available());
}

} // namespace
