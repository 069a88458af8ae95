#pragma once

#include "core/memory/IPoolable.hpp"
#include "runtime/memory/Object.hpp"

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace core::memory {

// Free objects kept for reuse, by exact class and pool key, so that tokens, overlays, floaters and
// signal records are not made anew each time. Pools only grow and live for the whole run.
class Pool {
public:
    using Key = std::optional<std::string_view>;

    // The most recently released free object of exactly class T under the key, as its reset left it
    // (the arguments are not applied to it); otherwise a new T built from the arguments. With more
    // than five arguments nothing is built and the answer is empty. Reusing allocates nothing, as
    // long as the caller builds nothing for the arguments: pass views and let the constructor copy.
    template <class T, class... Args>
    requires std::derived_from<T, IPoolable>
    static std::shared_ptr<T> acquire(Key key = std::nullopt, Args&&... args) {
        if (auto reused = takeFree(typeid(T), key)) {
            return std::dynamic_pointer_cast<T>(reused);
        }
        if constexpr (sizeof...(Args) > 5) {
            return nullptr;
        } else {
            return construct<T>(std::forward<Args>(args)...);
        }
    }

    // Resets the object and keeps it under its poolKey. Objects of a class that was never acquired
    // through the pool are left untouched, and an object already in a free list is not added again.
    static void release(const std::shared_ptr<IPoolable>& object);

    // Debugging walk over the pools; produces no output.
    static void report();

private:
    // The free objects of one key, with room for every object ever made under it, so that a release
    // never grows the list: the list grows, if at all, in the acquire that makes a new object.
    struct FreeList {
        std::vector<std::shared_ptr<IPoolable>> objects;
        std::size_t made = 0;
    };
    // std::less<> lets a key view find its list without building a string.
    using KeyedLists = std::map<std::optional<std::string>, FreeList, std::less<>>;

    static std::unordered_map<std::type_index, KeyedLists>& pools();
    // Registers the class and the key (so that later releases are kept) and pops a free object; with
    // none free, makes room for the object the caller is about to make.
    static std::shared_ptr<IPoolable> takeFree(std::type_index type, Key key);

    // Views and other shared objects are built in two phases, so that their base construction reaches
    // the most derived overrides; plain records are made directly.
    template <class T, class... Args>
    static std::shared_ptr<T> construct(Args&&... args) {
        if constexpr (std::is_base_of_v<runtime::memory::Object, T>) {
            return runtime::memory::create<T>(std::forward<Args>(args)...);
        } else {
            return std::make_shared<T>(std::forward<Args>(args)...);
        }
    }
};

} // namespace core::memory
