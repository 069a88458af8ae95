#pragma once

#include "runtime/memory/Object.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace core::resource {

// A kind's resources by name. Registering a name again replaces the entry; the name keeps its place
// in the list of names, which is in order of first registration.
template <class Kind>
class ResourceRegistry {
public:
    // Creates a resource of the kind (which queues or loads it) and stores it under its name.
    template <class... Args>
    std::shared_ptr<Kind> create(const std::string& name, Args&&... args) {
        auto resource = runtime::memory::create<Kind>(name, std::forward<Args>(args)...);
        store(name, resource);
        return resource;
    }

    void store(const std::string& name, std::shared_ptr<Kind> resource) {
        auto [entry, inserted] = _byName.insert_or_assign(name, std::move(resource));
        if (inserted) {
            _names.push_back(entry->first);
        }
    }

    std::shared_ptr<Kind> find(const std::string& name) const {
        auto found = _byName.find(name);
        return found == _byName.end() ? nullptr : found->second;
    }

    bool contains(const std::string& name) const { return _byName.count(name) != 0; }
    const std::vector<std::string>& names() const { return _names; }

private:
    std::map<std::string, std::shared_ptr<Kind>> _byName;
    std::vector<std::string> _names;
};

} // namespace core::resource
