/*
 * Runs key-value stores against real files in a scratch folder and checks what is on disk after
 * normal, interrupted, refused and hostile situations. The usual path is to open a store by name
 * and folder, change the tree from data(), flush it, and open it again, because a fresh open sees
 * only what reached the disk. Time comes from a manual clock shared through the fixture, so the
 * names of files set aside can be compared exactly. Content that could block or exhaust the reader
 * is first opened in a forked child, which hands back one yes or no plus whatever it changed in
 * the folder.
 */
#include "runtime/services/notifications/NotificationQueue.hpp"
#include "runtime/storage/AtomicFile.hpp"
#include "runtime/storage/DataFolder.hpp"
#include "runtime/storage/LocalStore.hpp"
#include "runtime/storage/StoreFileName.hpp"
#include "runtime/time/Clock.hpp"
#include "support/TestSupport.hpp"

#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace runtime::storage {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

class StorageTest : public ::testing::Test {
protected:
    // Must be in place before a store is opened: the number ending each ".corrupt-" name is this
    // clock's time in milliseconds, and the tests expect 1767225600000 without setting it.
    test_support::ScopedManualClock clock;
    test_support::ScratchDirectory scratch{"storage"};
    // Refers into scratch, so it has to be declared after it. The folder itself does not exist
    // when a test starts; tests that need it before the first flush create it.
    const fs::path& folder = scratch.path();
    const std::string name = "com.zov.apps.KTFreeAND.versions";

    static std::string read(const fs::path& file) { return test_support::readFile(file); }
    // Makes the parent folders first, so it also works right after remove_all. Existing content is
    // replaced, and the temporary stream closes at the end of its statement, so the bytes can be
    // read back on the next line.
    static void write(const fs::path& file, const std::string& bytes) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // A sorted set makes comparisons independent of directory order. Subfolders and links are
    // listed too, and a missing folder throws, so call it only once the folder exists.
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
        // This is an EXPECT because gtest's ASSERT macros return without a value and cannot be
        // used in a function that returns one. A failed save is reported, yet the test goes on.
        EXPECT_TRUE(store.flush()) << store.lastError();
        return store;
    }
};

TEST_F(StorageTest, ANewStoreIsEmptyAndItsFirstFlushCreatesTheFolder) {
    LocalStore store = LocalStore::open(name, folder);
    EXPECT_EQ(store.found(), LocalStore::Found::Nothing);
    EXPECT_TRUE(store.isEmpty());
    EXPECT_FALSE(fs::exists(folder)) << "opening writes nothing";
    // The argument is the room the disk must have for the write to be tried. 16 KiB is easily met;
    // another test passes SIZE_MAX / 2 to force a refusal.
    EXPECT_TRUE(store.flush(16 * 1024)) << store.lastError();
    EXPECT_EQ(store.file(), folder / "com.zov.apps.KTFreeAND.versions.json");
    EXPECT_EQ(filesInFolder(), (std::set<std::string>{"com.zov.apps.KTFreeAND.versions.json"}))
        << "no temporary file is left behind";
}

