// Any bytes as a save store: as the store of the version that runs, as the versions store, or as the
// older version's store that a new version copies from (chosen by the first byte). Opening, reading,
// writing, deleting and closing never crash, and what a flush wrote reads back as it was.
#include "core/storage/SaveGame.hpp"

#include "runtime/platform/Directories.hpp"
#include "runtime/storage/StoreFileName.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

using core::storage::SaveGame;
using Json = SaveGame::Json;

const std::string APP = "KTFreeAND";

std::filesystem::path fileOf(const std::filesystem::path& folder, const std::string& suffix) {
    return folder / runtime::storage::StoreFileName::fromStoreName(SaveGame::storeName(APP, suffix));
}

void write(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Reads every node the tree holds, as owners would, by path and by node. Keys such as "" or "/"
// lead back to the node they are in, so the walk has a budget instead of trusting the shape.
void readAll(const std::string& path, int depth, int& budget) {
    if (depth > 6) {
        return;
    }
    std::vector<std::string> keys;
    const Json node = SaveGame::getObjectFromPath(path).snapshot();
    for (const auto& item : node.items()) {
        keys.push_back(item.key());
    }
    for (const std::string& key : keys) {
        if (--budget < 0) {
            return;
        }
        (void)SaveGame::getData(path, key, 0);
        readAll(path.empty() ? key : path + "/" + key, depth + 1, budget);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Memory-backed when the machine has it: every run writes several synced files.
    static const std::filesystem::path folder =
        (std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                   : std::filesystem::temp_directory_path()) /
        ("snoutwick-fuzz-savegame-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    runtime::platform::Directories::setDataDirectory(folder);

    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const int role = size > 0 ? data[0] % 3 : 0;
    const std::string validVersions = R"({"installVersion": "1.0.0", "savedVersions": ["1.0.0"]})";
    const std::string validOlder =
        R"({"version": "1.0.0", "savegames": {"player": {"HFTreatsState": {"earned": 1}}}})";
    write(fileOf(folder, "versions"), role == 1 ? bytes : std::string_view(validVersions));
    write(fileOf(folder, "1.0.0"), role == 2 ? bytes : std::string_view(validOlder));
    if (role == 0) {
        write(fileOf(folder, "1.1.0"), bytes);
    }

    SaveGame::initialize(APP, "1.1.0");
    int budget = 2000;
    readAll("", 0, budget);
    (void)SaveGame::getData("ChapterDef/quarry-stone-paw/a-hero-is-born", "cleared", false, true);
    SaveGame::setData("HFTreatsState", "earned", 2);
    SaveGame::setData("Autotune/Match3Game", "records", Json::array({Json{{"time", 1.5}}}));
    SaveGame::flush();
    const Json written = SaveGame::data().snapshot();

    // A restart reads back what was written; a value JSON cannot spell (an infinity) comes back null.
    SaveGame::shutdown();
    SaveGame::initialize(APP, "1.1.0");
    const Json expected = Json::parse(written.dump(-1, ' ', false, Json::error_handler_t::replace));
    if (SaveGame::data().snapshot() != expected) {
        __builtin_trap();
    }

    SaveGame::deleteData(size > 1 && (data[1] & 1), size > 1 && (data[1] & 2));
    SaveGame::shutdown();
    runtime::platform::Directories::setDataDirectory({});
    return 0;
}
