/*
 * Turns each call on a stored path into one that finds the node again through SaveGame, so no
 * pointer into the tree outlives a call. contains and the header's typed reads share visit, which
 * like snapshot asks for no missing nodes to be made, while update lets them be created.
 */
#include "core/storage/SaveNode.hpp"

#include "core/storage/SaveGame.hpp"

namespace core::storage {

SaveNode::SaveNode(std::string path)
    : _path(std::move(path)) {}

SaveNode SaveNode::child(std::string_view name) const {
    if (_path.empty()) {
        return SaveNode(std::string(name));
    }
    std::string path = _path;
    path += '/';
    path += name;
    return SaveNode(std::move(path));
}

SaveNode::Json SaveNode::getOrStore(const std::string& key, const Json& defaultValue) const {
    return SaveGame::getData(_path, key, defaultValue, true);
}

bool SaveNode::contains(const std::string& key) const {
    // A key that holds null counts as present; only a null pointer means absent.
    bool found = false;
    visit(key, [&](const Json* value) { found = value != nullptr; });
    return found;
}

void SaveNode::set(const std::string& key, Json value, bool flush) const {
    SaveGame::setData(_path, key, std::move(value), flush);
}

void SaveNode::unset(const std::string& key, bool flush) const {
    SaveGame::unsetData(_path, key, flush);
}

SaveNode::Json SaveNode::snapshot() const {
    Json copy = Json::object();
    SaveGame::withNode(
        _path,
        [&](Json* node) {
            if (node != nullptr) {
                copy = *node;
            }
        },
        false);
    return copy;
}

void SaveNode::update(const std::string& key, const std::function<void(Json&)>& change, bool flush) const {
    SaveGame::withNode(_path, [&](Json* node) {
        if (node != nullptr) {
            // operator[] adds an absent key with a null value, which change then receives.
            change((*node)[key]);
        }
    });
    // The flush waits until withNode has returned, because SaveGame must not be called while the
    // node is lent.
    if (flush) {
        SaveGame::flush();
    }
}

void SaveNode::visit(const std::string& key, const std::function<void(const Json*)>& use) const {
    SaveGame::withNode(
        _path,
        [&](Json* node) {
            if (node == nullptr) {
                use(nullptr);
                return;
            }
            const auto found = node->find(key);
            use(found != node->end() ? &*found : nullptr);
        },
        false);
}

} // namespace core::storage