TEST_F(StorageTest, ValuesAndNumberKindsSurviveARoundTrip) {
    LocalStore store = LocalStore::open(name, folder);
    // A reference to the store's own tree, so the comparison after reopening is against the live
    // values and not a copy.
    json& data = store.data();
    data["savegames"]["player"]["HFTreatsState"]["earned"] = 12;
    // The slash is part of one key, not a path through two objects. The number is far above the
    // 32-bit range (about 2.1 billion), so narrowing it to int on the way would show.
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
        // Each round starts from a single intact file; leftovers of the previous crash would upset
        // the count of two below.
        fs::remove_all(folder);
        LocalStore store = saved(1);
        store.data()["value"] = 2;
        // Only the first 10 bytes are handed over, as in a torn write. Had they reached the
        // store's own file, it would no longer parse, and the reopened store would be KeptAside
        // instead of Data.
        AtomicFile::writeInterrupted(store.file(), store.serialize().substr(0, 10), crash);
        // Counted before reopening, since opening a store clears away such leftovers.
        EXPECT_EQ(filesInFolder().size(), 2u) << "the crash left its temporary file";

        const LocalStore reopened = LocalStore::open(name, folder);
        EXPECT_EQ(reopened.found(), LocalStore::Found::Data) << static_cast<int>(crash);
        EXPECT_EQ(reopened.data()["value"], 1) << static_cast<int>(crash);
    }
    // A crash after the rename has the new data in place.
    fs::remove_all(folder);
    LocalStore store = saved(1);
    store.data()["value"] = 2;
    // The whole text is written this time because the rename has already happened when this step
    // is cut off, so these bytes are what the next open reads.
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
    // The store was opened while nothing stood at its path, so it is the flush that meets the
    // folder. The child entry makes the folder non-empty and lets the next check prove that it was
    // not replaced or emptied.
    fs::create_directories(blocked.file() / "inside");
    EXPECT_FALSE(blocked.flush());
    EXPECT_TRUE(fs::is_directory(blocked.file() / "inside"));
    // Covers both failed flushes at once: neither the one refused for lack of room nor the one
    // with the failed rename left a temporary file.
    EXPECT_EQ(filesInFolder(),
              (std::set<std::string>{"com.zov.apps.KTFreeAND.versions.json", "blocked.json"}));

    // An array is valid JSON, but a file holding one would be set aside at the next open, as "[1,
    // 2]" is in the test below. Refusing it at flush keeps the old file instead.
    store.data() = json::array();
    EXPECT_FALSE(store.flush()) << "only an object reads back as a store";
    EXPECT_EQ(read(store.file()), before);
}

TEST_F(StorageTest, AnUnreadableStoreIsKeptAsideAndReadAsEmpty) {
    // Nested past the limit: writing it back would recurse that deep.
    const std::string tooDeep = "{\"a\":" + std::string(LocalStore::MAX_NESTING, '[') +
                                std::string(LocalStore::MAX_NESTING, ']') + "}";
    // Each entry fails in its own way: cut off, a root that is no object, bytes that are not JSON,
    // too deep, or text after a complete object. The deep one has MAX_NESTING arrays inside one
    // object, hence MAX_NESTING + 1 levels.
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

        // Setting the bad file aside freed the store's name, so the same store can be filled and
        // flushed without being opened again.
        store.data()["value"] = 3;
        EXPECT_TRUE(store.flush());
        EXPECT_EQ(LocalStore::open(name, folder).data()["value"], 3);
    }

    // A second bad file in the same millisecond does not replace the first one kept aside.
    const fs::path file = folder / StoreFileName::fromStoreName(name);
    // The loop's last round left a good store and a ".corrupt" file holding "{} trailing". The
    // clock has not moved, so this bad file would get the same name, and the suffix "-1" keeps the
    // two apart.
    write(file, "{bad");
    const LocalStore second = LocalStore::open(name, folder);
    ASSERT_TRUE(second.keptAsideAs().has_value());
    EXPECT_EQ(second.keptAsideAs()->filename().string(),
              file.filename().string() + ".corrupt-1767225600000-1");
    EXPECT_EQ(read(folder / (file.filename().string() + ".corrupt-1767225600000")), "{} trailing");
}

TEST_F(StorageTest, StoreNamesNeverLeaveTheFolder) {
    // A leading dot becomes %2E, so no result is "." or "..", while later dots stay. The percent
    // sign is escaped as well: "a/b" gives "a%2Fb", so the name "a%2Fb" has to give "a%252Fb" or
    // both would share a file. Escaping goes byte by byte, which turns the two UTF-8 bytes of ü
    // into %C3%BC.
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
    // Equality in both directions: each expected file was made, and no store wrote an extra one in
    // the folder.
    EXPECT_EQ(filesInFolder(), files);
}

// Runs `attack` in a child process that gets 20 s and, outside the sanitizer builds (which reserve far
// more address space), 1 GB of memory: a reader that blocks or reads without limit makes the child die
// instead of the test run. Answers whether the child ended well (attack returned true).
bool survivesInAChild(const std::function<bool()>& attack) {
    // The child works on a copy of the parent's memory, so variables it sets and expectations that
    // fail in it are lost to the parent. The attack therefore answers with its return value, and
    // the parent looks at the files afterwards.
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(20);
#if !defined(__SANITIZE_ADDRESS__)
        const rlimit memory{std::size_t{1} << 30, std::size_t{1} << 30};
        ::setrlimit(RLIMIT_AS, &memory);
#endif
        ::_exit(attack() ? 0 : 1);
    }
    int status = 0;
    // Death by a signal, such as the alarm's SIGALRM, makes WIFEXITED false. A failed fork gives
    // -1 and also counts as not surviving.
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

