#pragma once

#include "core/display/TextBase.hpp"
#include "runtime/display/Bitmap.hpp"

#include <map>
#include <string>
#include <string_view>

namespace core::display {

// A text view that shows its current style as one picture drawn through the bitmap cache. With its
// cacheable flag the picture is shared with every other text of the same string, style, measured
// size and margins; without it the picture is the view's own. Its fields are never shown
// themselves: they are only drawn into its pictures.
class TextCacheable : public TextBase {
public:
    bool shouldCacheAsBitmap() const override { return false; }

    bool cacheable() const { return _cacheable; }

    // Drops every format, field and picture and lays out again at the current size, even for the
    // same text.
    void setText(std::string_view text) override;
    // Drops the picture of the style it leaves, then shows the new style's.
    void setTextStyle(std::string_view name) override;
    // The width of the current picture, its margins included; 0 without one.
    double renderWidth() override;
    // A new width drops the fields and pictures before the base layout.
    void resize(double width, double height) override;
    void resetAllDisplayObjects() override;

    // The picture shown for the current style, or null.
    runtime::display::BitmapPtr currentBitmap() const;

protected:
    explicit TextCacheable(bool cacheable);

    // Builds the current style's picture when it has none, then places every picture held.
    void layOutText() override;

private:
    void dropBitmap(const std::string& style);
    runtime::display::BitmapDataPtr renderCurrentStyle();

    bool _cacheable;
    std::map<std::string, runtime::display::BitmapPtr, std::less<>> _bitmaps;
};

} // namespace core::display
