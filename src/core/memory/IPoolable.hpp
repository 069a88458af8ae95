#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace core::memory {

class Pool;

// What an object kept by Pool offers: the key of the list it returns to, and a way back to a reusable
// state.
class IPoolable {
public:
    virtual ~IPoolable() = default;

    // The key of the free list the object returns to; none is a key of its own. A view of the
    // object's own text (valid while the object lives), so that releasing it copies nothing.
    virtual std::optional<std::string_view> poolKey() const = 0;
    // A short name for debugging.
    virtual std::string description() const = 0;
    // Back to a reusable state; Pool::release calls it before storing the object.
    virtual void reset() = 0;
    // Frees what the object holds. The pool never calls it.
    virtual void shutdown() = 0;

private:
    friend class Pool;
    // Set while the object sits in a free list, so that releasing it twice cannot hand it out twice.
    bool _inPool = false;
};

} // namespace core::memory
