#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace runtime::memory {

class Construction;

// Base of shared objects. Objects are made by `create`, which runs the constructor and then the virtual
// `initialize` chain: a base class can so run the most derived override of an operation during what
// its callers see as construction, which C++ constructors can't do.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool isInitialized() const { return _initialized; }

    // This object as T, sharing ownership; empty when nothing owns it through a shared_ptr (on the stack,
    // or still inside its constructor).
    template <class T>
    std::shared_ptr<T> sharedAs() {
        return std::static_pointer_cast<T>(weak_from_this().lock());
    }
    template <class T>
    std::shared_ptr<const T> sharedAs() const {
        return std::static_pointer_cast<const T>(weak_from_this().lock());
    }

protected:
    Object() = default;

    // Runs once, right after the constructor, with the object already owned by a shared_ptr.
    // Overrides call their base's version first unless their class says otherwise.
    virtual void initialize() {}

private:
    friend class Construction;
    bool _initialized = false;
};

// The one place that constructs initialisable objects. Classes with non-public constructors declare
// `friend class runtime::memory::Construction;`.
class Construction {
public:
    template <class T, class... Args>
    static std::shared_ptr<T> create(Args&&... args) {
        static_assert(std::is_base_of_v<Object, T>, "create makes runtime::memory::Object subclasses");
        std::shared_ptr<T> object(new T(std::forward<Args>(args)...));
        Object& base = *object;
        if (!base._initialized) {
            base._initialized = true;
            base.initialize();
        }
        return object;
    }
};

template <class T, class... Args>
std::shared_ptr<T> create(Args&&... args) {
    return Construction::create<T>(std::forward<Args>(args)...);
}

} // namespace runtime::memory
