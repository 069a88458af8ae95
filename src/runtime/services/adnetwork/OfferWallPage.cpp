/*
 * Builds a page that covers the stage, takes the keyboard focus while open and gives it back on
 * closing. The constructor makes the parts once and fixes their stacking order; open attaches the
 * page, registers the listeners and calls layout, and close undoes the opening. layout works from
 * the stage size alone, so it serves both the first placing and each resize. _openOn,
 * _previousFocus and _resizeListener carry one opening's state from open to close.
 */
#include "runtime/services/adnetwork/OfferWallPage.hpp"

#include "runtime/display/BitmapData.hpp"
#include "runtime/events/Keyboard.hpp"
#include "runtime/events/MouseEvent.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace runtime::services::adnetwork {

namespace {

using display::BitmapData;

// Straight ARGB colours of the page.
constexpr std::uint32_t BACKDROP_ARGB = 0x99000000;
constexpr std::uint32_t PANEL_ARGB = 0xFFF6EBD9;
constexpr std::uint32_t PANEL_EDGE_ARGB = 0xFF472C14;
constexpr std::uint32_t CLOSE_FACE_ARGB = 0xFF8A5A2B;
// The text colours have no alpha byte: they go into TextFormat, not through premultiply as the
// ARGB ones do.
constexpr std::uint32_t TEXT_RGB = 0x472C14;
constexpr std::uint32_t CLOSE_TEXT_RGB = 0xFFFFFF;

constexpr double PANEL_MAX_WIDTH = 520;
constexpr double PANEL_MAX_HEIGHT = 320;
constexpr double PANEL_MARGIN = 20;
constexpr int EDGE = 3;
constexpr int CLOSE_WIDTH = 140;
constexpr int CLOSE_HEIGHT = 44;

// A box of one colour with an edge of another, `edge` pixels wide.
display::BitmapDataPtr box(int width, int height, std::uint32_t fillArgb, std::uint32_t edgeArgb, int edge) {
    // The whole bitmap starts in the fill colour, and the loop then overwrites just the edge
    // pixels.
    auto pixels = std::make_shared<BitmapData>(width, height, BitmapData::premultiply(fillArgb));
    const std::uint32_t edgePixel = BitmapData::premultiply(edgeArgb);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // With a width of 140 and an edge of 2, columns 0, 1, 138 and 139 are edge. A box no
            // wider than twice the edge would be all edge.
            if (x < edge || y < edge || x >= width - edge || y >= height - edge) {
                pixels->setPixel(x, y, edgePixel);
            }
        }
    }
    return pixels;
}

text::TextFieldPtr textField(std::string_view text, double size, bool bold, std::uint32_t rgb) {
    auto field = std::make_shared<text::TextField>();
    text::TextFormat format;
    format.size = size;
    format.bold = bold;
    format.color = rgb;
    format.align = text::TextAlign::Center;
    field->setDefaultTextFormat(format);
    field->setText(text);
    return field;
}

} // namespace

// The backdrop is a single pixel, so its scale equals its size in pixels and no bitmap as large as
// the stage is needed. The panel starts without a bitmap because its size depends on the stage;
// layout supplies it.
OfferWallPage::OfferWallPage()
    : _backdrop(std::make_shared<display::Bitmap>(
          std::make_shared<BitmapData>(1, 1, BitmapData::premultiply(BACKDROP_ARGB))))
    , _panel(std::make_shared<display::Bitmap>())
    , _title(textField(TITLE, 30, true, TEXT_RGB))
    , _message(textField(MESSAGE, 20, false, TEXT_RGB))
    , _closeControl(std::make_shared<display::DisplayObjectContainer>())
    , _closeFace(std::make_shared<display::Bitmap>(
          box(CLOSE_WIDTH, CLOSE_HEIGHT, CLOSE_FACE_ARGB, PANEL_EDGE_ARGB, 2)))
    , _closeLabel(textField(CLOSE_LABEL, 20, true, CLOSE_TEXT_RGB)) {
    setName("offerWall");
    _closeControl->setName("offerWall.close");
    // The label sizes itself to its text, and layout reads that size to centre it on the button.
    _closeLabel->setAutoSize(text::TextFieldAutoSize::Center);
    _closeControl->addChild(_closeFace);
    _closeControl->addChild(_closeLabel);
    // Bitmaps take no taps themselves: a tap on the backdrop lands on the page, which swallows it,
    // and one on the face or the label lands on the close control.
    addChild(_backdrop);
    addChild(_panel);
    addChild(_title);
    addChild(_message);
    addChild(_closeControl);
}

