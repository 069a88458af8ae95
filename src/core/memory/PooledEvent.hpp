#pragma once

#include "core/memory/IPoolable.hpp"
#include "core/memory/Pool.hpp"
#include "runtime/events/Event.hpp"
#include "runtime/signals/Signal.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace core::memory {

// A record that named signals carry, taken from its class's pool (key none) and returned right after
// the dispatch, so that sending a signal allocates nothing once the pool holds a free record. Self
// names the concrete record class, which clears its fields in resetFields().
template <class Self>
class PooledEvent : public runtime::events::Event,
                    public IPoolable,
                    public std::enable_shared_from_this<PooledEvent<Self>> {
public:
    explicit PooledEvent(std::string_view type)
        : Event(type) {}

    // A free record of the class, renamed for this signal, or a new one of that name.
    static std::shared_ptr<Self> acquire(std::string_view type) {
        std::shared_ptr<Self> event = Pool::acquire<Self>(std::nullopt, type);
        event->setType(type);
        return event;
    }

    // Fills a record and sends it on the signal, then returns it to the pool, also when a listener
    // throws. Listeners use the record only during their call. Nothing is taken from the pool for a
    // signal that nobody listens to.
    template <class Fill>
    static void send(const runtime::signals::Signal* signal, std::string_view type, Fill&& fill) {
        if (signal == nullptr || signal->numListeners() == 0) {
            return;
        }
        const Lease lease{acquire(type)};
        fill(*lease.event);
        signal->dispatch(lease.event.get());
    }

    void release() { Pool::release(std::static_pointer_cast<IPoolable>(this->shared_from_this())); }

    // A second pooled record with the same fields; whoever clones releases the copy.
    std::shared_ptr<Self> clone() const {
        std::shared_ptr<Self> copy = acquire(type());
        *copy = static_cast<const Self&>(*this);
        return copy;
    }

    std::optional<std::string_view> poolKey() const override { return std::nullopt; }
    void reset() override { static_cast<Self*>(this)->resetFields(); }
    void shutdown() override { reset(); }

private:
    struct Lease {
        std::shared_ptr<Self> event;
        ~Lease() { event->release(); }
    };
};

} // namespace core::memory
