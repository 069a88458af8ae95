/*
 * Gives the general digit counter its look: the style is kept at construction, its alignment is
 * applied once the base is initialized, and each text element gets a font size worked out from the
 * counter's height when the element is made.
 */
#include "gamegui/DigitCounter.hpp"

#include "runtime/memory/Object.hpp"

namespace gamegui {

DigitCounter::DigitCounter(const DigitCounterStyle& style, int maxDigits, double reading, double min,
                           double max, double smoothRate)
    : MeterCounterDigits(maxDigits, reading, min, max, smoothRate)
    , _style(style) {}

void DigitCounter::initialize() {
    MeterCounterDigits::initialize();
    setTextAlignment(_style.alignment);
}

core::display::TextPtr DigitCounter::createTextElement(bool cacheable) {
    auto view = runtime::memory::create<core::display::Text>(cacheable);
    view->registerTextStyleDefinition(core::display::Text::STYLE_DEFAULT, _style.textStyleAt(staticHeight()));
    return view;
}

} // namespace gamegui
