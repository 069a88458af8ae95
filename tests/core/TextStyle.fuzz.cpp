// Any bytes as a text style: reading never crashes, reads the same twice, gives finite sizes and
// margins, and every view can show a text in it.
#include "core/display/TextStyle.hpp"

#include "core/display/Text.hpp"
#include "core/display/TextFilters.hpp"
#include "core/display/TextUncacheable.hpp"
#include "runtime/display/BitmapData.hpp"
#include "runtime/memory/Object.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

using core::display::TextStyle;

// Views are only built for sizes that render quickly: the reading is what is fuzzed.
constexpr double MAX_VIEW_FONT_SIZE = 120;

void check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TextStyle style = TextStyle::parse(text);
    check(style == TextStyle::parse(text));

    const double fontSize = style.fontSize(28);
    check(std::isfinite(fontSize));
    check(std::isfinite(style.letterSpacing(fontSize)));

    const core::display::TextFilters filters(style, fontSize);
    check(std::isfinite(filters.extraWidth()) && filters.extraWidth() >= 0);
    check(std::isfinite(filters.extraHeight()) && filters.extraHeight() >= 0);
    runtime::display::BitmapData picture(12, 8);
    picture.setPixel(5, 4, 0xFFFFFFFF);
    filters.apply(picture);

    if (std::abs(fontSize) <= MAX_VIEW_FONT_SIZE) {
        auto cached = runtime::memory::create<core::display::Text>(false);
        auto live = runtime::memory::create<core::display::TextUncacheable>();
        for (core::display::TextBase* view : {static_cast<core::display::TextBase*>(cached.get()),
                                              static_cast<core::display::TextBase*>(live.get())}) {
            view->registerTextStyleDefinition(core::display::TextBase::STYLE_DEFAULT, text);
            view->setText("Fuzz me");
            view->resize(120, 40);
            (void)view->overflowed();
            view->shutdown();
        }
    }
    return 0;
}
