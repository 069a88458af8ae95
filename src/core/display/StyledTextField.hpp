#pragma once

#include "core/display/TextFilters.hpp"
#include "runtime/display/BitmapData.hpp"
#include "runtime/display/Matrix.hpp"
#include "runtime/text/TextField.hpp"

#include <memory>

namespace core::display {

// A text field that carries its style's filters and the margins its picture gets for them.
class StyledTextField : public runtime::text::TextField {
public:
    StyledTextField() = default;

    const TextFilters& filters() const { return _filters; }
    void setFilters(TextFilters filters);

    double extraWidth() const { return _filters.extraWidth(); }
    double extraHeight() const { return _filters.extraHeight(); }

    // Whether a picture of that many pixels may be made: larger ones show nothing rather than
    // allocate without bound, as plain fields do.
    static bool pictureFits(double width, double height);

    // Draws the field into a transparent target through the matrix, then its filters over the whole
    // target: the target's pixels around the field are where halos and shadows go.
    void drawFilteredInto(runtime::display::BitmapData& target,
                          const runtime::display::Matrix& fieldToPixels) const;

protected:
    virtual void filtersChanged() {}

private:
    TextFilters _filters;
};

using StyledTextFieldPtr = std::shared_ptr<StyledTextField>;

} // namespace core::display
