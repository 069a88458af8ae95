#include "core/storage/SaveGame.hpp"

#include "runtime/storage/AtomicFile.hpp"
#include "runtime/storage/LocalStore.hpp"
#include "runtime/time/Clock.hpp"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

namespace core::storage {

namespace {

using Json = SaveGame::Json;
using runtime::storage::LocalStore;

struct SaveState {
    std::string appName;
    std::string version;
    std::string installVersion;
    std::optional<LocalStore> versions;
    std::optional<LocalStore> data;
    // What reads and writes reach while there is no store to reach.
    Json throwaway = Json::object();
};

SaveState& state() {
    static SaveState save;
    return save;
}

std::size_t reserveBytes() {
    return static_cast<std::size_t>(std::max(SaveGame::RESERVE_SIZE_KB, 0)) * 1024;
}

Json& throwawayObject() {
    Json& throwaway = state().throwaway;
    throwaway = Json::object();
    return throwaway;
}

// Stores are written compact: the tuner's records are never pruned, and indentation would more than
// double what every flush formats, writes and syncs. A file that could be neither read nor moved aside
// is left as it is, as LocalStore would.
void writeStore(const LocalStore& store, std::size_t reserve = 0) {
    if (store.found() == LocalStore::Found::Locked) {
        return;
    }
    // Texts that are not valid UTF-8 are written with replacement characters rather than failing the
    // whole store.
    const std::string text = store.data().dump(-1, ' ', false, Json::error_handler_t::replace);
    runtime::storage::AtomicFile::write(store.file(), text, reserve);
}

// Far deeper than any store the game writes (about a dozen levels). Writing JSON recurses once per
// level, so a deeper tree from a damaged or hand-made file would overflow the stack at the next flush.
constexpr std::size_t MAX_STORE_DEPTH = 256;

bool deeperThan(const Json& root, std::size_t limit) {
    std::vector<std::pair<const Json*, std::size_t>> pending{{&root, 1}};
    while (!pending.empty()) {
        const auto [value, depth] = pending.back();
        pending.pop_back();
        if (depth > limit) {
            return true;
        }
        if (value->is_structured()) {
            for (const Json& child : *value) {
                pending.emplace_back(&child, depth + 1);
            }
        }
    }
    return false;
}

// A store read from its file; a tree too deep to write back is treated like an unreadable file: the
// file is kept aside under the same kind of name (or, when it cannot be moved, replaced by the next
// write) and the store starts empty.
LocalStore openReadable(const std::string& name) {
    LocalStore store = LocalStore::open(name);
    if (!deeperThan(store.data(), MAX_STORE_DEPTH)) {
        return store;
    }
    const std::string stamp = std::to_string(runtime::time::Clock::current().millisecondsSinceEpoch());
    std::filesystem::path aside = store.file();
    aside += ".corrupt-" + stamp;
    for (int n = 1; std::filesystem::exists(std::filesystem::symlink_status(aside)); ++n) {
        aside = store.file();
        aside += ".corrupt-" + stamp + "-" + std::to_string(n);
    }
    std::error_code error;
    std::filesystem::rename(store.file(), aside, error);
    store.clear();
    return store;
}

// The open store of that name, else the store read from its file.
LocalStore& openStore(std::optional<LocalStore>& held, const std::string& name) {
    if (!held || held->name() != name) {
        held = openReadable(name);
    }
    return *held;
}

bool hasString(const Json& object, std::string_view key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string();
}

bool hasArray(const Json& object, std::string_view key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_array();
}

void copyTopLevelKeys(const std::string& appName, const std::string& fromVersion, Json& into) {
    const LocalStore previous = openReadable(SaveGame::storeName(appName, fromVersion));
    for (const auto& [key, value] : previous.data().items()) {
        into[key] = value;
    }
}

// Bookkeeping that is missing or of the wrong kind is made afresh: it holds no progress.
void prepareVersionsStore(LocalStore& versions, const std::string& version) {
    Json& tree = versions.data();
    bool added = false;
    if (!hasString(tree, SaveGame::KEY_INSTALL_VERSION)) {
        tree[std::string(SaveGame::KEY_INSTALL_VERSION)] = version;
        added = true;
    }
    if (!hasArray(tree, SaveGame::KEY_SAVED_VERSIONS)) {
        tree[std::string(SaveGame::KEY_SAVED_VERSIONS)] = Json::array();
        added = true;
    }
    if (added) {
        writeStore(versions, reserveBytes());
    }
}

} // namespace

std::string SaveGame::storeName(std::string_view appName, std::string_view suffix) {
    std::string name(STORE_NAME_PREFIX);
    name += appName;
    name += '.';
    name += suffix;
    return name;
}

void SaveGame::initialize(const std::string& appName, const std::string& version, bool copyFromLastVersion) {
    SaveState& save = state();
    const std::string dataName = storeName(appName, version);
    // Another version's store still open is written and closed first, so a copy from it below reads
    // what it held.
    if (save.data && save.data->name() != dataName) {
        writeStore(*save.data);
        save.data.reset();
    }

    LocalStore& versions = openStore(save.versions, storeName(appName, VERSIONS_STORE_SUFFIX));
    prepareVersionsStore(versions, version);
    Json& versionsTree = versions.data();
    save.installVersion = versionsTree[std::string(KEY_INSTALL_VERSION)].get<std::string>();
    Json& savedVersions = versionsTree[std::string(KEY_SAVED_VERSIONS)];

    LocalStore& store = openStore(save.data, dataName);
    Json& tree = store.data();
    if (store.isEmpty()) {
        // The version that ran first last, not the one that ran most recently: going back to an older
        // version must not carry a newer version's data into it.
        if (copyFromLastVersion && !savedVersions.empty() && savedVersions.back().is_string() &&
            savedVersions.back().get<std::string>() != version) {
            copyTopLevelKeys(appName, savedVersions.back().get<std::string>(), tree);
        }
        tree[std::string(KEY_VERSION)] = version;
        tree[std::string(KEY_INSTALL_VERSION)] = save.installVersion;
    }
    if (!tree.contains(KEY_SAVEGAMES)) {
        tree[std::string(KEY_SAVEGAMES)] = Json::object();
    }
    writeStore(store, reserveBytes());
    save.appName = appName;
    save.version = version;

    if (std::find(savedVersions.begin(), savedVersions.end(), Json(version)) == savedVersions.end()) {
        savedVersions.push_back(version);
        writeStore(versions, reserveBytes());
    }
}

Json& SaveGame::data() {
    SaveState& save = state();
    if (!save.data) {
        return throwawayObject();
    }
    Json& tree = save.data->data();
    const auto saveGames = tree.find(KEY_SAVEGAMES);
    if (saveGames == tree.end() || !saveGames->is_object()) {
        return throwawayObject();
    }
    Json& player = (*saveGames)[std::string(SAVE_GAME_NAME)];
    if (player.is_null()) {
        player = Json::object();
    }
    if (!player.is_object()) {
        return throwawayObject();
    }
    return player;
}

Json& SaveGame::getObjectFromPath(std::string_view path) {
    Json* node = &data();
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view piece = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (piece.empty()) {
            continue;
        }
        Json& child = (*node)[std::string(piece)];
        if (child.is_null()) {
            child = Json::object();
        }
        if (!child.is_object()) {
            // Not a node written by this store's owners; keep it rather than replace it.
            return throwawayObject();
        }
        node = &child;
    }
    return *node;
}

