#pragma once

#include "core/display/TextBase.hpp"

#include <memory>
#include <string_view>

namespace core::display {

// A text view that shows the live text field of its current style, filters included, and keeps
// the fields of the other styles it showed for when it switches back (an option list's plain,
// highlighted and disabled looks). Make it with runtime::memory::create<TextUncacheable>().
class TextUncacheable : public TextBase {
public:
    // Sets the string into every field held and lays out again at the current size.
    void setText(std::string_view text) override;
    // Takes the current field off (keeping it) and shows the new style's.
    void setTextStyle(std::string_view name) override;
    // Shows the current style's field again at once when it was the one replaced.
    void registerTextStyleDefinition(std::string_view name,
                                     std::optional<std::string_view> style = std::nullopt) override;

protected:
    friend class runtime::memory::Construction;

    // The flag is not used: a live text has nothing to cache.
    explicit TextUncacheable(bool unused = true);

    StyledTextFieldPtr newTextField() const override;
    // Makes the current field a child, sizes every field to the box and places it by its alignment.
    void layOutText() override;
};

using TextUncacheablePtr = std::shared_ptr<TextUncacheable>;

} // namespace core::display
