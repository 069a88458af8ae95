#pragma once

#include "core/storage/SaveNode.hpp"

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace core::storage {

// The game's one persistent store: progress, balances, unlocks, counters and settings.
//
// Each application version keeps a store of its own, "com.zov.apps.<app>.<version>", and the store
// "com.zov.apps.<app>.versions" lists the versions that have run ("savedVersions", in the order of
// their first run) and the first one ("installVersion"). A version's store that was never written
// starts as a copy of the top-level keys of the last version in that list, so an update keeps the
// player's progress while each version writes only its own store, and going back to an older version
// finds that version's store as it was left.
//
// Inside a version's store the player data is the object under "savegames" / "player"; a path of
// names joined by "/" ("ChapterDef/<story>/<chapter>") walks nested objects from there, the first
// name being the owning class, and a key (taken whole, "/" included) names a value in that node.
//
// The stores are LocalStore files: written atomically, a store that cannot be read is kept aside and
// the game goes on as if it were empty. The result of a write is not examined: a refused write leaves
// the data in memory and the game goes on with it. While no store is open (before initialize, after
// shutdown) reads answer their defaults and writes are lost.
//
// Nothing hands out references into the tree, whose values move when a key is added beside them:
// nodes are reached by path, or through a SaveNode / SaveEntry handle that owners may keep as long as
// they like.
class SaveGame {
public:
    using Json = nlohmann::ordered_json;

    SaveGame() = delete;

    // Room asked for when initialize writes a store.
    static inline int RESERVE_SIZE_KB = 16;

    static constexpr std::string_view STORE_NAME_PREFIX = "com.zov.apps.";
    static constexpr std::string_view VERSIONS_STORE_SUFFIX = "versions";
    static constexpr std::string_view KEY_SAVED_VERSIONS = "savedVersions";
    static constexpr std::string_view KEY_INSTALL_VERSION = "installVersion";
    static constexpr std::string_view KEY_VERSION = "version";
    static constexpr std::string_view KEY_SAVEGAMES = "savegames";
    static constexpr std::string_view SAVE_GAME_NAME = "player";
    // What the version getters answer while no store is open.
    static constexpr std::string_view NO_VERSION = "0.0.0";

    // "com.zov.apps." + appName + "." + suffix.
    static std::string storeName(std::string_view appName, std::string_view suffix);

    // Opens the versions store and this version's store in the data directory, copying the last saved
    // version's top-level keys into a new empty store when copyFromLastVersion is set, and records the
    // version. Stores already open under the same names are used as they are in memory. Save games or a
    // player save of another kind than an object (a damaged or hand-made file) are replaced by empty
    // ones, so that the version's writes are kept.
    static void initialize(const std::string& appName, const std::string& version,
                           bool copyFromLastVersion = true);

    // The player data, as a handle (the node at the path "").
    static SaveNode data();

    // The node at path, its missing nodes created (and written with the next flush), as a handle. ""
    // is the player data. A path that runs through a value that is not an object names no node: reads
    // through it answer defaults, writes are lost, and that value stays as it is.
    static SaveNode getObjectFromPath(std::string_view path);

    // The value under key in the node (a copy), or the default when the key is absent, stored there
    // too when storeDefault is set (without a write). A key that holds null answers null. To change a
    // stored list or object, change the copy and setData it, or change it in place with SaveNode's
    // update.
    static Json getData(std::string_view path, const std::string& key, const Json& defaultValue = nullptr,
                        bool storeDefault = false);
    static Json getData(const SaveNode& node, const std::string& key, const Json& defaultValue = nullptr,
                        bool storeDefault = false);

    // Stores or removes one key, creating missing nodes of the path; with flush the store is written
    // at once.
    static void setData(std::string_view path, const std::string& key, Json value, bool flush = false);
    static void setData(const SaveNode& node, const std::string& key, Json value, bool flush = false);
    static void unsetData(std::string_view path, const std::string& key, bool flush = false);
    static void unsetData(const SaveNode& node, const std::string& key, bool flush = false);

    // Writes the data store (nothing while none is open).
    static void flush();

    // Removes the player's save (deletePlayer) and/or every key of the data store (deleteAll) and
    // writes it, empties and writes the versions store, then opens both again for the same application
    // and version without copying from another version. The third flag changes nothing.
    static void deleteData(bool deletePlayer = false, bool deleteAll = false, bool unused = false);

    // Writes the data store and closes both stores.
    static void shutdown();

    static bool isOpen();
    // The version given to initialize and the install version; "0.0.0" while no store is open.
    static std::string version();
    static std::string installVersion();

private:
    friend class SaveNode;

    // Runs `use` on the node at path, its missing nodes created unless create is false, or on nothing
    // when there is no such
    // node. The node is lent for the call only: `use` must not call SaveGame, which could move it.
    static void withNode(std::string_view path, const std::function<void(Json*)>& use, bool create = true);
};

} // namespace core::storage
