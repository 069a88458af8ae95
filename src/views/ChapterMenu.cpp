/*
 * Turns pointer, key and frame events into one fractional scroll position and derives from it
 * which chapter each row shows, where the rows stand and how far the outer two have faded. Changes
 * of position go through setScrollChapterOffset, which clamps them. Layout joins the same path:
 * resizeChildren measures a row, and setNumItems makes the rows and brings the position back into
 * range. While a press lasts, _lastMouseY holds a number; enterFrameHandler moves the list only
 * when it is NaN. Rows, title and end marker stand beside the menu on the stage, so the stage
 * handlers and shutdown deal with them one by one.
 */
#include "views/ChapterMenu.hpp"

#include "core/audio/Sound.hpp"
#include "core/display/DeviceKeys.hpp"
#include "core/gui/MenuEvent.hpp"
#include "runtime/events/Keyboard.hpp"
#include "runtime/events/KeyboardEvent.hpp"
#include "runtime/memory/Object.hpp"
#include "runtime/time/Clock.hpp"
#include "story/StoryDef.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace views {

using core::display::Image;
using runtime::events::Keyboard;

ChapterMenu::ChapterMenu(std::shared_ptr<story::StoryDef> storyDef)
    : _storyDef(std::move(storyDef)) {}

void ChapterMenu::initialize() {
    Menu::initialize();
    core::audio::Sound::playMusic(std::string(MUSIC));
    _headerImage = runtime::memory::create<Image>(std::string(HEADER_IMAGE), Image::SCALE_MODE_FIT, false);
    _endSprite = std::make_shared<core::display::NativeSprite>();
    setEndChildren(_endSprite);
    // Never staged: resizeChildren asks it for the proportions of a row before any row exists.
    _itemBkgdSampleImage = runtime::memory::create<Image>(std::string(ChapterMenuItem::BOX_IMAGES[0]),
                                                          Image::SCALE_MODE_FIT, true);
    _mousetrap = runtime::memory::create<core::display::Quad>(true);
    // Invisible, yet it still has to receive the pointer, hence the explicit mouse switch on the
    // next line.
    _mousetrap->setOpacity(0);
    _mousetrap->setMouseEnabled(true);
    _mousetrap->addEventListener(MouseEvent::MOUSE_DOWN, this, &ChapterMenu::mousetrap_mouseDownHandler);
    _mousetrap->addEventListener(MouseEvent::MOUSE_MOVE, this, &ChapterMenu::mousetrap_mouseMoveHandler);
    _mousetrap->addEventListener(MouseEvent::MOUSE_UP, this, &ChapterMenu::mousetrap_mouseUpHandler);
    // The one part that is a real child: it covers the menu and takes every pointer event over it.
    addChild(_mousetrap);
}

// Whole milliseconds, so two calls close together can return the same number;
// mousetrap_mouseMoveHandler allows for that before it divides by the elapsed time.
std::int64_t ChapterMenu::nowMs() {
    return static_cast<std::int64_t>(runtime::time::Clock::current().millisecondsSinceStart());
}

// Without a story there are no chapters, and since setNumItems clamps to this count, no rows
// either.
int ChapterMenu::numChapters() const {
    return _storyDef ? _storyDef->numChapters() : 0;
}

// Never below 1, so the pointer code can divide by it.
double ChapterMenu::rowHeight() const {
    return _itemSize && _itemSize->y >= 1 ? _itemSize->y : 1;
}

// The extra one allows for the last row, which is invisible at rest. With 10 chapters and 5 rows
// the limit is 6: the rows then stand for chapters 6 to 10, where 10 does not exist and falls to
// the invisible row, and chapter 9 is in full view.
int ChapterMenu::maxScrollChapter() const {
    return numChapters() - numItems() + 1;
}

// --- Stage.

void ChapterMenu::addedToStageHandler(Event* event) {
    Menu::addedToStageHandler(event);
    // Restarts the frame clock, so that the first frame of a fling does not count the time spent
    // off the stage.
    _lastFrameTime = nowMs();
    insertPartAfter(_endSprite);
    insertPartBeforeEnd(_headerImage);
    // Rows left from an earlier layout go back on the stage; the first layout makes its own in
    // setNumItems.
    for (const ChapterMenuItemPtr& item : _items) {
        insertPartAfter(item);
    }
    resize(staticWidth(), staticHeight());
}

// The parts are not children of the menu and would stay behind on the stage without it. They are
// only taken off, not shut down, so addedToStageHandler can put the same objects back.
void ChapterMenu::removedFromStageHandler(Event* event) {
    for (const ChapterMenuItemPtr& item : _items) {
        item->removeFromParent();
    }
    if (_headerImage) {
        _headerImage->removeFromParent();
    }
    if (_endSprite) {
        _endSprite->removeFromParent();
    }
    Menu::removedFromStageHandler(event);
}

