#pragma once

#include "core/storage/SaveNode.hpp"

#include <functional>
#include <string>
#include <utility>

namespace core::storage {

// One key of a node of the player data, as a handle of its own, for owners that keep a single value:
//
//     const SaveEntry records(SaveNode("Autotune/" + contextName), "records");
//     records.update([&](SaveEntry::Json& list) { ... list.push_back(record); }, true);
//
// A value type like SaveNode, with its rules: it stays good whatever happens to the tree.
class SaveEntry {
public:
    using Json = SaveNode::Json;

    SaveEntry(SaveNode node, std::string key)
        : _node(std::move(node))
        , _key(std::move(key)) {}
    SaveEntry(std::string path, std::string key)
        : SaveEntry(SaveNode(std::move(path)), std::move(key)) {}

    const SaveNode& node() const { return _node; }
    const std::string& key() const { return _key; }

    template <class T = Json>
    T get(const T& defaultValue = T()) const {
        return _node.get(_key, defaultValue);
    }
    std::string get(const char* defaultValue) const { return _node.get(_key, defaultValue); }
    Json getOrStore(const Json& defaultValue) const { return _node.getOrStore(_key, defaultValue); }
    bool exists() const { return _node.contains(_key); }

    void set(Json value, bool flush = false) const { _node.set(_key, std::move(value), flush); }
    void unset(bool flush = false) const { _node.unset(_key, flush); }

    template <class Reader>
    auto read(Reader&& reader) const {
        return _node.read(_key, std::forward<Reader>(reader));
    }
    void update(const std::function<void(Json&)>& change, bool flush = false) const {
        _node.update(_key, change, flush);
    }

    bool operator==(const SaveEntry&) const = default;

private:
    SaveNode _node;
    std::string _key;
};

} // namespace core::storage
