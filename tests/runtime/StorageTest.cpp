#include "runtime/storage/AtomicFile.hpp"
#include "runtime/storage/LocalStore.hpp"
#include "runtime/storage/StoreFileName.hpp"
#include "runtime/time/Clock.hpp"
#include "support/TestSupport.hpp"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace runtime::storage {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

class StorageTest : public ::testing::Test {
protected:
    test_support::ScopedManualClock clock;
    test_support::ScratchDirectory scratch{"storage"};
    const fs::path& folder = scratch.path();
    const std::string name = "com.zov.apps.KTFreeAND.versions";

    static std::string read(const fs::path& file) { return test_support::readFile(file); }
    static void write(const fs::path& file, const std::string& bytes) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    std::set<std::string> filesInFolder() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }
    // A store saved with one value, as an earlier run left it.
    LocalStore saved(int value) {
        LocalStore store = LocalStore::open(name, folder);
        store.data()["installVersion"] = "1.0.0";
        store.data()["value"] = value;
        EXPECT_TRUE(store.flush()) << store.lastError();
        return store;
    }
};

TEST_F(StorageTest, ANewStoreIsEmptyAndItsFirstFlushCreatesTheFolder) {
    LocalStore store = LocalStore::open(name, folder);
    EXPECT_EQ(store.found(), LocalStore::Found::Nothing);
    EXPECT_TRUE(store.isEmpty());
    EXPECT_FALSE(fs::exists(folder)) << "opening writes nothing";
    EXPECT_TRUE(store.flush(16 * 1024)) << store.lastError();
    EXPECT_EQ(store.file(), folder / "com.zov.apps.KTFreeAND.versions.json");
    EXPECT_EQ(filesInFolder(), (std::set<std::string>{"com.zov.apps.KTFreeAND.versions.json"}))
        << "no temporary file is left behind";
}

TEST_F(StorageTest, ValuesAndNumberKindsSurviveARoundTrip) {
    LocalStore store = LocalStore::open(name, folder);
    json& data = store.data();
    data["savegames"]["player"]["HFTreatsState"]["earned"] = 12;
    data["savegames"]["player"]["HFUnlockables"]["tricks/sniff"] = std::int64_t{1'767'225'600'123};
    data["negative"] = -3;
    data["real"] = 0.6;
    data["wholeReal"] = 2.0;
    data["flag"] = true;
    data["none"] = nullptr;
    data["list"] = json::array({"1.0.0", "1.0.1"});
    data["text"] = "It's play time!  Zevuv misses you!";
    ASSERT_TRUE(store.flush());

    const LocalStore again = LocalStore::open(name, folder);
    EXPECT_EQ(again.found(), LocalStore::Found::Data);
    EXPECT_EQ(again.data(), data);
    const json& player = again.data()["savegames"]["player"];
    EXPECT_TRUE(player["HFTreatsState"]["earned"].is_number_integer());
    EXPECT_EQ(player["HFUnlockables"]["tricks/sniff"].get<std::int64_t>(), 1'767'225'600'123);
    EXPECT_EQ(again.data()["negative"].get<int>(), -3);
    EXPECT_TRUE(again.data()["real"].is_number_float());
    EXPECT_TRUE(again.data()["wholeReal"].is_number_float()) << "2.0 stays a real";
    EXPECT_TRUE(again.data()["none"].is_null());
    std::vector<std::string> keys;
    for (const auto& item : again.data().items()) {
        keys.push_back(item.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"savegames", "negative", "real", "wholeReal", "flag", "none",
                                              "list", "text"}))
        << "key order is kept";
}

TEST_F(StorageTest, AnInterruptedWriteKeepsTheOldData) {
    for (const AtomicFile::Step crash :
         {AtomicFile::Step::WriteBytes, AtomicFile::Step::Sync, AtomicFile::Step::Rename}) {
        fs::remove_all(folder);
        LocalStore store = saved(1);
        store.data()["value"] = 2;
        AtomicFile::writeInterrupted(store.file(), store.serialize().substr(0, 10), crash);
        EXPECT_EQ(filesInFolder().size(), 2u) << "the crash left its temporary file";

        const LocalStore reopened = LocalStore::open(name, folder);
        EXPECT_EQ(reopened.found(), LocalStore::Found::Data) << static_cast<int>(crash);
        EXPECT_EQ(reopened.data()["value"], 1) << static_cast<int>(crash);
    }
    // A crash after the rename has the new data in place.
    fs::remove_all(folder);
    LocalStore store = saved(1);
    store.data()["value"] = 2;
    AtomicFile::writeInterrupted(store.file(), store.serialize(), AtomicFile::Step::SyncFolder);
    EXPECT_EQ(LocalStore::open(name, folder).data()["value"], 2);
}

