#pragma once

#include "core/display/QuadCacheable.hpp"

namespace core::display {

// The quad that views use; make it with runtime::memory::create<Quad>(cache).
class Quad : public QuadCacheable {
public:
    bool trackGarbage() const override { return true; }

protected:
    friend class runtime::memory::Construction;

    explicit Quad(bool cache = false)
        : QuadCacheable(cache) {}
};

using QuadPtr = std::shared_ptr<Quad>;

} // namespace core::display