// --- Layout.

void ChapterMenu::resizeChildren() {
    // initialize makes the catcher after the title and the sample box, so once it exists the other
    // two do as well. A layout before that, or after shutdown, does nothing.
    if (!_mousetrap) {
        return;
    }
    const double width = staticWidth();
    const double height = staticHeight();
    _mousetrap->resize(width, height);
    const Point header =
        _headerImage->getPreferredSizeBounded(HEADER_MAX_WIDTH * width, HEADER_MAX_HEIGHT * height);
    _headerImage->resize(header.x, header.y);
    const Point row =
        _itemBkgdSampleImage->getPreferredSizeBounded(ITEM_MAX_WIDTH * width, ITEM_MAX_HEIGHT * height);
    // Whole pixels, as the rows are sized. A box picture without a pixel of height (one that draws
    // nothing has none to measure) leaves no room for a row, rather than dividing the screen by it.
    _itemSize = Point{std::floor(row.x), std::floor(row.y)};
    const double measured = _itemSize->y;
    // Needs the new _itemSize, and comes before the loop so that rows made here are sized along
    // with the old ones.
    setNumItems(measured >= 1 ? static_cast<int>(height / measured) : 0);
    for (const ChapterMenuItemPtr& item : _items) {
        item->resize(_itemSize->x, _itemSize->y);
    }
}

void ChapterMenu::repositionChildren() {
    if (!_mousetrap) {
        return;
    }
    // The catcher is the menu's own child: its place is in the menu's coordinates.
    _mousetrap->reposition(0, 0);
    _headerImage->reposition(x() + std::floor((staticWidth() - _headerImage->staticWidth()) / 2), y());
    if (!_itemSize || _items.empty()) {
        return;
    }
    const double height = _itemSize->y;
    const double left = x() + std::floor((staticWidth() - _itemSize->x) / 2);
    const double fraction = _scrollChapterOffset - std::floor(_scrollChapterOffset);
    // The fraction slides the whole column up by part of a row. With rows 100 high, a static
    // offset of 1.25 and a scroll position of 3.5, the first row stands 75 below the menu's top
    // and the next at 175.
    double top = y() + height * (_staticChapterOffset - fraction);
    for (const ChapterMenuItemPtr& item : _items) {
        item->reposition(left, top);
        top += height;
    }
}

// Takes the number of whole rows that fit in the menu's height, adjusts it, then makes or drops
// rows to match. For a height of 650 and rows of 100, count is 6 and spare is 50, so the offset is
// 1.25 and all 6 stay. For a height of 600 nothing is spare: the offset is 1 and one row goes,
// since the column starts a full row down.
void ChapterMenu::setNumItems(int count) {
    // Reads the measured height itself, because rowHeight() would turn a height below 1 into 1 and
    // hide the case tested next.
    const double height = _itemSize ? _itemSize->y : rowHeight();
    if (!(height >= 1)) {
        count = 0;
        _staticChapterOffset = 1;
    } else {
        const double spare = std::floor(staticHeight() - count * height);
        // One row height plus half the spare height above the first row leaves the top band to the
        // title image.
        _staticChapterOffset = spare / height / 2 + 1;
        if (spare <= 0) {
            count -= 1;
        }
    }
    // From here on there are never more rows than chapters, which keeps maxScrollChapter() at 1 or
    // more and the clamps that use it valid.
    count = std::clamp(count, 0, numChapters());
    const bool firstFill = _items.empty() && count > 0;
    while (numItems() < count) {
        auto item = runtime::memory::create<ChapterMenuItem>();
        _items.push_back(item);
        insertPartAfter(item);
    }
    while (numItems() > count) {
        const ChapterMenuItemPtr surplus = _items.back();
        _items.pop_back();
        surplus->shutdown();
    }
    if (firstFill && _storyDef) {
        // The current chapter near the middle.
        setScrollChapterOffset(std::max(0, _storyDef->currentChapter() - count / 2));
    }
    // A position beyond the end of the list for this many rows comes back within it.
    setScrollChapterOffset(_scrollChapterOffset);
    // Needed even after the calls above: setScrollChapterOffset returns early when the position
    // has not changed, and new rows would stay without a chapter or the right alpha.
    assignChapters();
    setEdgeAlphas();
}

void ChapterMenu::assignChapters() {
    for (int index = 0; index < numItems(); ++index) {
        const int number = _scrollTopChapter + index;
        _items[static_cast<std::size_t>(index)]->setChapterDef(
            _storyDef && number < numChapters() ? _storyDef->getChapterByNumber(number) : nullptr);
    }
}

