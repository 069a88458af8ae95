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

// A member listener as its list entry keeps it: the entry's call then holds only a pointer to this, small
// enough for the call's own storage, so subscribing a member allocates no call.
struct MemberBinding {
    MemberIdentity identity;
    std::weak_ptr<const void> owner;

    template <class T, class M>
    static MemberBinding of(T* object, M member) {
        MemberBinding binding;
        binding.identity = MemberIdentity::of(object, member);
        if constexpr (std::is_base_of_v<memory::Object, T>) {
            binding.owner = static_cast<const memory::Object*>(object)->weak_from_this();
        }
        return binding;
    }

    template <class M>
    M member() const {
        M bound{};
        std::memcpy(&bound, identity.memberBytes.data(), sizeof(bound));
        return bound;
    }
};

// Calls `call(object)` for the binding's object of type T, holding it meanwhile when it is shared; a
// shared object that is gone is skipped.
template <class T, class Call>
void callMember(const MemberBinding& binding, Call&& call) {
    T* object = static_cast<T*>(const_cast<void*>(binding.identity.object));
    std::shared_ptr<const void> keep;
    if constexpr (std::is_base_of_v<memory::Object, T>) {
        // Added while owned: a lost owner means the object is gone. Added before anything owned it (in
        // its constructor): it is alive as long as it keeps the listener, so hold it if we can.
        const std::weak_ptr<const void>& owner = binding.owner;
        const bool wasOwned = owner.owner_before(std::weak_ptr<const void>{}) ||
                              std::weak_ptr<const void>{}.owner_before(owner);
        keep = wasOwned ? owner.lock() : static_cast<const memory::Object*>(object)->weak_from_this().lock();
        if (wasOwned && !keep) {
            return;
        }
    }
    call(object);
}

} // namespace runtime::listeners
