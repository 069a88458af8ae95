/*
 * Drives the save store through real files in a scratch data directory and checks both what it
 * answers in memory and what lands on disk. SaveGame keeps its state in statics, so the fixture
 * closes it around a test and a restart is a shutdown followed by an initialize. Tests write
 * through paths, node handles or entry handles, then read the file back with a separate parser, so
 * the store does not vouch for itself. The parameterised suites repeat one scenario over delete
 * flags, damaged files and the steps at which a write can be cut off. A change made without the
 * flush argument reaches the file at the next flush or at shutdown, and many expectations rest on
 * that.
 */
#include "core/storage/SaveGame.hpp"

#include "core/storage/SaveEntry.hpp"
#include "core/storage/SaveNode.hpp"
#include "runtime/platform/Directories.hpp"
#include "runtime/storage/AtomicFile.hpp"
#include "runtime/storage/LocalStore.hpp"
#include "runtime/storage/StoreFileName.hpp"
#include "runtime/time/Clock.hpp"
#include "support/TestSupport.hpp"

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace {

using core::storage::SaveEntry;
using core::storage::SaveGame;
using core::storage::SaveNode;
using Json = SaveGame::Json;
using runtime::storage::AtomicFile;
using runtime::storage::LocalStore;
using runtime::storage::StoreFileName;

const std::string APP = "KTFreeAND";
// Three versions in the order in which they first run. The tests use them as plain suffixes for
// store names, and each has a data store of its own.
const std::string A = "1.0.0";
const std::string B = "1.1.0";
const std::string C = "2.0.0";

// SNOUTWICK_TEST_DIR has to be a string literal defined by the build; the fixtures are copied from
// there and are not opened in place, so a run cannot alter them.
const std::filesystem::path FIXTURES = std::filesystem::path(SNOUTWICK_TEST_DIR) / "core/fixtures/savegame";

// Raw bytes serve the checks that a file was left alone: a rewrite with equal content but other
// spacing would pass a comparison of trees and fail this one.
std::string readBytes(const std::filesystem::path& file) {
    return test_support::readFile(file);
}

// The save store over a data directory of its own, with a fixed clock for the names of kept-aside
// files; every test ends with the store closed.
class SaveGameTest : public ::testing::Test {
protected:
    // The store is static, so one left open by earlier code in the same process would otherwise
    // leak its tree into this test.
    void SetUp() override { SaveGame::shutdown(); }

    void TearDown() override {
        // Closing writes pending changes, so it has to come here, while the scratch directory
        // still exists: fixture members are destroyed after TearDown.
        SaveGame::shutdown();
        // A static too. Without this reset, the test that raises it would make the writes of later
        // tests in the same process be refused.
        SaveGame::RESERVE_SIZE_KB = 16;
    }

    // The suffix is a version or "versions". The name is built by the same two helpers the store's
    // naming offers, so the tests hold no file names of their own.
    std::filesystem::path fileOf(const std::string& suffix) const {
        return folder / StoreFileName::fromStoreName(SaveGame::storeName(APP, suffix));
    }
    std::filesystem::path versionsFile() const { return fileOf("versions"); }

    // What a store file holds, read without going through the store (which would move a bad file).
    static Json onDisk(const std::filesystem::path& file) {
        const auto tree = LocalStore::parse(readBytes(file));
        // EXPECT, because ASSERT cannot be used in a function that returns a value. The test goes
        // on with an empty object, and since the result is not const, looking up a missing key
        // with [] gives null and the caller's comparison fails with a readable message.
        EXPECT_TRUE(tree.has_value()) << file << " holds no store";
        return tree.value_or(Json::object());
    }

    void installFixture(const std::string& fixture, const std::filesystem::path& as) const {
        // The scratch folder need not exist before something is written to it, so a fixture that
        // goes in ahead of initialize has to create it.
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(FIXTURES / fixture, as, std::filesystem::copy_options::overwrite_existing);
    }

    // Finds files named after the given one plus ".corrupt-" and any ending. The folder must
    // exist, since the iterator throws otherwise, and the order of the results is unspecified.
    std::vector<std::filesystem::path> keptAside(const std::filesystem::path& file) const {
        std::vector<std::filesystem::path> found;
        const std::string prefix = file.filename().string() + ".corrupt-";
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().filename().string().starts_with(prefix)) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    // Stands for the end of one run and the start of the next: unflushed changes are written by
    // the shutdown, and what is read afterwards has come from the file.
    static void restart(const std::string& version) {
        SaveGame::shutdown();
        SaveGame::initialize(APP, version);
    }

    test_support::ScopedManualClock clock;
    test_support::ScratchDataDirectory scratch{"savegame-test"};
    // A reference to the path scratch holds. Members are initialised in the order of declaration,
    // so this has to stay below scratch.
    const std::filesystem::path& folder = scratch.path();
};

// Builds the array explicitly because nlohmann guesses from braces: a braced list of pairs that
// each begin with a string turns into an object. Here list({A}) is an array with one string.
Json list(std::initializer_list<std::string> versions) {
    Json result = Json::array();
    for (const auto& version : versions) {
        result.push_back(version);
    }
    return result;
}

// Runs A, B, A and C in turn and gives "earned" a different value in the stores, so that the
// number read back tells which store it came from.
TEST_F(SaveGameTest, VersionsAThenBThenAThenC) {
    // First run of A on a fresh device.
    SaveGame::initialize(APP, A);
    // Both files are there as soon as initialize returns, with no flush asked for.
    EXPECT_EQ(onDisk(versionsFile()), (Json{{"installVersion", A}, {"savedVersions", list({A})}}));
    // The fresh data store has an empty "savegames": the "player" node inside it is not written
    // until there is something to hold.
    EXPECT_EQ(onDisk(fileOf(A)),
              (Json{{"version", A}, {"installVersion", A}, {"savegames", Json::object()}}));
    EXPECT_EQ(SaveGame::version(), A);
    EXPECT_EQ(SaveGame::installVersion(), A);

    // Does not fit in 32 bits, so a store or a read that narrows integers would change it.
    const std::int64_t unlockTime = 1'767'225'600'123;
    SaveGame::setData("ChapterDef/quarry-stone-paw/a-hero-is-born", "cleared", true);
    SaveGame::setData("HFTreatsState", "earned", 12);
    SaveGame::setData("HFUnlockables", "tricks/sniff", unlockTime);
    // The last argument writes the store now, and with it the three changes above. The bytes read
    // next are therefore complete, and the shutdown in restart has nothing left to change in A's
    // file.
    SaveGame::setData("Autotune/Match3Game", "records", Json::array({Json{{"time", 61.5}}}), true);

    // First run of B: A's progress comes along, A's store stays as it was.
    const std::string storeOfA = readBytes(fileOf(A));
    restart(B);
    EXPECT_EQ(SaveGame::version(), B);
    EXPECT_EQ(SaveGame::installVersion(), A);
    EXPECT_EQ(onDisk(versionsFile())["savedVersions"], list({A, B}));
    Json copied = onDisk(fileOf(B));
    EXPECT_EQ(copied["version"], B);
    EXPECT_EQ(copied["installVersion"], A);
    EXPECT_EQ(SaveGame::getData("HFTreatsState", "earned", 0), 12);
    EXPECT_EQ(SaveGame::getData("ChapterDef/quarry-stone-paw/a-hero-is-born", "cleared", false), true);
    EXPECT_EQ(readBytes(fileOf(A)), storeOfA);
    // From here B holds 20 while A still holds 12; the two stores have parted.
    SaveGame::setData("HFTreatsState", "earned", 20, true);

    // A again: its own store as it left it; the list does not change.
    restart(A);
    EXPECT_EQ(SaveGame::getData("HFTreatsState", "earned", 0), 12);
    EXPECT_EQ(onDisk(versionsFile())["savedVersions"], list({A, B}));
    // A now has 13 and was the last to run, while B has 20. C reading 20 below can only mean that
    // it copied from B.
    SaveGame::setData("HFTreatsState", "earned", 13, true);

    // C copies from the last version in the list (B), not from the one that ran last (A).
    restart(C);
    EXPECT_EQ(SaveGame::getData("HFTreatsState", "earned", 0), 20);
    EXPECT_EQ(SaveGame::installVersion(), A);
    EXPECT_EQ(onDisk(versionsFile()), (Json{{"installVersion", A}, {"savedVersions", list({A, B, C})}}));

    // Numbers kept their kind through three writes and reads.
    const Json earned = SaveGame::getData("HFTreatsState", "earned");
    // The kind is checked apart from the value because nlohmann finds 12 and 12.0 equal, so
    // EXPECT_EQ alone would let an integer that came back as a real pass.
    EXPECT_TRUE(earned.is_number_integer());
    const Json unlocked = SaveGame::getData("HFUnlockables", "tricks/sniff");
    EXPECT_TRUE(unlocked.is_number_integer());
    EXPECT_EQ(unlocked.get<std::int64_t>(), unlockTime);
    const Json time = SaveGame::getData("Autotune/Match3Game", "records")[0]["time"];
    EXPECT_TRUE(time.is_number_float());
    EXPECT_DOUBLE_EQ(time.get<double>(), 61.5);
}

// The third argument of initialize turns the copy off. The install version still comes out as A,
// because it is taken from the versions store and not from copied progress.
TEST_F(SaveGameTest, NewVersionWithoutCopyStartsEmpty) {
    SaveGame::initialize(APP, A);
    SaveGame::setData("HFTreatsState", "earned", 12);
    SaveGame::shutdown();
    SaveGame::initialize(APP, B, false);
    EXPECT_EQ(SaveGame::getData("HFTreatsState", "earned", 0), 0);
    EXPECT_EQ(SaveGame::installVersion(), A);
}

TEST_F(SaveGameTest, PathsWalkNestedNodesAndKeysAreTakenWhole) {
    SaveGame::initialize(APP, A);
    // The file as initialize left it, to show below that reads, even those that store a default,
    // do not touch the disk by themselves.
    const Json before = onDisk(fileOf(A));

    // Reading creates the path's empty nodes and answers the default, with nothing written yet.
    EXPECT_EQ(SaveGame::getData("StoryDef/quarry-stone-paw", "currentChapter", 0), 0);
    // The node for the path now exists but is empty: the default 0 was returned without being
    // stored under "currentChapter".
    EXPECT_EQ(SaveGame::data().snapshot()["StoryDef"], (Json{{"quarry-stone-paw", Json::object()}}));
    // With the fourth argument true the default is stored as well as returned, so the key exists
    // from now on, though only in memory until the flush.
    EXPECT_EQ(SaveGame::getData("LevelView", "LevelViewCount", 0, true), 0);
    EXPECT_EQ(SaveGame::data().snapshot()["LevelView"]["LevelViewCount"], 0);
    EXPECT_EQ(onDisk(fileOf(A)), before);
    SaveGame::flush();
    EXPECT_EQ(onDisk(fileOf(A))["savegames"]["player"]["LevelView"], (Json{{"LevelViewCount", 0}}));

    // The key is one name, slashes included; empty pieces of a path are passed over.
    SaveGame::setData("HFUnlockables", "tricks/sniff", 5);
    EXPECT_EQ(SaveGame::data().snapshot()["HFUnlockables"], (Json{{"tricks/sniff", 5}}));
    EXPECT_EQ(SaveGame::getData("/HFUnlockables//", "tricks/sniff", -1), 5);
    // This path leads to a node "tricks" inside "HFUnlockables", which is something other than the
    // key "tricks/sniff" stored beside it, so the default comes back.
    EXPECT_EQ(SaveGame::getData("HFUnlockables/tricks", "sniff", -1), -1);

    // "" is the player data itself; a node can be given instead of a path.
    SaveGame::setData("", "LevelResults", Json{{"lastRatingVersion", A}});
    const core::storage::SaveNode node = SaveGame::getObjectFromPath("LevelResults");
    EXPECT_EQ(node, SaveGame::data().child("LevelResults"));
    EXPECT_EQ(SaveGame::getData(node, "lastRatingVersion", ""), A);
    // Written through the node and read by path on the next line: both ways reach the same place
    // in the tree.
    SaveGame::setData(node, "lastRatingTime", std::int64_t{1'767'225'600'000});
    EXPECT_EQ(SaveGame::getData("LevelResults", "lastRatingTime", 0), 1'767'225'600'000);

    // A stored null is an answer, not an absence.
    SaveGame::setData("FlurryAnalytics", "userId", nullptr);
    EXPECT_TRUE(SaveGame::getData("FlurryAnalytics", "userId", "default").is_null());

    // What comes back is a copy; the stored list changes through setData.
    Json records = SaveGame::getData("Autotune/Match3Game", "records", Json::array(), true);
    records.push_back(Json{{"time", 1.5}});
    EXPECT_TRUE(SaveGame::getData("Autotune/Match3Game", "records").empty());
    SaveGame::setData("Autotune/Match3Game", "records", records);
    EXPECT_EQ(SaveGame::getData("Autotune/Match3Game", "records").size(), 1u);
}

TEST_F(SaveGameTest, UnsetOfATopLevelPathRemovesEverythingUnderIt) {
    SaveGame::initialize(APP, A);
    for (const char* kind : {"HFCutscene/start", "HFCutscene/finish", "HFCutscene/skip"}) {
        SaveGame::setData(kind, "intro", 1);
        SaveGame::setData(kind, "outro", 2);
    }
    SaveGame::setData("HFTreatsState", "earned", 3);
    // With the empty path the key names a top-level node, so this single call drops the three
    // nested kinds and their six values. The last argument writes the result, which the file is
    // then checked for.
    SaveGame::unsetData("", "HFCutscene", true);
    EXPECT_FALSE(SaveGame::data().contains("HFCutscene"));
    const Json player = onDisk(fileOf(A))["savegames"]["player"];
    EXPECT_FALSE(player.contains("HFCutscene"));
    EXPECT_EQ(player["HFTreatsState"]["earned"], 3);

    SaveGame::unsetData("HFTreatsState", "earned");
    EXPECT_EQ(SaveGame::getData("HFTreatsState", "earned", 7), 7);
    SaveGame::unsetData("HFTreatsState", "never-set"); // nothing to remove is no error
}

// A plain 5 sits where the paths expect a node. Reading through it gives the default, and writing
// through it is dropped without an error instead of replacing the 5 with an object.
TEST_F(SaveGameTest, PathThroughAPlainValueIsLeftAlone) {
    SaveGame::initialize(APP, A);
    SaveGame::setData("", "HFTreatsState", 5);
    EXPECT_EQ(SaveGame::getData("HFTreatsState", "earned", 0), 0);
    SaveGame::setData("HFTreatsState/deeper", "earned", 1);
    EXPECT_EQ(SaveGame::data().get("HFTreatsState"), 5);
}

TEST_F(SaveGameTest, ClosedStoreAnswersDefaultsAndKeepsNothing) {
    // Run twice: before the store was ever opened and after it was closed, since the second could
    // still find state left behind by the first opening.
    const auto checkClosed = [&] {
        EXPECT_EQ(SaveGame::version(), "0.0.0");
        EXPECT_EQ(SaveGame::installVersion(), "0.0.0");
        SaveGame::setData("HFTreatsState", "earned", 9, true);
        EXPECT_EQ(SaveGame::getData("HFTreatsState", "earned", 0), 0);
        // Asking for the default to be stored changes nothing here: the snapshot on the next line
        // is still empty.
        EXPECT_EQ(SaveGame::getData("HFTreatsState", "earned", 0, true), 0);
        EXPECT_TRUE(SaveGame::data().snapshot().empty());
        SaveGame::flush();
        SaveGame::deleteData(true, true);
    };
    checkClosed();
    // None of the calls above, the flush and the full delete included, so much as created the data
    // directory.
    EXPECT_FALSE(std::filesystem::exists(folder));

    SaveGame::initialize(APP, A);
    SaveGame::setData("HFTreatsState", "earned", 4);
    SaveGame::shutdown();
    // Taken after the shutdown, which is what wrote the 4. The second round tries to store 9,
    // flush and delete, and these bytes must come through unchanged.
    const std::string written = readBytes(fileOf(A));
    checkClosed();
    EXPECT_EQ(readBytes(fileOf(A)), written);
    SaveGame::initialize(APP, A);
    EXPECT_EQ(SaveGame::getData("HFTreatsState", "earned", 0), 4);
}

// One combination of deleteData's arguments and what should be left afterwards.
struct DeleteCase {
    const char* name;
    bool deletePlayer;
    bool deleteAll;
    // Passed as the last argument. The rows "NoFlag" and "ThirdFlagAlone" differ only in it and
    // expect the same outcome.
    bool third;
    bool playerKept;
    // The install version inside the data store file, which can differ from the one in the
    // versions store: it stays A unless deleteAll is set, while the versions store says B in all
    // rows.
    std::string installVersionInStore;
};

class SaveGameDeleteTest : public SaveGameTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(SaveGameDeleteTest, FlagsChooseWhatGoes) {
    const DeleteCase& param = GetParam();
    SaveGame::initialize(APP, A);
    // Written to A's file and then copied by the restart into B's, so both hold 12 before the
    // delete. The end of the test uses A's copy to show that the delete stays within the current
    // version.
    SaveGame::setData("HFTreatsState", "earned", 12, true);
    restart(B);
    // The install version has to differ from the current one first, or finding B after the delete
    // would prove nothing.
    ASSERT_EQ(SaveGame::installVersion(), A);

    SaveGame::deleteData(param.deletePlayer, param.deleteAll, param.third);

    // Whatever the flags, the versions store starts over with the current version alone.
    const Json versions{{"installVersion", B}, {"savedVersions", list({B})}};
    EXPECT_EQ(onDisk(versionsFile()), versions);
    EXPECT_EQ(SaveGame::installVersion(), B);
    EXPECT_EQ(SaveGame::version(), B);

    // And the data store says the same after a restart.
    restart(B);
    const Json store = onDisk(fileOf(B));
    EXPECT_EQ(store["version"], B);
    EXPECT_EQ(store["installVersion"], param.installVersionInStore);
    EXPECT_TRUE(store["savegames"].is_object());
    // For the row "All" this is 0 although deletePlayer is false: deleting everything takes the
    // player data along.
    EXPECT_EQ(SaveGame::getData("HFTreatsState", "earned", 0), param.playerKept ? 12 : 0);
    EXPECT_EQ(onDisk(versionsFile()), versions);
    // The older version's store is not touched.
    EXPECT_EQ(onDisk(fileOf(A))["savegames"]["player"]["HFTreatsState"]["earned"], 12);
}

INSTANTIATE_TEST_SUITE_P(Flags, SaveGameDeleteTest,
                         ::testing::Values(DeleteCase{"NoFlag", false, false, false, true, A},
                                           DeleteCase{"ThirdFlagAlone", false, false, true, true, A},
                                           DeleteCase{"Player", true, false, false, false, A},
                                           DeleteCase{"All", false, true, false, false, B},
                                           DeleteCase{"Every", true, true, true, false, B}),
                         [](const ::testing::TestParamInfo<DeleteCase>& paramInfo) {
                             // Becomes the end of the test's name, where GoogleTest accepts only
                             // letters, digits and underscores; it must also be unique within the
                             // suite.
                             return std::string(paramInfo.param.name);
                         });

// Owners keep handles for as long as they live: a chapter, the difficulty tuner, the reward items.
TEST_F(SaveGameTest, HandlesStayGoodWhateverHappensToTheTree) {
    SaveGame::initialize(APP, A);
    // Made from a path and used to the end of the test without being made again. It must find its
    // node anew after the tree has moved, lost or reloaded it, so it may not hold on to a place in
    // memory.
    const SaveNode chapter("ChapterDef/quarry-stone-paw/a-hero-is-born");
    const SaveEntry records(SaveNode("Autotune").child("Match3Game"), "records");
    chapter.set("highScore", 18250);
    // The key does not exist yet, so the callback assigns a whole array. The later update pushes
    // into it and relies on this one having run.
    records.update([](Json& list) { list = Json::array({Json{{"time", 1.5}}}); });

    // Siblings added beside the chapter and beside the owners' nodes move their values in memory.
    for (int i = 0; i < 40; ++i) {
        // Enough additions, both beside the chapter and at the top level, to make containers grow
        // and move their elements; a handle that kept a pointer would then read freed memory.
        SaveGame::setData("ChapterDef/quarry-stone-paw/chapter-" + std::to_string(i), "locked", true);
        SaveGame::setData("", "Owner" + std::to_string(i), i);
    }
    EXPECT_EQ(chapter.get("highScore", 0), 18250);
    chapter.set("cleared", true, true);
    records.update([](Json& list) { list.push_back(Json{{"time", 2.5}}); }, true);
    const Json onFile = onDisk(fileOf(A))["savegames"]["player"];
    EXPECT_EQ(onFile["ChapterDef"]["quarry-stone-paw"]["a-hero-is-born"],
              (Json{{"highScore", 18250}, {"cleared", true}}));
    EXPECT_EQ(onFile["Autotune"]["Match3Game"]["records"].size(), 2u);
    EXPECT_EQ(records.read([](const Json& list) { return list.size(); }), 2u) << "read where it is stored";

    // The owner's data removed, then written again through the same handle.
    SaveGame::unsetData("", "ChapterDef");
    EXPECT_FALSE(chapter.contains("highScore"));
    EXPECT_EQ(chapter.get("highScore", -1), -1);
    // The removed "ChapterDef" branch is built again by this write, and the read by path on the
    // next line finds it at the old place.
    chapter.set("levelAttempt", 2);
    EXPECT_EQ(SaveGame::getData("ChapterDef/quarry-stone-paw/a-hero-is-born", "levelAttempt", 0), 2);

    // A full reset, a closed store and a store opened again.
    SaveGame::deleteData(true, true);
    EXPECT_EQ(chapter.get("levelAttempt", 0), 0);
    // An entry that has no value hands its reader a null, so callbacks have to cope with something
    // other than a list.
    EXPECT_EQ(records.read([](const Json& list) { return list.is_null(); }), true);
    // Written at once, so the 3 is in the file before the store closes.
    chapter.set("levelAttempt", 3, true);
    SaveGame::shutdown();
    EXPECT_EQ(chapter.get("levelAttempt", 0), 0);
    EXPECT_EQ(chapter.snapshot(), Json::object());
    // This write and the update below fall on a closed store and are dropped. The 3 read after
    // reopening shows that the 9 was not kept anywhere for later.
    chapter.set("levelAttempt", 9);
    records.update([](Json& list) { list = 1; });
    EXPECT_EQ(records.read([](const Json& list) { return list.is_null(); }), true);
    SaveGame::initialize(APP, A);
    EXPECT_EQ(chapter.get("levelAttempt", 0), 3);
    EXPECT_EQ(chapter.snapshot(), (Json{{"levelAttempt", 3}}));
}

// The type of the default chooses the read: an int default asks for an int, a bool default for a
// bool. A value of another kind gives the default, without conversion, except between kinds of
// number.
TEST_F(SaveGameTest, TypedReadsAnswerTheDefaultForAValueOfAnotherKind) {
    SaveGame::initialize(APP, A);
    const SaveNode node("Owner");
    const Json stored = {{"int", 7},
                         {"big", 1e30},
                         {"real", 2.75},
                         {"text", "7"},
                         {"flag", true},
                         {"none", nullptr},
                         {"time", std::int64_t{1'767'225'600'123}}};
    for (const auto& [key, value] : stored.items()) {
        // Stored as Json, so the values keep their own kinds and the reads below are what picks a
        // type.
        node.set(key, value);
    }
    // clang-format off
    EXPECT_EQ(node.get("int", 0), 7);
    EXPECT_EQ(node.get("real", 0), 2) << "a real is cut to its whole part";
    EXPECT_EQ(node.get("big", 0), std::numeric_limits<int>::max()) << "held within the type";
    EXPECT_EQ(node.get("time", std::int64_t{-1}), 1'767'225'600'123);
    EXPECT_EQ(node.get("text", 0), 0);
    // A stored true is not taken as the number 1, and two lines of the table further on a stored 7
    // is not taken as true either.
    EXPECT_EQ(node.get("flag", 0), 0);
    EXPECT_EQ(node.get("none", 4), 4);
    EXPECT_EQ(node.get("missing", 4), 4);
    EXPECT_EQ(node.get("int", false), false);
    EXPECT_EQ(node.get("flag", false), true);
    EXPECT_EQ(node.get("int", ""), "");
    EXPECT_EQ(node.get("text", ""), "7");
    EXPECT_DOUBLE_EQ(node.get("int", 0.5), 7.0);
    EXPECT_TRUE(node.get("none", Json("default")).is_null()) << "null is a value for a Json read";
    EXPECT_EQ(node.get("missing", Json("default")), "default");
    EXPECT_TRUE(node.get("missing").is_null());
    // clang-format on
    EXPECT_EQ(node.getOrStore("stored", 3), 3);
    // getOrStore has put the 3 into the tree, so an entry built separately for the same node and
    // key finds it instead of its own default 0.
    EXPECT_EQ(SaveEntry("Owner", "stored").get(0), 3);
}

// A store from a damaged or hand-made file whose save games (or player save) are not an object: the
// version's writes must still be kept.
TEST_F(SaveGameTest, SaveGamesOfAnotherKindAreRepaired) {
    // Each piece is set into an otherwise sound store below. Some damage "savegames" itself, the
    // others only the "player" inside it.
    const std::string cases[] = {
        R"("savegames": 5)",
        R"("savegames": [])",
        R"("savegames": "player")",
        R"("savegames": null)",
        R"("savegames": {"player": 5})",
        R"("savegames": {"player": [1]})",
        R"("savegames": {"player": "x", "other": {"kept": 1}})",
    };
    for (const std::string& savegames : cases) {
        SCOPED_TRACE(savegames);
        // Close first, remove second: the store from the previous round would otherwise write its
        // pending changes into the folder just cleared for this one.
        SaveGame::shutdown();
        std::filesystem::remove_all(folder);
        installFixture("versions.json", versionsFile());
        std::ofstream(fileOf(B), std::ios::binary)
            << R"({"version": ")" + B + R"(", "installVersion": ")" + A + R"(", )" + savegames + "}";

        SaveGame::initialize(APP, B);
        SaveGame::setData("HFTreatsState", "earned", 7, true);
        // Without the restart the 7 could come from memory even if the tree that was written had
        // no place for it.
        restart(B);
        EXPECT_EQ(SaveGame::getData("HFTreatsState", "earned", 0), 7);
        const Json store = onDisk(fileOf(B));
        // The store as a broken repair may leave it: a pointer through a list or a number finds nothing.
        const auto at = [&](const char* pointer) {
            try {
                // On a const tree at() throws for a path that is not there. Turned into null, that
                // gives a failed comparison naming the case, and the loop goes on to the remaining
                // ones.
                return store.at(Json::json_pointer(pointer));
            } catch (const Json::exception&) {
                return Json();
            }
        };
        EXPECT_EQ(at("/savegames/player/HFTreatsState/earned"), 7);
        EXPECT_EQ(at("/version"), B);
        // Only the last case has a second save game; it shows that repairing "player" does not
        // replace the whole of "savegames".
        if (savegames.find("other") != std::string::npos) {
            EXPECT_EQ(at("/savegames/other"), (Json{{"kept", 1}})) << "other save games stay";
        }
    }
}

class SaveGameBadFileTest : public SaveGameTest, public ::testing::WithParamInterface<const char*> {};

// Initialize moves the unreadable file to a new name with its bytes intact and writes a fresh
// store under the old one. The versions store and A's store beside it must not be drawn in.
TEST_P(SaveGameBadFileTest, UnreadableDataStoreStartsEmptyAndIsKeptAside) {
    installFixture("versions.json", versionsFile());
    installFixture("store-1.0.0.json", fileOf(A));
    installFixture(GetParam(), fileOf(B));
    const std::string badBytes = readBytes(fileOf(B));
    const std::string storeOfA = readBytes(fileOf(A));

    SaveGame::initialize(APP, B);
    EXPECT_EQ(SaveGame::getData("HFTreatsState", "earned", 0), 0);
    const auto aside = keptAside(fileOf(B));
    // ASSERT, since front() on an empty vector is undefined.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readBytes(aside.front()), badBytes);
    EXPECT_EQ(onDisk(fileOf(B))["version"], B);

    // The other stores load as they were.
    EXPECT_EQ(SaveGame::installVersion(), A);
    EXPECT_EQ(onDisk(versionsFile())["savedVersions"], list({A, B}));
    EXPECT_EQ(readBytes(fileOf(A)), storeOfA);
    restart(A);
    EXPECT_EQ(SaveGame::getData("ChapterDef/quarry-stone-paw/a-hero-is-born", "highScore", 0), 18250);
}

// The running version is all there is to rebuild the list from, so it becomes both the install
// version and the only saved one. The data store is found by its own name and loads even though
// the list that mentioned it is gone.
TEST_P(SaveGameBadFileTest, UnreadableVersionsStoreIsRebuiltAndProgressStays) {
    installFixture(GetParam(), versionsFile());
    installFixture("store-1.0.0.json", fileOf(A));

    SaveGame::initialize(APP, A);
    EXPECT_EQ(keptAside(versionsFile()).size(), 1u);
    EXPECT_EQ(onDisk(versionsFile()), (Json{{"installVersion", A}, {"savedVersions", list({A})}}));
    EXPECT_EQ(SaveGame::getData("HFTreatsState", "awarded", 0), 40);
    EXPECT_EQ(SaveGame::getData("HFUnlockables", "tricks/sniff", -1), 1'767'225'600'123);
}

// B is the last version in the list and so the one C would copy from. With its file unreadable C
// starts empty, yet it is still added to the list, and B stays in it.
TEST_P(SaveGameBadFileTest, UnreadableOlderStoreGivesNothingToCopy) {
    installFixture("versions.json", versionsFile());
    installFixture(GetParam(), fileOf(B));

    SaveGame::initialize(APP, C);
    EXPECT_EQ(SaveGame::getData("HFTreatsState", "awarded", 0), 0);
    EXPECT_EQ(onDisk(fileOf(C))["version"], C);
    EXPECT_EQ(onDisk(versionsFile())["savedVersions"], list({A, B, C}));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SaveGameBadFileTest,
                         ::testing::Values("corrupt.json", "truncated.json", "empty.json",
                                           "not-an-object.json"),
                         [](const ::testing::TestParamInfo<const char*>& paramInfo) {
                             std::string name = paramInfo.param;
                             // Cuts the extension and then the dashes, which test names may not
                             // contain: "not-an-object.json" becomes "notanobject".
                             name = name.substr(0, name.find('.'));
                             std::erase(name, '-');
                             return name;
                         });

// Deep enough to overflow the stack of anything that walks it recursively, such as the JSON writer.
TEST_F(SaveGameTest, StoreTooDeepToWriteBackIsKeptAside) {
    installFixture("versions.json", versionsFile());
    const int depth = 200'000;
    // The nested lists are well-formed JSON and sit beside a readable "earned" of 5. The 0
    // expected below shows that the file is turned down as a whole, without keeping the parts that
    // could be read.
    const std::string deep = R"({"savegames": {"player": {"HFTreatsState": {"earned": 5}, "x": )" +
                             std::string(depth, '[') + std::string(depth, ']') + "}}}";
    std::ofstream(fileOf(B), std::ios::binary) << deep;

    SaveGame::initialize(APP, B);
    EXPECT_EQ(SaveGame::getData("HFTreatsState", "earned", 0), 0);
    const auto aside = keptAside(fileOf(B));
    ASSERT_EQ(aside.size(), 1u);
    // Compared as bytes, which avoids walking the deep tree in the test itself.
    EXPECT_EQ(readBytes(aside.front()), deep);
    // The store that took the bad one's place is a working one and can be written and read back.
    SaveGame::setData("HFTreatsState", "earned", 1, true);
    EXPECT_EQ(onDisk(fileOf(B))["savegames"]["player"]["HFTreatsState"]["earned"], 1);
}

class SaveGameCrashTest : public SaveGameTest, public ::testing::WithParamInterface<AtomicFile::Step> {};

// A run that dies while its flush is on the way: the next run finds either the old store or, once
// the rename has happened, the new one; never a mixture, never an unreadable file.
TEST_P(SaveGameCrashTest, InterruptedWriteKeepsAWholeStore) {
    SaveGame::initialize(APP, A);
    SaveGame::setData("HFTreatsState", "earned", 1);
    // Closed before the fork, so the file holds 1 and the child opens the store itself, as a new
    // run would.
    SaveGame::shutdown();
    const std::filesystem::path file = fileOf(A);

    const pid_t child = ::fork();
    // A negative result means that no child was made; going on would wait for a process that does
    // not exist.
    ASSERT_GE(child, 0);
    if (child == 0) {
        SaveGame::initialize(APP, A);
        SaveGame::setData("HFTreatsState", "earned", 2);
        // The child builds by hand the tree its flush would write, with 2 in place of 1, because
        // the interrupted write takes finished text.
        Json tree = onDisk(file);
        tree["savegames"]["player"]["HFTreatsState"]["earned"] = 2;
        AtomicFile::writeInterrupted(file, tree.dump(2), GetParam());
        ::_exit(0); // no shutdown, no flush: the run is simply gone
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // True for a child that left through _exit and false for one ended by a signal, so a crash
    // inside the write does not pass as the planned interruption.
    ASSERT_TRUE(WIFEXITED(status));

    // The write stops before the step it is given. SyncFolder comes after the rename, so the new
    // file is already in place and holds 2; stopping at any of the other three leaves the old file
    // with 1.
    const bool renamed = GetParam() == AtomicFile::Step::SyncFolder;
    SaveGame::initialize(APP, A);
    EXPECT_TRUE(keptAside(file).empty());
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Looked for after initialize, so opening the store has to clear away the temporary file
        // that the cut-off write may have left beside it.
        EXPECT_FALSE(entry.path().filename().string().starts_with(AtomicFile::temporaryPrefix(file)))
            << entry.path() << " is left from the killed write";
    }
    EXPECT_EQ(SaveGame::getData("HFTreatsState", "earned", 0), renamed ? 2 : 1);
    // And the store is written normally again.
    SaveGame::setData("HFTreatsState", "earned", 3, true);
    EXPECT_EQ(onDisk(file)["savegames"]["player"]["HFTreatsState"]["earned"], 3);
}

INSTANTIATE_TEST_SUITE_P(Steps, SaveGameCrashTest,
                         ::testing::Values(AtomicFile::Step::WriteBytes, AtomicFile::Step::Sync,
                                           AtomicFile::Step::Rename, AtomicFile::Step::SyncFolder),
                         [](const ::testing::TestParamInfo<AtomicFile::Step>& paramInfo) {
                             // The names tell where the write stops, not which step ran:
                             // SyncFolder is "AfterRename" because the rename is the last thing
                             // done before it.
                             switch (paramInfo.param) {
                             case AtomicFile::Step::WriteBytes:
                                 return std::string("BeforeWriting");
                             case AtomicFile::Step::Sync:
                                 return std::string("BeforeSync");
                             case AtomicFile::Step::Rename:
                                 return std::string("BeforeRename");
                             case AtomicFile::Step::SyncFolder:
                                 return std::string("AfterRename");
                             }
                             return std::string("Unknown");
                         });

TEST_F(SaveGameTest, RefusedWritesLeaveTheGameGoingInMemory) {
    // Far more room than any disk has: every write that asks for room is refused.
    SaveGame::RESERVE_SIZE_KB = INT_MAX;
    SaveGame::initialize(APP, A);
    EXPECT_FALSE(std::filesystem::exists(fileOf(A)));
    EXPECT_FALSE(std::filesystem::exists(versionsFile()));
    EXPECT_EQ(SaveGame::version(), A);
    // Leaves out the flush argument, so the 6 lives in memory alone until the flush below puts it
    // in the file.
    SaveGame::setData("HFTreatsState", "earned", 6);
    EXPECT_EQ(SaveGame::getData("HFTreatsState", "earned", 0), 6);

    // A plain flush asks for no room and goes through.
    SaveGame::flush();
    EXPECT_EQ(onDisk(fileOf(A))["savegames"]["player"]["HFTreatsState"]["earned"], 6);
}

} // namespace
