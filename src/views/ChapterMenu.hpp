#pragma once

#include "core/display/Image.hpp"
#include "core/display/NativeSprite.hpp"
#include "core/display/Quad.hpp"
#include "core/gui/Menu.hpp"
#include "runtime/events/MouseEvent.hpp"
#include "views/ChapterMenuItem.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace story {
class StoryDef;
} // namespace story

namespace views {

// The story's table of contents: a column of chapter rows under a title image, scrolled by dragging
// and flinging, and by keys. A tap reports the chapter under it as "optionSelect" with the chapter's
// id (locked chapters too: the owner decides); backing out reports the close option. It keeps only as
// many rows as fit on the screen and hands chapters from row to row as the list scrolls.
//
// At rest the last row is invisible: it fades in at the bottom as the first row fades out under the
// title band.
//
// Make it with runtime::memory::create<ChapterMenu>(story); it starts the menu music. The owner sets
// the close option and lays the menu out over the screen.
class ChapterMenu : public core::gui::Menu {
public:
    using MouseEvent = runtime::events::MouseEvent;

    // The longest press that still counts as a tap.
    static constexpr std::int64_t MOUSE_CLICK_MAX_INTERVAL_MS = 500;
    // A fling slower than this stops; one toward later chapters is held to the maximum.
    static constexpr double VELOCITY_MIN_PAGES_PER_SECOND = 0.025;
    static constexpr double VELOCITY_MAX_PAGES_PER_SECOND = 5;
    // The fling's speed is multiplied by this on every frame, whatever its length.
    static constexpr double VELOCITY_DEGRADE_PER_FRAME = 0.95;
    // A drag further than this, in chapters, from where the press began is no tap.
    static constexpr double CLICK_MAX_SCROLL_CHAPTERS = 0.25;

    static constexpr std::string_view MUSIC = "gui/music/menu";
    static constexpr std::string_view HEADER_IMAGE = "gui/chaptermenu/chapter-select-title";
    static constexpr std::string_view CLICK_SOUND = "gui/button/down";
    // The shares of the menu's size that bound the title image and a row.
    static constexpr double HEADER_MAX_WIDTH = 0.95;
    static constexpr double HEADER_MAX_HEIGHT = 1.0 / 8;
    static constexpr double ITEM_MAX_WIDTH = 0.875;
    static constexpr double ITEM_MAX_HEIGHT = 0.2;

    // The sample box, the rows, the title image, the end marker and the pointer catcher go, then the
    // menu's shutdown.
    void shutdown() override;

    // The end marker directly after the menu, the title image before it, the rows directly after the
    // menu: the title lies above the rows.
    void addedToStageHandler(Event* event = nullptr) override;
    void removedFromStageHandler(Event* event = nullptr) override;
    // A fling moves on.
    void enterFrameHandler(Event* event = nullptr) override;
    void stage_keyDownHandler(KeyboardEvent& event) override;
    void stage_keyUpHandler(KeyboardEvent& event) override;
    void resizeChildren() override;
    void repositionChildren() override;

    int numChapters() const;
    // The row objects, first row first.
    const std::vector<ChapterMenuItemPtr>& items() const { return _items; }
    int numItems() const { return static_cast<int>(_items.size()); }
    // The row size of the last layout, in whole pixels; none before it.
    const std::optional<Point>& itemSize() const { return _itemSize; }
    // The chapter that the first row shows.
    int scrollTopChapter() const { return _scrollTopChapter; }
    // The scroll position in chapters; fractional while scrolled between rows.
    double scrollChapterOffset() const { return _scrollChapterOffset; }
    void setScrollChapterOffset(double offset);
    // Chapters per millisecond, positive toward later chapters.
    double scrollChapterVelocity() const { return _scrollChapterVelocity; }
    void setScrollChapterVelocity(double velocity);
    // Rows from the menu's top to the first row's place when not scrolled.
    double staticChapterOffset() const { return _staticChapterOffset; }
    const core::display::ImagePtr& headerImage() const { return _headerImage; }
    const core::display::QuadPtr& mousetrap() const { return _mousetrap; }

protected:
    friend class runtime::memory::Construction;

    explicit ChapterMenu(std::shared_ptr<story::StoryDef> storyDef);
    // The menu base, then the music, the title image, the end marker, the sample box and the pointer
    // catcher.
    void initialize() override;

    virtual void mousetrap_mouseDownHandler(MouseEvent& event);
    virtual void mousetrap_mouseMoveHandler(MouseEvent& event);
    virtual void mousetrap_mouseUpHandler(MouseEvent& event);

private:
    // The row height of the last layout (1 before it, and when it left no room for a row).
    double rowHeight() const;
    int maxScrollChapter() const;
    void setNumItems(int count);
    void setScrollTopChapter(int chapter);
    void assignChapters();
    void setEdgeAlphas();
    void pressAt(double y);
    void clickAt(double y);
    void selectOption(const std::string& option);
    double pointerY(const MouseEvent& event) const;
    static std::int64_t nowMs();

    std::shared_ptr<story::StoryDef> _storyDef;
    core::display::QuadPtr _mousetrap;
    core::display::ImagePtr _itemBkgdSampleImage;
    core::display::ImagePtr _headerImage;
    std::vector<ChapterMenuItemPtr> _items;
    std::shared_ptr<core::display::NativeSprite> _endSprite;
    std::optional<Point> _itemSize;
    int _scrollTopChapter = 0;
    double _staticChapterOffset = 0;
    double _scrollChapterOffset = 0;
    double _scrollChapterVelocity = 0;
    double _lastMouseY = NaN;
    std::int64_t _lastMouseTime = 0;
    std::int64_t _mouseDownTime = 0;
    std::int64_t _lastFrameTime = 0;
    double _mouseDownScrollOffset = 0;
    bool _mousePotentialClick = false;
};

using ChapterMenuPtr = std::shared_ptr<ChapterMenu>;

} // namespace views