void OfferWallPage::open(const std::shared_ptr<display::Stage>& stage) {
    // An open page is left as it is; a second pass would register the listeners twice and record
    // the page itself as the previous focus.
    if (!stage || isOpen()) {
        return;
    }
    close(); // what is left of an opening that ended without close (taken off the stage by others)
    _openOn = stage;
    // Must be read before setFocus below, or close would find the page here instead of the object
    // that had the focus.
    _previousFocus = stage->focus();
    stage->addChild(sharedAs<OfferWallPage>());
    stage->setFocus(this);

    // The listeners hold the page weakly. A shared pointer in the close control's listener would
    // form a cycle (page, control, listener, page) and the page would never be freed.
    const std::weak_ptr<OfferWallPage> weak = sharedAs<OfferWallPage>();
    // The id is kept because close needs it to remove this lambda from the stage, which can
    // outlive the opening.
    _resizeListener = stage->addEventListener(events::Event::RESIZE, [weak](events::Event& event) {
        if (const auto page = weak.lock()) {
            if (const auto* resized = event.currentTargetAs<display::Stage>()) {
                page->layout(resized->stageWidth(), resized->stageHeight());
            }
        }
    });
    addEventListener(events::KeyboardEvent::KEY_DOWN, this, &OfferWallPage::keyDownHandler);
    addEventListener(events::KeyboardEvent::KEY_UP, this, &OfferWallPage::keyUpHandler);
    _closeControl->addEventListener(events::MouseEvent::CLICK, [weak](events::Event&) {
        // The locked pointer also keeps the page alive until close returns, even if the stage held
        // the last other reference.
        if (const auto page = weak.lock()) {
            page->close();
        }
    });
    layout(stage->stageWidth(), stage->stageHeight());
}

void OfferWallPage::close() {
    // The stage is held locally and _openOn cleared first, so isOpen is already false while the
    // focus and the parent change below.
    const std::shared_ptr<display::Stage> stage = _openOn.lock();
    _openOn.reset();
    removeEventListener(events::KeyboardEvent::KEY_DOWN, this, &OfferWallPage::keyDownHandler);
    removeEventListener(events::KeyboardEvent::KEY_UP, this, &OfferWallPage::keyUpHandler);
    // This clears every listener on the control, including those added from outside through
    // closeControl().
    _closeControl->removeAllEventListeners();
    if (!stage) {
        removeFromParent();
        return;
    }
    stage->removeEventListener(events::Event::RESIZE, _resizeListener);
    _resizeListener = 0;
    // If something else has taken the focus since the opening, it keeps it.
    if (stage->focus().get() == this) {
        const std::shared_ptr<display::DisplayObject> previous = _previousFocus.lock();
        // The earlier object gets the focus back only if it still exists and is on this same
        // stage; otherwise the stage is left with none.
        stage->setFocus(previous && previous->stage() == stage.get() ? previous.get() : nullptr);
    }
    _previousFocus.reset();
    removeFromParent();
}

void OfferWallPage::layout(int width, int height) {
    _backdrop->setScaleX(std::max(0, width));
    _backdrop->setScaleY(std::max(0, height));

    // A stage of 1000 by 300 gives a panel of 520 (the cap, below 900) by 240 (80% of 300), with
    // left 240 and top 30.
    const int panelWidth = static_cast<int>(std::min(PANEL_MAX_WIDTH, width * 0.9));
    const int panelHeight = static_cast<int>(std::min(PANEL_MAX_HEIGHT, height * 0.8));
    if (panelWidth <= 2 * EDGE || panelHeight <= 2 * EDGE) {
        _panel->setBitmapData(nullptr);
        return;
    }
    const double left = std::floor((width - panelWidth) / 2.0);
    const double top = std::floor((height - panelHeight) / 2.0);
    // The bitmap is redrawn only when the panel's size changes. From a stage of 578 by 400 upwards
    // both caps apply, so a resize merely moves the panel.
    const auto& current = _panel->bitmapData();
    if (!current || current->width() != panelWidth || current->height() != panelHeight) {
        _panel->setBitmapData(box(panelWidth, panelHeight, PANEL_ARGB, PANEL_EDGE_ARGB, EDGE));
    }
    _panel->setPosition(left, top);

    const double inner = std::max(0.0, panelWidth - 2 * PANEL_MARGIN);
    _title->setWidth(inner);
    _title->setHeight(std::ceil(_title->textHeight() + 2 * text::TextField::GUTTER));
    _title->setPosition(left + PANEL_MARGIN, top + PANEL_MARGIN);

    _message->setWidth(inner);
    _message->setHeight(std::ceil(_message->textHeight() + 2 * text::TextField::GUTTER));
    _message->setPosition(left + PANEL_MARGIN, std::floor(top + (panelHeight - _message->height()) / 2));

    // For the 520 by 240 panel at (240, 30), the button goes to x = 240 + 190 = 430 and y = 30 +
    // 240 - 20 - 44 = 206.
    _closeControl->setPosition(std::floor(left + (panelWidth - CLOSE_WIDTH) / 2.0),
                               top + panelHeight - PANEL_MARGIN - CLOSE_HEIGHT);
    // Relative to the close control, not to the page, since the label is its child.
    _closeLabel->setPosition(std::floor((CLOSE_WIDTH - _closeLabel->width()) / 2),
                             std::floor((CLOSE_HEIGHT - _closeLabel->height()) / 2));
}

void OfferWallPage::keyDownHandler(events::KeyboardEvent& event) {
    // The page is on top of the game: keys go no further, and the back key does not leave.
    event.preventDefault();
    event.stopImmediatePropagation();
}

// Closing waits for the release of the key. If the press closed the page, the release that follows
// would go to whatever had received the focus back.
void OfferWallPage::keyUpHandler(events::KeyboardEvent& event) {
    event.stopImmediatePropagation();
    if (event.keyCode() == events::Keyboard::ESCAPE || event.keyCode() == events::Keyboard::BACK) {
        close();
    }
}

} // namespace runtime::services::adnetwork