// Squares the fraction, so a row is slow to appear and quick to finish: halfway between two
// chapters the first row has alpha 0.75 and the last 0.25. The rows between are reset to 1 because
// a rotation may have brought a faded row there.
void ChapterMenu::setEdgeAlphas() {
    if (_items.empty()) {
        return;
    }
    const double fraction = _scrollChapterOffset - std::floor(_scrollChapterOffset);
    for (const ChapterMenuItemPtr& item : _items) {
        item->setAlpha(1);
    }
    _items.front()->setAlpha(1 - fraction * fraction);
    _items.back()->setAlpha(fraction * fraction);
}

// --- Scrolling.

void ChapterMenu::setScrollChapterOffset(double offset) {
    // std::clamp lets NaN through, and the conversion to int below would then be undefined.
    if (std::isnan(offset)) {
        return;
    }
    offset = std::clamp(offset, 0.0, static_cast<double>(maxScrollChapter()));
    if (offset == _scrollChapterOffset) {
        return;
    }
    _scrollChapterOffset = offset;
    // Rows must be rotated into their new order before the alphas and places are set, since both
    // go by a row's index.
    setScrollTopChapter(static_cast<int>(offset));
    setEdgeAlphas();
    repositionChildren();
}

void ChapterMenu::setScrollTopChapter(int chapter) {
    chapter = std::clamp(chapter, 0, maxScrollChapter());
    const int change = chapter - _scrollTopChapter;
    if (change == 0) {
        return;
    }
    if (!_items.empty()) {
        // Rows that stay in view keep their chapters; only those that come into view get new ones.
        const int count = numItems();
        // The double remainder makes the shift non-negative. With 5 rows, a change of 1 moves the
        // first row to the end; a change of -1 gives 4, which moves the last row to the front.
        const int shift = ((change % count) + count) % count;
        std::rotate(_items.begin(), _items.begin() + shift, _items.end());
    }
    _scrollTopChapter = chapter;
    assignChapters();
    setEdgeAlphas();
}

// The limits are in pages per second, where a page is the number of rows. With 5 rows, speeds
// below 0.000125 chapters per millisecond become 0, and the maximum is 0.025. The lower limit is
// what ends a fling, as repeated multiplication alone would hardly reach 0.
void ChapterMenu::setScrollChapterVelocity(double velocity) {
    if (std::isnan(velocity)) {
        return;
    }
    const double pages = numItems();
    if (std::abs(velocity) < VELOCITY_MIN_PAGES_PER_SECOND / 1000 * pages) {
        velocity = 0;
    }
    // Only a fling toward later chapters is held back.
    _scrollChapterVelocity = std::min(velocity, VELOCITY_MAX_PAGES_PER_SECOND / 1000 * pages);
}

void ChapterMenu::enterFrameHandler(Event*) {
    const std::int64_t now = nowMs();
    if (std::isnan(_lastMouseY) && _scrollChapterVelocity != 0) {
        setScrollChapterOffset(_scrollChapterOffset +
                               static_cast<double>(now - _lastFrameTime) * _scrollChapterVelocity);
        setScrollChapterVelocity(_scrollChapterVelocity * VELOCITY_DEGRADE_PER_FRAME);
    }
    // Also kept up to date during a drag, so the first step after release covers one frame and not
    // the whole press.
    _lastFrameTime = now;
}

// --- Pointer.

double ChapterMenu::pointerY(const MouseEvent& event) const {
    return event.stageY() - y();
}

void ChapterMenu::pressAt(double y) {
    // A touch that stops a fling never selects.
    _mousePotentialClick = _scrollChapterVelocity == 0;
    _lastMouseY = y;
    _lastMouseTime = nowMs();
    _mouseDownTime = _lastMouseTime;
    _mouseDownScrollOffset = _scrollChapterOffset;
    _scrollChapterVelocity = 0;
}

void ChapterMenu::mousetrap_mouseDownHandler(MouseEvent& event) {
    if (_items.empty()) {
        return;
    }
    pressAt(pointerY(event));
}

void ChapterMenu::mousetrap_mouseMoveHandler(MouseEvent& event) {
    if (!event.buttonDown() || _items.empty()) {
        return;
    }
    const double y = pointerY(event);
    // The button is down but no press was recorded here, for example because it began outside the
    // menu. The drag starts at this point, without a jump.
    if (std::isnan(_lastMouseY)) {
        pressAt(y);
        return;
    }
    // Dragging up moves toward later chapters: 50 pixels up with rows 100 high gives +0.5.
    const double rows = -(y - _lastMouseY) / rowHeight();
    const std::int64_t now = nowMs();
    const std::int64_t elapsed = now - _lastMouseTime;
    setScrollChapterOffset(_scrollChapterOffset + rows);
    // A sample in the same millisecond as the last one keeps the speed it had.
    if (elapsed > 0) {
        setScrollChapterVelocity(rows / static_cast<double>(elapsed));
    }
    _lastMouseY = y;
    _lastMouseTime = now;
    // Measured from the start of the press, so many small moves add up. Once cleared, the flag
    // stays false even if the finger returns.
    if (std::abs(_scrollChapterOffset - _mouseDownScrollOffset) > CLICK_MAX_SCROLL_CHAPTERS) {
        _mousePotentialClick = false;
    }
}