Json SaveGame::getData(std::string_view path, const std::string& key, const Json& defaultValue,
                       bool storeDefault) {
    return getData(getObjectFromPath(path), key, defaultValue, storeDefault);
}

Json SaveGame::getData(Json& node, const std::string& key, const Json& defaultValue, bool storeDefault) {
    if (!node.is_object()) {
        return defaultValue;
    }
    const auto found = node.find(key);
    if (found != node.end()) {
        return *found;
    }
    if (storeDefault) {
        node[key] = defaultValue;
    }
    return defaultValue;
}

void SaveGame::setData(std::string_view path, const std::string& key, Json value, bool flush) {
    setData(getObjectFromPath(path), key, std::move(value), flush);
}

void SaveGame::setData(Json& node, const std::string& key, Json value, bool flush) {
    if (node.is_object()) {
        node[key] = std::move(value);
    }
    if (flush) {
        SaveGame::flush();
    }
}

void SaveGame::unsetData(std::string_view path, const std::string& key, bool flush) {
    unsetData(getObjectFromPath(path), key, flush);
}

void SaveGame::unsetData(Json& node, const std::string& key, bool flush) {
    if (node.is_object()) {
        node.erase(key);
    }
    if (flush) {
        SaveGame::flush();
    }
}

void SaveGame::flush() {
    if (auto& store = state().data) {
        writeStore(*store);
    }
}

void SaveGame::deleteData(bool deletePlayer, bool deleteAll, bool /*unused*/) {
    SaveState& save = state();
    if (save.data) {
        Json& tree = save.data->data();
        if (deletePlayer) {
            const auto saveGames = tree.find(KEY_SAVEGAMES);
            if (saveGames != tree.end() && saveGames->is_object()) {
                saveGames->erase(std::string(SAVE_GAME_NAME));
            }
        }
        if (deleteAll) {
            save.data->clear();
        }
        writeStore(*save.data);
    }
    if (save.versions) {
        save.versions->clear();
        writeStore(*save.versions);
    }
    if (!save.appName.empty()) {
        // The stores stay open, so this works on what was just emptied even when its write failed.
        const std::string appName = save.appName;
        const std::string version = save.version;
        initialize(appName, version, false);
    }
}

void SaveGame::shutdown() {
    SaveState& save = state();
    if (save.data) {
        writeStore(*save.data);
    }
    save.data.reset();
    save.versions.reset();
    save.appName.clear();
    save.version.clear();
    save.installVersion.clear();
}

bool SaveGame::isOpen() {
    return state().data.has_value();
}

std::string SaveGame::version() {
    return isOpen() ? state().version : std::string(NO_VERSION);
}

std::string SaveGame::installVersion() {
    return isOpen() ? state().installVersion : std::string(NO_VERSION);
}

} // namespace core::storage