TEST_F(StorageTest, WhatIsNoRegularFileOrTooLargeIsKeptAsideUnread) {
    struct Case {
        const char* what;
        // Plants the obstacle at the store's path. It does not have to create the folder, which
        // the loop does beforehand.
        std::function<void(const fs::path&)> make;
        fs::file_type keptAs;
    };
    const Case cases[] = {
        {"a FIFO", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
         fs::file_type::fifo},
        {"a link to /dev/zero", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); },
         fs::file_type::symlink},
        {"a sparse file of 4 GB",
         [](const fs::path& file) {
             write(file, "{}");
             fs::resize_file(file, std::uintmax_t{4} << 30);
         },
         fs::file_type::regular},
        {"a file one byte over the limit",
         [](const fs::path& file) {
             write(file, "{}");
             fs::resize_file(file, LocalStore::MAX_FILE_BYTES + 1);
         },
         fs::file_type::regular},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::create_directories(folder);
        const fs::path file = folder / StoreFileName::fromStoreName(name);
        c.make(file);

        // The open must happen in the child first: a plain read of a FIFO without a writer waits
        // forever. The renaming it does stays on disk for the checks that follow.
        const bool survived = survivesInAChild([&] {
            const LocalStore store = LocalStore::open(name, folder);
            return store.found() == LocalStore::Found::KeptAside && store.isEmpty();
        });
        EXPECT_TRUE(survived) << "the reader blocked or ran out of memory";
        // The obstacle may still be in place, and opening it below in the parent could hang the
        // whole run.
        if (!survived) {
            continue;
        }
        // What stood there went aside as it was (a link as the link, /dev/zero untouched), and the
        // store is written afresh.
        const fs::path aside = folder / (file.filename().string() + ".corrupt-1767225600000");
        EXPECT_EQ(fs::symlink_status(aside).type(), c.keptAs);
        // symlink_status looks at the name itself. Asking for the path directly would follow a
        // link and answer for its target.
        EXPECT_FALSE(fs::exists(fs::symlink_status(file)));
        LocalStore store = LocalStore::open(name, folder);
        store.data()["value"] = 1;
        EXPECT_TRUE(store.flush()) << store.lastError();
        EXPECT_EQ(LocalStore::open(name, folder).data()["value"], 1);
    }
    // A store just under the limit is read (a file of spaces around an empty object).
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / StoreFileName::fromStoreName(name);
    write(file, "{}");
    // Growing the file fills it with zero bytes, which are not JSON whitespace, so they are
    // overwritten with spaces from offset 2 on: 2 + (2^20 - 2) bytes, exactly 1 MiB. Opening for
    // both input and output keeps the stream from truncating the file.
    fs::resize_file(file, 1 << 20);
    {
        std::fstream pad(file, std::ios::in | std::ios::out | std::ios::binary);
        pad.seekp(2);
        pad << std::string((1 << 20) - 2, ' ');
    }
    EXPECT_EQ(LocalStore::open(name, folder).found(), LocalStore::Found::Data);
}

