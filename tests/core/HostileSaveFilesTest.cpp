// The built game against a save folder that someone tampered with: whatever stands in the place of a
// store, the game starts, goes on as if the store were empty, keeps the thing aside and saves afresh.
#include "Main.hpp"
#include "core/storage/SaveGame.hpp"
#include "core/utils/VersionUtils.hpp"
#include "runtime/services/notifications/NotificationQueue.hpp"
#include "runtime/storage/AtomicFile.hpp"
#include "runtime/storage/StoreFileName.hpp"
#include "support/TestSupport.hpp"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using core::storage::SaveGame;
using runtime::storage::StoreFileName;

const fs::path PROGRAM = test_support::builtProgram("snoutwick");

fs::path storeFile(const fs::path& folder, std::string_view storeName) {
    return folder / StoreFileName::fromStoreName(storeName);
}

std::string dataStoreName() {
    return SaveGame::storeName(Main::APPLICATION_ID, core::utils::VersionUtils::versionNumber());
}

// The program's exit status, or -1 when it had to be killed after the time allowed. Outside the
// sanitizer builds (which reserve far more address space) it gets 2 GB of memory, so that a reader
// without a limit ends it instead of the machine's memory.
int runGame(const fs::path& saveFolder, std::chrono::seconds allowed) {
    const pid_t child = ::fork();
    if (child == 0) {
#if !defined(__SANITIZE_ADDRESS__)
        // Soft and hard limit alike, 2 << 30 = 2147483648 bytes. Resource limits survive exec, so
        // the game itself runs under this one.
        const rlimit memory{std::size_t{2} << 30, std::size_t{2} << 30};
        ::setrlimit(RLIMIT_AS, &memory);
#endif
        // execl returns only when it fails; the child then leaves with 127 at once, rather than
        // run on as a second copy of the tests.
        const std::string folder = saveFolder.string();
        ::execl(PROGRAM.c_str(), PROGRAM.c_str(), "--headless", "--frames", "10", "--fixed-step", "16",
                "--save-dir", folder.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + allowed;
    int status = 0;
    // WNOHANG gives 0 while the child still runs, which lets the loop check the deadline between
    // looks.
    while (::waitpid(child, &status, WNOHANG) == 0) {
        // After the kill the child is waited for once more, so that no zombie stays behind.
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A child that a signal ended, such as an abort when memory runs out, also gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Looks beside the file for its name followed by ".corrupt-" and reports the type of the first
// match. symlink_status describes a link itself, so a link to /dev/zero comes back as a symlink
// and not as a character device.
fs::file_type keptAsideAs(const fs::path& file) {
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        if (entry.path().filename().string().starts_with(file.filename().string() + ".corrupt-")) {
            return fs::symlink_status(entry.path()).type();
        }
    }
    return fs::file_type::not_found;
}

TEST(HostileSaveFiles, TheGameStartsOverWhatIsNoStoreAndSavesAfresh) {
    const test_support::ScratchDirectory scratch("hostile");
    const fs::path& folder = scratch.path();
    struct Attack {
        const char* what;
        std::string storeName;
        std::function<void(const fs::path&)> make;
        fs::file_type keptAs;
    };
    // Opening a FIFO for reading normally blocks until somebody opens it for writing, which nobody
    // does here.
    const auto fifo = [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); };
    // Reading /dev/zero never comes to an end.
    const auto linkToZero = [](const fs::path& file) { fs::create_symlink("/dev/zero", file); };
    // The file begins as an empty object and is stretched with zeros to 4294967296 bytes, twice
    // the memory runGame allows.
    const auto sparse = [](const fs::path& file) {
        std::ofstream(file) << "{}";
        fs::resize_file(file, std::uintmax_t{4} << 30);
    };
    const std::string versions = SaveGame::storeName(Main::APPLICATION_ID, SaveGame::VERSIONS_STORE_SUFFIX);
    const std::string queue(runtime::services::notifications::NotificationQueue::STORE_NAME);
    const Attack attacks[] = {
        {"a FIFO as the versions store", versions, fifo, fs::file_type::fifo},
        {"a FIFO as the data store", dataStoreName(), fifo, fs::file_type::fifo},
        {"a FIFO as the notification queue", queue, fifo, fs::file_type::fifo},
        {"the data store linked to /dev/zero", dataStoreName(), linkToZero, fs::file_type::symlink},
        {"the versions store linked to /dev/zero", versions, linkToZero, fs::file_type::symlink},
        {"a sparse data store of 4 GB", dataStoreName(), sparse, fs::file_type::regular},
    };
    for (const Attack& attack : attacks) {
        SCOPED_TRACE(attack.what);
        // Each case gets an empty folder, so what the last one kept aside can't be mistaken for
        // this one's.
        fs::remove_all(folder);
        fs::create_directories(folder);
        const fs::path file = storeFile(folder, attack.storeName);
        attack.make(file);

        const int status = runGame(folder, std::chrono::seconds(30));
        EXPECT_EQ(status, 0) << "-1: the game hung or ran out of memory";
        if (status != 0) {
            continue;
        }
        // The thing keeps its type when it is set aside: a FIFO has to turn up as a FIFO, not as a
        // copy of its content.
        EXPECT_EQ(keptAsideAs(file), attack.keptAs);
        ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << "saved afresh";
        // The limit of 1048576 bytes shows that the 4 GB file is no longer in the store's place.
        EXPECT_LT(fs::file_size(file), 1u << 20);
    }
}

// 200 kills during writes used to leave their temporary files behind for good.
TEST(HostileSaveFiles, TemporaryFilesOfKilledWritesGoAtTheNextStart) {
    const test_support::ScratchDirectory scratch("killed");
    const fs::path& folder = scratch.path();
    // A plain run first, so that the leftovers below lie beside a real store, as after a kill.
    ASSERT_EQ(runGame(folder, std::chrono::seconds(30)), 0);
    const fs::path store = storeFile(folder, dataStoreName());
    for (const char* suffix : {"Abc123", "zz9ZZ9", "000000"}) {
        // Each leftover gets the store's temporary prefix, six more characters and a JSON text
        // that breaks off.
        std::ofstream(folder / (runtime::storage::AtomicFile::temporaryPrefix(store) + suffix)) << "{\"half";
    }

    ASSERT_EQ(runGame(folder, std::chrono::seconds(30)), 0);
    for (const auto& entry : fs::directory_iterator(folder)) {
        // Goes through the whole folder, so a temporary file of another store would fail the test
        // too.
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    }
}

} // namespace
