#pragma once

#include "core/display/TextBase.hpp"
#include "runtime/display/Bitmap.hpp"

#include <cstddef>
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

    // Shows the first `shownBytes` bytes of `whole` (text() becomes them), laid out as the whole
    // text is: every character appears where it stays once the whole text shows, so no word moves
    // from one line to the next as the text grows. While the layout holds (the same whole text, box
    // and style), the field and the picture are kept and only the pixels of the characters that
    // appear are drawn again. A part is never shared through the cache; the whole text is, when
    // cacheable.
    void showTextPart(std::string_view whole, std::size_t shownBytes);

private:
    struct Picture {
        runtime::display::BitmapPtr bitmap;
        // The field that drew a picture of the view's own, which draws later parts of the same text
        // into it; null for a picture from the cache.
        StyledTextFieldPtr drawnFrom;
    };

    void dropBitmap(const std::string& style);
    runtime::display::BitmapDataPtr renderCurrentStyle(bool shared);
    // Draws text() into the current picture from the field that drew it; false when there is no
    // such picture.
    bool redrawShownPart();

    bool _cacheable;
    std::map<std::string, Picture, std::less<>> _bitmaps;
};

} // namespace core::display