void ChapterMenu::mousetrap_mouseUpHandler(MouseEvent& event) {
    // A release without a recorded press selects nothing.
    if (std::isnan(_lastMouseY)) {
        return;
    }
    // The fling goes on with the last speed.
    _lastMouseY = NaN;
    if (nowMs() - _mouseDownTime > MOUSE_CLICK_MAX_INTERVAL_MS) {
        _mousePotentialClick = false;
    }
    if (_mousePotentialClick) {
        _mousePotentialClick = false;
        clickAt(pointerY(event));
    }
}

void ChapterMenu::clickAt(double y) {
    const double height = rowHeight();
    // Where chapter 0 would begin if every chapter had a place in the column. With rows 100 high,
    // a static offset of 1.25 and a scroll position of 3.5 this is -225, so a tap at 200 lies 425
    // below it and hits chapter 4.
    const double top = std::trunc(height * (_staticChapterOffset - _scrollChapterOffset));
    const double below = std::trunc(y - top);
    if (below < 0) {
        return;
    }
    const int chapter = static_cast<int>(below / height);
    // Also covers a missing story, which counts 0 chapters, so _storyDef can be used below.
    if (chapter >= numChapters()) {
        return;
    }
    const auto chosen = _storyDef->getChapterByNumber(chapter);
    if (!chosen) {
        return;
    }
    core::audio::Sound::playAsSfx(std::string(CLICK_SOUND));
    selectOption(chosen->id());
}

void ChapterMenu::selectOption(const std::string& option) {
    // Holds the menu alive until the event has been sent, even if a listener lets go of it.
    const auto keep = sharedAs<ChapterMenu>();
    sendMenuEvent(core::gui::MenuEvent::OPTION_SELECT, option);
}

// --- Keys.

void ChapterMenu::stage_keyDownHandler(KeyboardEvent& event) {
    core::display::DeviceKeys::preventDefaultActions(event);
    switch (event.keyCode()) {
    case Keyboard::BACK:
    case Keyboard::MENU:
        selectOption(closeAsOption());
        break;
    case Keyboard::SEARCH:
        if (_storyDef) {
            setScrollChapterOffset(_storyDef->currentChapter());
        }
        break;
    default:
        break;
    }
}

void ChapterMenu::stage_keyUpHandler(KeyboardEvent& event) {
    if (core::display::DeviceKeys::isLeaveKeyUp(event)) {
        selectOption(closeAsOption());
        return;
    }
    switch (event.keyCode()) {
    case Keyboard::HOME:
        setScrollChapterOffset(0);
        break;
    case Keyboard::END:
        // Usually beyond the limit and clamped: with 10 chapters and 5 rows, 9 becomes 6.
        setScrollChapterOffset(numChapters() - 1);
        break;
    case Keyboard::PAGE_UP:
        // Paging starts from the whole chapter on the first row, so it also ends any position
        // between rows. The clamp handles both ends of the list.
        setScrollChapterOffset(_scrollTopChapter - numItems());
        break;
    case Keyboard::PAGE_DOWN:
        setScrollChapterOffset(_scrollTopChapter + numItems());
        break;
    case Keyboard::SPACE:
        if (_storyDef) {
            setScrollChapterOffset(_storyDef->currentChapter());
        }
        break;
    default:
        Menu::stage_keyUpHandler(event);
        break;
    }
}

// --- The end.

void ChapterMenu::shutdown() {
    if (_itemBkgdSampleImage) {
        _itemBkgdSampleImage->shutdown();
        _itemBkgdSampleImage.reset();
    }
    for (const ChapterMenuItemPtr& item : _items) {
        item->shutdown();
    }
    _items.clear();
    if (_headerImage) {
        _headerImage->shutdown();
        _headerImage.reset();
    }
    if (_endSprite) {
        _endSprite->shutdown();
        _endSprite.reset();
    }
    if (_mousetrap) {
        _mousetrap->removeEventListener(MouseEvent::MOUSE_DOWN, this,
                                        &ChapterMenu::mousetrap_mouseDownHandler);
        _mousetrap->removeEventListener(MouseEvent::MOUSE_MOVE, this,
                                        &ChapterMenu::mousetrap_mouseMoveHandler);
        _mousetrap->removeEventListener(MouseEvent::MOUSE_UP, this, &ChapterMenu::mousetrap_mouseUpHandler);
        _mousetrap->shutdown();
        _mousetrap.reset();
    }
    _storyDef.reset();
    Menu::shutdown();
}

} // namespace views
