#include "core/storage/SaveGame.hpp"

#include "runtime/storage/AtomicFile.hpp"
#include "runtime/storage/LocalStore.hpp"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <optional>
#include <utility>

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
    // Nodes lent to a handle's call (SaveGame::withNode), during which the tree must not change.
    int lent = 0;
};

SaveState& state() {
    static SaveState save;
    return save;
}

std::size_t reserveBytes() {
    return static_cast<std::size_t>(std::max(SaveGame::RESERVE_SIZE_KB, 0)) * 1024;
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

// The open store of that name, else the store read from its file.
LocalStore& openStore(std::optional<LocalStore>& held, const std::string& name) {
    if (!held || held->name() != name) {
        held = LocalStore::open(name);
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
    const LocalStore previous = LocalStore::open(SaveGame::storeName(appName, fromVersion));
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

// The save games and the player's save must be objects for anything to be saved in them; a value of
// another kind there (from a damaged or hand-made file) holds nothing of the player's and is replaced.
void repairSaveGames(Json& tree) {
    Json& saveGames = tree[std::string(SaveGame::KEY_SAVEGAMES)];
    if (!saveGames.is_object()) {
        saveGames = Json::object();
    }
    const auto player = saveGames.find(SaveGame::SAVE_GAME_NAME);
    if (player != saveGames.end() && !player->is_object()) {
        *player = Json::object();
    }
}

void assertNothingLent() {
    assert(state().lent == 0 && "a SaveNode's reader or change called SaveGame while it held a node");
}

// The node at path, its missing nodes created; none while no store is open or when the path runs
// through a value that is not an object (kept as it is: not a node written by this store's owners).
// Good until the tree next changes.
// The node at path, made along the way unless create is false (then null where a piece is missing).
Json* findNode(std::string_view path, bool create = true) {
    assertNothingLent();
    SaveState& save = state();
    if (!save.data) {
        return nullptr;
    }
    Json& tree = save.data->data();
    const auto saveGames = tree.find(SaveGame::KEY_SAVEGAMES);
    if (saveGames == tree.end() || !saveGames->is_object()) {
        return nullptr;
    }
    Json* node = nullptr;
    if (create) {
        node = &(*saveGames)[std::string(SaveGame::SAVE_GAME_NAME)];
    } else {
        const auto game = saveGames->find(SaveGame::SAVE_GAME_NAME);
        if (game == saveGames->end()) {
            return nullptr;
        }
        node = &*game;
    }
    for (;;) {
        if (node->is_null() && create) {
            *node = Json::object();
        }
        if (!node->is_object()) {
            return nullptr;
        }
        if (path.empty()) {
            return node;
        }
        const std::size_t slash = path.find('/');
        const std::string_view piece = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (!piece.empty()) {
            const auto found = node->find(piece);
            if (found != node->end()) {
                node = &*found;
            } else if (create) {
                node = &(*node)[std::string(piece)];
            } else {
                return nullptr;
            }
        }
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
    assertNothingLent();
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
    repairSaveGames(tree);
    writeStore(store, reserveBytes());
    save.appName = appName;
    save.version = version;

    if (std::find(savedVersions.begin(), savedVersions.end(), Json(version)) == savedVersions.end()) {
        savedVersions.push_back(version);
        writeStore(versions, reserveBytes());
    }
}

SaveNode SaveGame::data() {
    return SaveNode();
}

SaveNode SaveGame::getObjectFromPath(std::string_view path) {
    findNode(path);
    return SaveNode(std::string(path));
}

void SaveGame::withNode(std::string_view path, const std::function<void(Json*)>& use, bool create) {
    struct Lending {
        Lending() { ++state().lent; }
        ~Lending() { --state().lent; }
        Lending(const Lending&) = delete;
        Lending& operator=(const Lending&) = delete;
    };
    Json* node = findNode(path, create);
    const Lending lending;
    use(node);
}

Json SaveGame::getData(std::string_view path, const std::string& key, const Json& defaultValue,
                       bool storeDefault) {
    Json* node = findNode(path);
    if (node == nullptr) {
        return defaultValue;
    }
    const auto found = node->find(key);
    if (found != node->end()) {
        return *found;
    }
    if (storeDefault) {
        (*node)[key] = defaultValue;
    }
    return defaultValue;
}

Json SaveGame::getData(const SaveNode& node, const std::string& key, const Json& defaultValue,
                       bool storeDefault) {
    return getData(node.path(), key, defaultValue, storeDefault);
}

void SaveGame::setData(std::string_view path, const std::string& key, Json value, bool flush) {
    if (Json* node = findNode(path)) {
        (*node)[key] = std::move(value);
    }
    if (flush) {
        SaveGame::flush();
    }
}

void SaveGame::setData(const SaveNode& node, const std::string& key, Json value, bool flush) {
    setData(node.path(), key, std::move(value), flush);
}

void SaveGame::unsetData(std::string_view path, const std::string& key, bool flush) {
    if (Json* node = findNode(path)) {
        node->erase(key);
    }
    if (flush) {
        SaveGame::flush();
    }
}

void SaveGame::unsetData(const SaveNode& node, const std::string& key, bool flush) {
    unsetData(node.path(), key, flush);
}

void SaveGame::flush() {
    if (auto& store = state().data) {
        writeStore(*store);
    }
}

void SaveGame::deleteData(bool deletePlayer, bool deleteAll, bool /*unused*/) {
    assertNothingLent();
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
    assertNothingLent();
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
