/*
 * Keeps released objects in free lists, found by exact class and then by key. An empty answer from
 * takeFree tells acquire to build the object itself, already counted here.
 */
#include "core/memory/Pool.hpp"

#include <algorithm>

namespace core::memory {

std::unordered_map<std::type_index, Pool::KeyedLists>& Pool::pools() {
    static std::unordered_map<std::type_index, KeyedLists> pools;
    return pools;
}

std::shared_ptr<IPoolable> Pool::takeFree(std::type_index type, Key key) {
    KeyedLists& lists = pools()[type];
    auto found = lists.find(key);
    if (found == lists.end()) {
        found = lists.emplace(key ? std::optional<std::string>(*key) : std::nullopt, FreeList{}).first;
    }
    FreeList& list = found->second;
    if (list.objects.empty()) {
        // Room is made now so that release need not allocate. At capacity 4, the fifth object made
        // reserves max(5, 8) = 8 places.
        if (++list.made > list.objects.capacity()) {
            list.objects.reserve(std::max(list.made, 2 * list.objects.capacity()));
        }
        return nullptr;
    }
    std::shared_ptr<IPoolable> object = std::move(list.objects.back());
    list.objects.pop_back();
    object->_inPool = false;
    return object;
}

void Pool::release(const std::shared_ptr<IPoolable>& object) {
    if (!object || object->_inPool) {
        return;
    }
    const IPoolable& poolable = *object;
    auto lists = pools().find(typeid(poolable));
    if (lists == pools().end()) {
        return;
    }
    const Key key = object->poolKey();
    auto found = lists->second.find(key);
    if (found == lists->second.end()) {
        found =
            lists->second.emplace(key ? std::optional<std::string>(*key) : std::nullopt, FreeList{}).first;
    }
    // Marked first, so that a reset that releases the object again cannot store it twice.
    object->_inPool = true;
    // The list was chosen before this call, so a reset that changes the key has no effect on it.
    // Map iterators also survive insertions, should the reset add other keys.
    object->reset();
    found->second.objects.push_back(object);
}

void Pool::report() {}

} // namespace core::memory