TEST_F(StorageTest, AFailedWriteReportsFailureAndLeavesTheOldFile) {
    LocalStore store = saved(1);
    const std::string before = read(store.file());
    store.data()["value"] = 2;
    EXPECT_FALSE(store.flush(SIZE_MAX / 2)) << "no file system has that much room";
    EXPECT_FALSE(store.lastError().empty());
    EXPECT_EQ(read(store.file()), before);

    // A folder standing where the file should be: the rename fails, the temporary file goes.
    LocalStore blocked = LocalStore::open("blocked", folder);
    fs::create_directories(blocked.file() / "inside");
    EXPECT_FALSE(blocked.flush());
    EXPECT_TRUE(fs::is_directory(blocked.file() / "inside"));
    EXPECT_EQ(filesInFolder(),
              (std::set<std::string>{"com.zov.apps.KTFreeAND.versions.json", "blocked.json"}));

    store.data() = json::array();
    EXPECT_FALSE(store.flush()) << "only an object reads back as a store";
    EXPECT_EQ(read(store.file()), before);
}

TEST_F(StorageTest, AnUnreadableStoreIsKeptAsideAndReadAsEmpty) {
    // Nested past the limit: writing it back would recurse that deep.
    const std::string tooDeep = "{\"a\":" + std::string(LocalStore::MAX_NESTING, '[') +
                                std::string(LocalStore::MAX_NESTING, ']') + "}";
    const std::string contents[] = {"",      "{\"value\": ", "[1, 2]", "null", "\x01\xff garbage",
                                    tooDeep, "{} trailing"};
    for (const std::string& content : contents) {
        fs::remove_all(folder);
        const fs::path file = folder / StoreFileName::fromStoreName(name);
        write(file, content);

        LocalStore store = LocalStore::open(name, folder);
        EXPECT_EQ(store.found(), LocalStore::Found::KeptAside) << content;
        EXPECT_TRUE(store.isEmpty());
        ASSERT_TRUE(store.keptAsideAs().has_value());
        EXPECT_EQ(store.keptAsideAs()->filename().string(),
                  file.filename().string() + ".corrupt-1767225600000");
        EXPECT_EQ(read(*store.keptAsideAs()), content) << "the unreadable bytes are kept as they were";

        store.data()["value"] = 3;
        EXPECT_TRUE(store.flush());
        EXPECT_EQ(LocalStore::open(name, folder).data()["value"], 3);
    }

    // A second bad file in the same millisecond does not replace the first one kept aside.
    const fs::path file = folder / StoreFileName::fromStoreName(name);
    write(file, "{bad");
    const LocalStore second = LocalStore::open(name, folder);
    ASSERT_TRUE(second.keptAsideAs().has_value());
    EXPECT_EQ(second.keptAsideAs()->filename().string(),
              file.filename().string() + ".corrupt-1767225600000-1");
    EXPECT_EQ(read(folder / (file.filename().string() + ".corrupt-1767225600000")), "{} trailing");
}

TEST_F(StorageTest, StoreNamesNeverLeaveTheFolder) {
    const std::pair<std::string, std::string> cases[] = {
        {"com.zov.apps.KTFreeAND.1.0.0", "com.zov.apps.KTFreeAND.1.0.0.json"},
        {"../evil", "%2E.%2Fevil.json"},
        {"..", "%2E..json"},
        {".", "%2E.json"},
        {"a/b", "a%2Fb.json"},
        {"/etc/passwd", "%2Fetc%2Fpasswd.json"},
        {"a%2Fb", "a%252Fb.json"},
        {"", "%.json"},
        {std::string("nul\0byte", 8), "nul%00byte.json"},
        {"space and ü", "space%20and%20%C3%BC.json"},
    };
    std::set<std::string> files;
    for (const auto& [storeName, file] : cases) {
        EXPECT_EQ(StoreFileName::fromStoreName(storeName), file) << storeName;
        files.insert(file);
        LocalStore store = LocalStore::open(storeName, folder);
        EXPECT_EQ(store.file().parent_path(), folder) << storeName;
        store.data()["name"] = storeName;
        EXPECT_TRUE(store.flush()) << storeName << ": " << store.lastError();
    }
    EXPECT_EQ(files.size(), std::size(cases)) << "different names never share a file";
    EXPECT_EQ(filesInFolder(), files);
}

} // namespace
} // namespace runtime::storage