// The notification queue is a store too, read by the game at every start.
TEST_F(StorageTest, AFifoInPlaceOfTheNotificationQueueDoesNotHoldTheQueueUp) {
    fs::create_directories(folder);
    const fs::path file =
        folder / StoreFileName::fromStoreName(services::notifications::NotificationQueue::STORE_NAME);
    // Makes sure the FIFO is planted where the queue really looks; at another path the test would
    // pass without testing anything.
    ASSERT_EQ(services::notifications::NotificationQueue(folder).file(), file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    EXPECT_TRUE(survivesInAChild([&] {
        services::notifications::Notification reminder;
        reminder.title = "Snoutwick";
        reminder.body = "Come back";
        services::notifications::NotificationQueue queue(folder);
        queue.schedule("winback", reminder);
        return queue.entries().size() == 1;
    }));
    // The child's queue has gone with the child, so this is the proof that it was written to disk
    // in the FIFO's place.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
}

TEST_F(StorageTest, OpeningAStoreRemovesTheTemporaryFilesOfKilledWrites) {
    LocalStore store = saved(1);
    const std::string prefix = AtomicFile::temporaryPrefix(store.file());
    for (const AtomicFile::Step crash :
         {AtomicFile::Step::WriteBytes, AtomicFile::Step::Sync, AtomicFile::Step::Rename}) {
        AtomicFile::writeInterrupted(store.file(), store.serialize(), crash);
    }
    // A write under way in another process holds its file locked; files of other names are not ours.
    const fs::path live = folder / (prefix + "Live42");
    write(live, "{\"half");
    // flock belongs to the open file description, so the store's own open of this file conflicts
    // with the lock even within this process. That lets one process play both sides.
    const int liveFd = ::open(live.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(liveFd, LOCK_EX), 0);
    // Near misses that must survive: endings unlike "Live42" after the prefix, a name without the
    // dash, and a temporary file of another store.
    const std::set<std::string> others = {prefix + "notes.txt", prefix + "ABC", "." + name + ".json.tmp",
                                          "." + StoreFileName::fromStoreName("other") + ".tmp-Abc123"};
    for (const std::string& other : others) {
        write(folder / other, "x");
    }
    // One store, three leftovers, one locked file and four others make nine, which shows that the
    // interrupted writes did not clean up after each other.
    ASSERT_EQ(filesInFolder().size(), 1u + 3u + 1u + others.size());

    EXPECT_EQ(LocalStore::open(name, folder).data()["value"], 1);
    std::set<std::string> expected = others;
    expected.insert(store.file().filename().string());
    expected.insert(live.filename().string());
    EXPECT_EQ(filesInFolder(), expected);
    ::close(liveFd);

    // Once that write is gone too, its file is as abandoned as the others.
    (void)LocalStore::open(name, folder);
    expected.erase(live.filename().string());
    EXPECT_EQ(filesInFolder(), expected);
}

TEST_F(StorageTest, ASaveFolderIsMadeAndTriedOrItsProblemNamed) {
    // A folder that is missing, parents and all, is made, and the file tried in it is gone again.
    const fs::path made = folder / "a" / "b";
    EXPECT_EQ(DataFolder::prepare(made), std::nullopt);
    EXPECT_TRUE(fs::is_directory(made));
    EXPECT_TRUE(fs::is_empty(made));
    EXPECT_EQ(DataFolder::prepare(made), std::nullopt) << "a folder that is there already";

    write(folder / "file", "x");
    struct Case {
        fs::path path;
        const char* says;
    };
    // Under "file" nothing can be created because it is a regular file, and /proc is a folder that
    // takes no new files even from root. The last path holds a newline and an escape byte; its
    // null text skips the search for the literal path, leaving the check on control bytes.
    std::vector<Case> cases = {
        {folder / "file", "is not a folder"},
        {folder / "file" / "inside", "cannot make the folder"},
        {"/proc", "cannot write in the folder"},
        {folder / "line\nbreak\x1b[2J" / "file", nullptr},
    };
    // Root ignores permission bits, so these two cases would not fail for it. Read and execute
    // rights allow looking inside but not creating anything.
    if (::geteuid() != 0) {
        fs::create_directories(folder / "read-only");
        fs::permissions(folder / "read-only", fs::perms::owner_read | fs::perms::owner_exec);
        cases.push_back({folder / "read-only", "cannot write in the folder"});
        cases.push_back({folder / "read-only" / "inside", "cannot make the folder"});
    }
    write(folder / "line\nbreak\x1b[2J", "x");
    for (const Case& c : cases) {
        const auto problem = DataFolder::prepare(c.path);
        ASSERT_TRUE(problem.has_value()) << c.path;
        if (c.says != nullptr) {
            EXPECT_NE(problem->find(c.says), std::string::npos) << *problem;
            EXPECT_NE(problem->find(c.path.string()), std::string::npos) << *problem;
        }
        for (const char byte : *problem) {
            // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative
            // and fail the comparison.
            EXPECT_GE(static_cast<unsigned char>(byte), 0x20) << "one line, no control bytes: " << *problem;
        }
    }
    // Deleting entries from a folder needs write permission on it, so the rights come back before
    // the scratch folder goes. As root the folder was never made.
    if (fs::exists(folder / "read-only")) {
        fs::permissions(folder / "read-only", fs::perms::owner_all, fs::perm_options::replace);
    }
}

} // namespace
} // namespace runtime::storage
