/*
 * Shows the options as text laid out in columns and turns keys and pointer input into highlights
 * and choices. On each rebuild createOptionsGui tries column counts, fitting a font size to each
 * with a throwaway probe, and then makes one view per option; resizeChildren and
 * repositionChildren place them. View i stands for option i, and _highlitOption is an index into
 * the same order, so handlers map a view back with indexOf before reading an option. Pointer and
 * arrow keys share highlightOption, and choices from keys and clicks go through selectIndex.
 */
#include "core/gui/MenuArcade.hpp"

#include "core/display/DeviceKeys.hpp"
#include "runtime/events/Keyboard.hpp"
#include "runtime/events/KeyboardEvent.hpp"
#include "runtime/memory/Object.hpp"
#include "runtime/platform/ScreenDensity.hpp"

#include <algorithm>
#include <cmath>

namespace core::gui {

using runtime::events::Keyboard;

namespace {

// Kept as text because textStyleFor appends them to the style string as they are.
constexpr std::string_view COLOR_DEFAULT = "0xFF0000";
constexpr std::string_view COLOR_HIGHLIT = "0xFFFF00";
constexpr std::string_view COLOR_DISABLED = "0xbbbbbb";

} // namespace

MenuArcade::MenuArcade(std::vector<MenuOptionEntry> options)
    : Menu(std::move(options)) {}

void MenuArcade::setMaxColumns(int maxColumns) {
    // No columns would leave the options nowhere to go.
    _maxColumns = std::max(1, maxColumns);
    // Resizing to the same size rebuilds the views, which chooses the column count anew.
    resize(staticWidth(), staticHeight());
}

int MenuArcade::minFontSize() const {
    // The minimum is a physical length, so in pixels it grows with the density of the screen.
    return static_cast<int>(
        std::lround(runtime::platform::ScreenDensity::millimetresToPixels(MIN_FONT_SIZE_MM)));
}

// The current _fontSize is written into the text, so a view keeps the size it was created with; a
// different size needs a new view.
std::string MenuArcade::textStyleFor(std::string_view color) const {
    std::string style = ";size:" + std::to_string(_fontSize);
    style += ";align:center;autoSize:left;bold;dropShadow;font:Comic Sans MS;italic;outlineColor:0x000000";
    style += ";textColor:";
    style += color;
    return style;
}

// Also makes the probe of fitsOneColumn, so that names are measured in the style they are shown
// in.
MenuArcade::OptionView MenuArcade::createTextElement() {
    OptionView view = runtime::memory::create<display::TextUncacheable>();
    view->registerTextStyleDefinition(TEXT_STYLE_DEFAULT, textStyleFor(COLOR_DEFAULT));
    view->registerTextStyleDefinition(TEXT_STYLE_HIGHLIT, textStyleFor(COLOR_HIGHLIT));
    view->registerTextStyleDefinition(TEXT_STYLE_DISABLED, textStyleFor(COLOR_DISABLED));
    view->setMouseEnabled(true);
    view->addEventListener(MouseEvent::CLICK, this, &MenuArcade::option_clickHandler);
    view->addEventListener(MouseEvent::MOUSE_OVER, this, &MenuArcade::option_mouseOverHandler);
    view->addEventListener(MouseEvent::MOUSE_OUT, this, &MenuArcade::option_mouseOutHandler);
    return view;
}

// Takes off the three listeners added in createTextElement; the two lists have to stay alike.
void MenuArcade::destroyTextElement(const OptionView& view) {
    if (!view) {
        return;
    }
    view->removeEventListener(MouseEvent::CLICK, this, &MenuArcade::option_clickHandler);
    view->removeEventListener(MouseEvent::MOUSE_OVER, this, &MenuArcade::option_mouseOverHandler);
    view->removeEventListener(MouseEvent::MOUSE_OUT, this, &MenuArcade::option_mouseOutHandler);
    view->shutdown();
}

void MenuArcade::createOptionsGui() {
    const double height = staticHeight();
    const std::size_t count = options().size();
    // Written as a negation so that a NaN height is turned away too.
    if (!(height > 0) || count == 0) {
        return;
    }
    // The fewest columns whose fitted size reaches the minimum; else as many as allowed.
    for (int columns = 1; columns <= _maxColumns; ++columns) {
        // Set before the fit, because the probe's width comes from columnWidth(), which divides by
        // it.
        _numCols = columns;
        // The size starts at half a row's height: with height 400 and 10 options, one column gives
        // 400 / 10 / 2 = 20 and two give 400 / 5 / 2 = 40. Narrower columns may then force it down
        // again.
        setMaxFontSize(static_cast<int>(height / (static_cast<double>(count) / columns) / 2));
        if (_fontSize >= minFontSize()) {
            break;
        }
    }
    _optionElements.reserve(count);
    for (std::size_t index = 0; index < count; ++index) {
        OptionView view = createTextElement();
        view->setText(optionName(index));
        // _highlitOption outlives the views, so after a rebuild the option at that index is
        // highlit again without an event.
        const std::string_view style = styleFor(static_cast<int>(index));
        if (style != TEXT_STYLE_DEFAULT) {
            view->setTextStyle(style);
        }
        _optionElements.push_back(std::move(view));
    }
}

void MenuArcade::destroyOptionsGui() {
    // The member is emptied before the first view shuts down, so anything called from a shutdown
    // finds no views. The old list lives until the loop ends.
    for (const OptionView& view : std::exchange(_optionElements, {})) {
        destroyTextElement(view);
    }
}

void MenuArcade::setMaxFontSize(int size) {
    // Each size down is tried on a fresh probe; the smallest size is kept even when names still
    // overflow, so the fit always ends.
    _fontSize = std::max(size, SMALLEST_FONT_SIZE);
    while (_fontSize > SMALLEST_FONT_SIZE && !fitsOneColumn()) {
        --_fontSize;
    }
}

bool MenuArcade::fitsOneColumn() {
    const OptionView probe = createTextElement();
    probe->resize(columnWidth(), staticHeight());
    bool fits = true;
    // Goes by the options, since the views do not exist yet during the fit, and stops at the first
    // name that overflows.
    for (std::size_t index = 0; index < options().size() && fits; ++index) {
        probe->setText(optionName(index));
        fits = !probe->overflowed();
    }
    destroyTextElement(probe);
    return fits;
}

int MenuArcade::rowsPerColumn() const {
    const auto count = static_cast<int>(_optionElements.size());
    // Rounds up: 10 views in 3 columns give (10 + 2) / 3 = 4 rows, filled as 4, 4 and 2.
    return (count + _numCols - 1) / _numCols;
}

int MenuArcade::columnWidth() const {
    return static_cast<int>(staticWidth() / _numCols);
}

int MenuArcade::rowHeight() const {
    // The extra row leaves a margin: height 500 with 4 rows gives rows of 100, and with the half
    // row added in repositionChildren they run from 50 to 450.
    return static_cast<int>(staticHeight() / (rowsPerColumn() + 1));
}

void MenuArcade::addedToStageHandler(Event* event) {
    Menu::addedToStageHandler(event);
    if (!_optionElements.empty() && staticWidth() > 0 && staticHeight() > 0) {
        // The layout pass is repeated on entry because resizeChildren is also what puts the views
        // into the stage list.
        resizeChildren();
        repositionChildren();
    }
}

void MenuArcade::resizeChildren() {
    if (_optionElements.empty()) {
        return;
    }
    const int width = columnWidth();
    const int height = rowHeight();
    for (const OptionView& view : _optionElements) {
        // No other step inserts the option views, so a menu on the stage shows them only after a
        // layout pass.
        insertPartAfter(view);
        view->resize(width, height);
    }
}

void MenuArcade::repositionChildren() {
    if (_optionElements.empty()) {
        return;
    }
    const int rows = rowsPerColumn();
    const int width = columnWidth();
    const int height = rowHeight();
    for (std::size_t index = 0; index < _optionElements.size(); ++index) {
        // Columns are filled from top to bottom: with 4 rows, index 5 lands in column 1, row 1,
        // both counted from 0.
        const int column = static_cast<int>(index) / rows;
        const int row = static_cast<int>(index) % rows;
        _optionElements[index]->reposition(x() + column * width, y() + row * height + height / 2.0);
    }
}

// Compares by identity; a view from an earlier build, or null, gives -1.
int MenuArcade::indexOf(const runtime::display::DisplayObject* view) const {
    const auto found = std::find_if(_optionElements.begin(), _optionElements.end(),
                                    [view](const OptionView& each) { return each.get() == view; });
    return found == _optionElements.end() ? -1 : static_cast<int>(found - _optionElements.begin());
}

std::string_view MenuArcade::styleFor(int index) const {
    // The highlight is tested first, so it wins over the disabled style.
    if (index == _highlitOption) {
        return TEXT_STYLE_HIGHLIT;
    }
    return optionEnabled(static_cast<std::size_t>(index)) ? TEXT_STYLE_DEFAULT : TEXT_STYLE_DISABLED;
}

void MenuArcade::highlightOption(const OptionView& view) {
    const auto keep = sharedAs<MenuArcade>();
    if (_highlitOption >= 0 && _highlitOption < static_cast<int>(_optionElements.size())) {
        // The old highlight goes first, so listeners get the unhighlight before the highlight.
        // Highlighting the option already highlit sends both.
        unhighlightOption(_optionElements[static_cast<std::size_t>(_highlitOption)]);
    }
    // A listener of the unhighlight may have rebuilt or shut the menu down.
    const int index = indexOf(view.get());
    if (index < 0) {
        return;
    }
    _highlitOption = index;
    view->setTextStyle(TEXT_STYLE_HIGHLIT);
    sendMenuEvent(MenuEvent::OPTION_HIGHLIGHT, optionValue(static_cast<std::size_t>(index)));
}

void MenuArcade::unhighlightOption(const OptionView& view) {
    const int index = indexOf(view.get());
    // A view that does not hold the highlight is ignored, for instance when the pointer leaves an
    // option after the keys moved the highlight elsewhere.
    if (index < 0 || index != _highlitOption) {
        return;
    }
    // Cleared before styleFor is asked, which would otherwise answer with the highlit style again.
    _highlitOption = -1;
    // A disabled option keeps its grey once the highlight is off it.
    view->setTextStyle(styleFor(index));
    sendMenuEvent(MenuEvent::OPTION_UNHIGHLIGHT, optionValue(static_cast<std::size_t>(index)));
}

void MenuArcade::setOptionEnabled(std::string_view value, bool enabled) {
    const auto keep = sharedAs<MenuArcade>();
    const int index = getIndexForValue(value);
    if (index < 0 || optionEnabled(static_cast<std::size_t>(index)) == enabled) {
        return;
    }
    Menu::setOptionEnabled(value, enabled);
    // Without a height the menu has options but no views; the record is already changed, and the
    // next build reads it.
    if (index >= static_cast<int>(_optionElements.size())) {
        return;
    }
    // A copy, so the view outlives a rebuild started by a listener of the unhighlight.
    const OptionView view = _optionElements[static_cast<std::size_t>(index)];
    if (!enabled && index == _highlitOption) {
        unhighlightOption(view);
    }
    view->setTextStyle(styleFor(index));
}

void MenuArcade::moveHighlight(int step) {
    const auto count = static_cast<int>(_optionElements.size());
    if (count == 0) {
        return;
    }
    const int highlighted = _highlitOption;
    const bool none = highlighted < 0 || highlighted >= count;
    // With no highlight, down starts at the first option and up at the last. Adding count keeps
    // the sum from going negative: with 5 options, up from 0 gives (0 - 1 + 5) % 5 = 4, and down
    // from 4 gives 5 % 5 = 0.
    int target = none ? (step > 0 ? 0 : count - 1) : (highlighted + step + count) % count;
    // Disabled options are passed going forward; with every option disabled nothing moves.
    for (int tried = 0;
         tried < count && target != highlighted && !optionEnabled(static_cast<std::size_t>(target));
         ++tried) {
        target = (target + 1) % count;
    }
    if (target != highlighted && optionEnabled(static_cast<std::size_t>(target))) {
        highlightOption(_optionElements[static_cast<std::size_t>(target)]);
    }
}

void MenuArcade::selectIndex(int index) {
    // The key handler relies on this check: it passes 9 for the digit 0 even in a short menu, and
    // -1 for Enter with nothing highlit. Neither sends an event.
    if (index >= 0 && index < static_cast<int>(_optionElements.size()) &&
        index < static_cast<int>(options().size())) {
        sendMenuEvent(MenuEvent::OPTION_SELECT, optionValue(static_cast<std::size_t>(index)));
    }
}

void MenuArcade::stage_keyDownHandler(KeyboardEvent& event) {
    // A listener of a choice or of the closing may let go of the menu while the key is still being
    // handled.
    const auto keep = sharedAs<MenuArcade>();
    const std::uint32_t key = event.keyCode();
    if (key >= Keyboard::digit(0) && key <= Keyboard::digit(9)) {
        // 1 to 9 are the first nine options, 0 the tenth; disabled options are chosen too.
        const int digit = static_cast<int>(key - Keyboard::digit(0));
        selectIndex(digit == 0 ? 9 : digit - 1);
        return;
    }
    switch (key) {
    case Keyboard::UP:
        moveHighlight(-1);
        break;
    case Keyboard::DOWN:
        moveHighlight(1);
        break;
    case Keyboard::SPACE:
    case Keyboard::ENTER:
        selectIndex(_highlitOption);
        break;
    case Keyboard::BACK:
        close();
        // The menu has used the key, so its default action is held back.
        event.preventDefault();
        break;
    case Keyboard::MENU:
    case Keyboard::SEARCH:
        event.preventDefault();
        break;
    default:
        Menu::stage_keyDownHandler(event);
        break;
    }
}

void MenuArcade::stage_keyUpHandler(KeyboardEvent& event) {
    if (core::display::DeviceKeys::isLeaveKeyUp(event)) {
        close();
    } else {
        Menu::stage_keyUpHandler(event);
    }
}

void MenuArcade::option_clickHandler(MouseEvent& event) {
    // The current target is the view that carries the listener, which is what indexOf can find.
    const int index = indexOf(event.currentTargetAs<runtime::display::DisplayObject>());
    // Unlike the digit keys, a click on a disabled option chooses nothing.
    if (index >= 0 && optionEnabled(static_cast<std::size_t>(index))) {
        selectIndex(index);
    }
}

void MenuArcade::option_mouseOverHandler(MouseEvent& event) {
    const int index = indexOf(event.currentTargetAs<runtime::display::DisplayObject>());
    if (index >= 0 && optionEnabled(static_cast<std::size_t>(index))) {
        highlightOption(_optionElements[static_cast<std::size_t>(index)]);
    }
}

void MenuArcade::option_mouseOutHandler(MouseEvent& event) {
    const int index = indexOf(event.currentTargetAs<runtime::display::DisplayObject>());
    // Disabled options are passed over; setOptionEnabled has already taken the highlight off an
    // option it disables.
    if (index >= 0 && optionEnabled(static_cast<std::size_t>(index))) {
        unhighlightOption(_optionElements[static_cast<std::size_t>(index)]);
    }
}

} // namespace core::gui
