#pragma once

#include "runtime/memory/Object.hpp"

#include <array>
#include <cstring>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace runtime::listeners {

// What identifies a member-function listener: its object and the type and bytes of its member pointer,
// so that adding the same (object, member) pair again can be recognised and the pair removes it.
struct MemberIdentity {
    const void* object = nullptr;
    const std::type_info* memberType = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> memberBytes{};

    template <class T, class M>
    static MemberIdentity of(T* object, M member) {
        static_assert(sizeof(member) <= 2 * sizeof(void*),
                      "member pointers of this ABI are larger than expected");
        MemberIdentity identity;
        identity.object = object;
        identity.memberType = &typeid(M);
        std::memcpy(identity.memberBytes.data(), &member, sizeof(member));
        return identity;
    }

    bool operator==(const MemberIdentity& other) const {
        return object == other.object && memberType != nullptr && other.memberType != nullptr &&
               *memberType == *other.memberType && memberBytes == other.memberBytes;
    }
};

// Wraps `call(object, arguments...)` so that, when the object is shared (a memory::Object), each call
// holds a reference to it and a listener whose object is gone is skipped.
template <class T, class Call>
auto bindMember(T* object, Call call) {
    std::weak_ptr<const void> owner;
    if constexpr (std::is_base_of_v<memory::Object, T>) {
        owner = static_cast<const memory::Object*>(object)->weak_from_this();
    }
    return [object, owner, call = std::move(call)](auto&&... arguments) {
        std::shared_ptr<const void> keep;
        if constexpr (std::is_base_of_v<memory::Object, T>) {
            // Added while owned: a lost owner means the object is gone. Added before anything owned it
            // (in its constructor): it is alive as long as it keeps the listener, so hold it if we can.
            const bool wasOwned = owner.owner_before(std::weak_ptr<const void>{}) ||
                                  std::weak_ptr<const void>{}.owner_before(owner);
            keep =
                wasOwned ? owner.lock() : static_cast<const memory::Object*>(object)->weak_from_this().lock();
            if (wasOwned && !keep) {
                return;
            }
        }
        call(object, std::forward<decltype(arguments)>(arguments)...);
    };
}

} // namespace runtime::listeners
