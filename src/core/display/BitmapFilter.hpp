#pragma once

#include "runtime/display/BitmapData.hpp"

namespace core::display {

// A picture effect drawn by our own code over a rendered picture, in place. Each filter works from
// the picture as the filters before it left it.
class BitmapFilter {
public:
    virtual ~BitmapFilter() = default;
    virtual void apply(runtime::display::BitmapData& picture) const = 0;

protected:
    BitmapFilter() = default;
    BitmapFilter(const BitmapFilter&) = default;
    BitmapFilter& operator=(const BitmapFilter&) = default;
};

} // namespace core::display
