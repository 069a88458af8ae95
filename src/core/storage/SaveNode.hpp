#pragma once

#include "core/utils/JsonRead.hpp"

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace core::storage {

// A node of the player data named by its path: the handle an owner keeps for its saved data.
//
//     const SaveNode saved("ChapterDef/" + storyId + "/" + chapterId);
//     if (!saved.get("locked", true)) { ... }
//     saved.set("highScore", std::max(score, saved.get("highScore", 0)), true);
//
// It holds the path and never a reference into the tree, so it stays good whatever happens to the
// tree: keys added beside the node (which move the values of an ordered object), the owner's data
// removed, the store deleted, closed or opened again. Every call finds the node afresh through SaveGame
// with SaveGame's rules for paths: missing nodes are created (and written with the next flush); while
// no store is open reads answer their defaults and writes are lost; a path through a value that is not
// an object names no node.
class SaveNode {
public:
    using Json = nlohmann::ordered_json;

    // The player data itself.
    SaveNode() = default;
    // Pieces joined by "/", empty pieces passed over, as in SaveGame's calls.
    explicit SaveNode(std::string path);

    const std::string& path() const { return _path; }
    // The node under `name` inside this one.
    SaveNode child(std::string_view name) const;

    // The value under key as the default's type (bool, int, std::int64_t, double, std::string or Json),
    // read as JsonRead reads it: a missing key or a value of another kind answers the default, a
    // number beyond a whole type's range its nearest limit. get(key) answers the stored value as it is,
    // null when absent; a stored null answers null.
    template <class T = Json>
    T get(const std::string& key, const T& defaultValue = T()) const {
        std::optional<T> found;
        visit(key, [&](const Json* value) {
            if (value != nullptr) {
                found.emplace(as(*value, defaultValue));
            }
        });
        return found ? std::move(*found) : defaultValue;
    }
    std::string get(const std::string& key, const char* defaultValue) const {
        return get(key, std::string(defaultValue));
    }
    // An absent key gets the default, kept in memory until the next flush; the value is answered.
    Json getOrStore(const std::string& key, const Json& defaultValue) const;
    bool contains(const std::string& key) const;

    void set(const std::string& key, Json value, bool flush = false) const;
    void unset(const std::string& key, bool flush = false) const;

    // A copy of the whole node; an empty object when there is none.
    Json snapshot() const;

    // The stored value where it is, for lists too long to copy at every read (the tuner's records):
    // reader gets it (null when the key is absent) and its answer is returned. The reference is good
    // inside the call only, and reader must not call SaveGame.
    template <class Reader>
    auto read(const std::string& key, Reader&& reader) const {
        using Result = std::invoke_result_t<Reader&, const Json&>;
        static const Json absent;
        if constexpr (std::is_void_v<Result>) {
            visit(key, [&](const Json* value) { reader(value != nullptr ? *value : absent); });
        } else {
            std::optional<Result> result;
            visit(key,
                  [&](const Json* value) { result.emplace(reader(value != nullptr ? *value : absent)); });
            return std::move(*result);
        }
    }
    // Changes the stored value where it is (null when the key was absent; left null, the key holds
    // null), then writes the store when flush is set. Nothing happens while there is no node to hold
    // it. change must not call SaveGame.
    void update(const std::string& key, const std::function<void(Json&)>& change, bool flush = false) const;

    bool operator==(const SaveNode&) const = default;

private:
    static Json as(const Json& value, const Json&) { return value; }
    static bool as(const Json& value, bool fallback) { return utils::JsonRead::asBool(value, fallback); }
    static int as(const Json& value, int fallback) { return utils::JsonRead::asInt(value, fallback); }
    static std::int64_t as(const Json& value, std::int64_t fallback) {
        return utils::JsonRead::asInt64(value, fallback);
    }
    static double as(const Json& value, double fallback) {
        return utils::JsonRead::asNumber(value, fallback);
    }
    static std::string as(const Json& value, const std::string& fallback) {
        return utils::JsonRead::asString(value, fallback);
    }

    // Calls use once with the value under key, or with nullptr when it is absent or there is no node.
    void visit(const std::string& key, const std::function<void(const Json*)>& use) const;

    std::string _path;
};

} // namespace core::storage
