#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace modules::autotune {

// The labels stored with each play record (level, mode, board, difficulty, result and the like) as one
// tree, and the rule by which stored labels are matched: by paths such as "level/mode", comparing the
// values loosely, so that a difficulty stored as the number 1 matches the text "1".
class AutotuneQualifiers {
public:
    using Json = nlohmann::ordered_json;
    // One set of paths, all of which must match.
    using Paths = std::vector<std::string>;

    // True when, at every path, the value in a equals the value in b. A path walks "/"-separated keys
    // (empty and "." pieces before the last are passed over); a key missing on the way, or a value on
    // the way that is no object, reads as null, so two trees that both lack a path match there.
    // Numbers equal texts that read as the same number (and true and false the numbers 1 and 0);
    // objects and lists are equal only to themselves, so a path is expected to end at a plain value.
    static bool objectsMatchQualifiers(const Paths& paths, const Json& a, const Json& b);

    void reset() { _tree = Json::object(); }
    // The live tree.
    const Json& object() const { return _tree; }
    // Set a top-level key, replacing one of the same name.
    void add(const std::string& key, Json value) { set(key, std::move(value)); }
    void set(const std::string& key, Json value) { _tree[key] = std::move(value); }
    // A copy of the tree, and the tree made a copy of one (anything but an object reads as empty).
    Json serialize() const { return _tree; }
    void deserialize(const Json& tree) { _tree = tree.is_object() ? tree : Json::object(); }

protected:
    void remove(const std::string& key) { _tree.erase(key); }

private:
    static bool looselyEqual(const Json* a, const Json* b);

    Json _tree = Json::object();
};

} // namespace modules::autotune
