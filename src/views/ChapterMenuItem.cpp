/*
 * Derives four things from a chapter, or from none: box picture, icon name, title and score. The
 * static functions decide them, and setChapterDef applies them to the parts that already exist.
 * The texts exist only from the first resizeChildren on, which fills them from the stored chapter,
 * so binding and layout can come in either order. The parts stand beside the row on the stage, not
 * inside it, so place, alpha, removal and shutdown are passed on to each by hand.
 */
#include "views/ChapterMenuItem.hpp"

#include "core/utils/JsonRead.hpp"
#include "gameoptions/HFMatch3LevelDef.hpp"
#include "modules/match3/Match3LevelResource.hpp"
#include "runtime/memory/Object.hpp"
#include "story/ChapterDef.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace views {

using core::display::Image;
using core::display::SpritePtr;
using core::display::TextPtr;

namespace {

// The icon is bounded by this share of the row's height, in the square at the row's right end.
constexpr double ICON_SHARE = 0.8;
// The texts' font size, as a share of the row's height.
constexpr double FONT_SHARE = 1.0 / 5;

core::display::ImagePtr picture(const std::string& name) {
    return runtime::memory::create<Image>(name, Image::SCALE_MODE_FIT, true);
}

} // namespace

std::string ChapterMenuItem::boxImageFor(const story::ChapterDef* chapter) {
    if (chapter == nullptr || chapter->locked()) {
        return std::string(BOX_LOCKED_IMAGE);
    }
    // The box follows the chapter's number, not the row's place, so neighbours keep alternating as
    // the list scrolls: chapter 4 gets the first picture, chapter 5 the second.
    return std::string(BOX_IMAGES[chapter->number() % 2]);
}

// The first match wins: no chapter, locked, the chapter's own icon, then the mode of its level.
// Locked is tested early, so a locked chapter never shows its own icon. A missing level, level
// object or mode gives an empty name, which makes setModeIconName remove the icon; NO_CHAPTER_ICON
// is a real name and keeps one.
std::string ChapterMenuItem::modeIconFor(const story::ChapterDef* chapter) {
    if (chapter == nullptr) {
        return std::string(NO_CHAPTER_ICON);
    }
    if (chapter->locked()) {
        return gameoptions::HFMatch3LevelDef::iconForMode(LOCKED_MODE);
    }
    if (const auto icon = chapter->icon()) {
        return *icon;
    }
    const auto levelId = chapter->levelId();
    if (!levelId) {
        return {};
    }
    const auto level = modules::match3::Match3LevelResource::getMatch3LevelObject(*levelId);
    if (!level) {
        return {};
    }
    const auto mode = core::utils::JsonRead::nonEmptyString(core::utils::JsonRead::member(*level, "mode"));
    return mode ? gameoptions::HFMatch3LevelDef::iconForMode(*mode) : std::string();
}

std::string ChapterMenuItem::titleFor(const story::ChapterDef* chapter) {
    if (chapter == nullptr) {
        return {};
    }
    if (chapter->locked()) {
        return std::string(LOCKED_TITLE);
    }
    return chapter->title().value_or(std::string());
}

// A chapter without a level has no score line at all. With a level, a high score of 0 reads "New!"
// and 1200 reads "Best Score: 1200".
std::string ChapterMenuItem::scoreFor(const story::ChapterDef* chapter) {
    if (chapter == nullptr || chapter->locked() || !chapter->levelId()) {
        return {};
    }
    if (chapter->highScore() == 0) {
        return std::string(NEW_SCORE);
    }
    return std::string(BEST_SCORE) + std::to_string(chapter->highScore());
}

ChapterMenuItem::ChapterMenuItem() = default;

void ChapterMenuItem::initialize() {
    Sprite::initialize();
    _boxImage = picture(boxImageFor(nullptr));
    // Starts as a row without a chapter. There is no parent or size yet, so this only creates the
    // icon; staging and layout follow later.
    setModeIconName(modeIconFor(nullptr));
}

// The existing parts from bottom to top. Those not made yet, or already released, are left out, so
// callers need no null tests.
std::vector<SpritePtr> ChapterMenuItem::parts() const {
    std::vector<SpritePtr> inOrder;
    for (const SpritePtr& part :
         {SpritePtr(_boxImage), SpritePtr(_modeIcon), SpritePtr(_titleText), SpritePtr(_scoreText)}) {
        if (part) {
            inOrder.push_back(part);
        }
    }
    return inOrder;
}

void ChapterMenuItem::stageParts() {
    if (parent() == nullptr) {
        return;
    }
    const std::vector<SpritePtr> inOrder = parts();
    // Each part goes directly after the row and pushes the earlier ones back, so inserting in
    // reverse leaves the box lowest and the score on top. Taking a part off first lets this also
    // restore the order after one part has been replaced.
    for (auto part = inOrder.rbegin(); part != inOrder.rend(); ++part) {
        (*part)->removeFromParent();
        insertPartAfter(*part);
    }
}

// The menu calls this for all its rows whenever the top chapter changes, often with the chapter a
// row already has. The comparisons keep that cheap, while a changed lock or score still shows.
void ChapterMenuItem::setChapterDef(std::shared_ptr<story::ChapterDef> chapterDef) {
    _chapterDef = std::move(chapterDef);
    const story::ChapterDef* chapter = _chapterDef.get();
    if (const std::string box = boxImageFor(chapter); _boxImage && box != _boxImage->imageName()) {
        _boxImage->setImageName(box);
    }
    setModeIconName(modeIconFor(chapter));
    setTextIfChanged(_titleText, titleFor(chapter));
    setTextIfChanged(_scoreText, scoreFor(chapter));
}

void ChapterMenuItem::setTextIfChanged(const TextPtr& text, const std::string& value) {
    if (text && text->text() != value) {
        text->setText(value);
    }
}

void ChapterMenuItem::setModeIconName(const std::string& name) {
    if (name.empty()) {
        if (_modeIcon) {
            _modeIcon->shutdown();
            _modeIcon.reset();
        }
        return;
    }
    if (_modeIcon) {
        // A new picture may have other proportions, so the icon is fitted again; the box needs no
        // such step, as it fills the row.
        if (_modeIcon->imageName() != name) {
            _modeIcon->setImageName(name);
            layOutModeIcon();
        }
        return;
    }
    _modeIcon = picture(name);
    // The row may be partly faded at this moment, and a new part does not take on its alpha by
    // itself.
    _modeIcon->setAlpha(alpha());
    stageParts();
    layOutModeIcon();
}

bool ChapterMenuItem::isLaidOut() const {
    return staticWidth() > 0 && staticHeight() > 0;
}

// Fits and centres the icon. For a row 500 by 100 at x 50 the square starts at 450 and the limit
// is 80; an icon of 80 by 60 then lands at x 460, 20 below the row's top.
void ChapterMenuItem::layOutModeIcon() {
    if (!_modeIcon || !isLaidOut()) {
        return;
    }
    const double height = staticHeight();
    const double side = std::floor(ICON_SHARE * height);
    const Point icon = _modeIcon->getPreferredSizeBounded(side, side);
    _modeIcon->resize(icon.x, icon.y);
    // Centred in the square at the row's right end.
    const double squareLeft = x() + staticWidth() - height;
    _modeIcon->reposition(squareLeft + std::floor((height - _modeIcon->staticWidth()) / 2),
                          y() + std::floor((height - _modeIcon->staticHeight()) / 2));
}

void ChapterMenuItem::setAlpha(double alpha) {
    Sprite::setAlpha(alpha);
    for (const SpritePtr& part : parts()) {
        part->setAlpha(alpha);
    }
}

TextPtr ChapterMenuItem::newText(std::string_view color) const {
    // A fifth of the row's height, so 20 for a row of 100, and at least 1 for a row with hardly
    // any height.
    const int fontSize = std::max(1, static_cast<int>(FONT_SHARE * staticHeight()));
    const std::string style = "size:" + std::to_string(fontSize) +
                              ";align:center;autoSize:left;embeddedFont;font:Cookies;tracking:-20,30;"
                              "outlineColor:0x333333;textColor:" +
                              std::string(color);
    auto text = runtime::memory::create<core::display::Text>(true);
    text->registerTextStyleDefinition(core::display::Text::STYLE_DEFAULT, style);
    text->setAlpha(alpha());
    return text;
}

void ChapterMenuItem::resizeChildren() {
    const double width = staticWidth();
    const double height = staticHeight();
    _boxImage->resize(width, height);
    for (TextPtr* text : {&_titleText, &_scoreText}) {
        if (*text) {
            (*text)->shutdown();
        }
    }
    _titleText = newText(TITLE_COLOR);
    _scoreText = newText(SCORE_COLOR);
    // Leaves the icon's square at the right end free: a row of 500 by 100 gives texts 400 wide. A
    // row narrower than it is high gives 0, not a negative width.
    const double textWidth = std::max(0.0, width - height);
    _titleText->resize(textWidth, height / 2);
    _scoreText->resize(textWidth, height / 2);
    _titleText->setText(titleFor(_chapterDef.get()));
    _scoreText->setText(scoreFor(_chapterDef.get()));
    // Brings the new texts onto the stage. The icon is not sized here but in layOutModeIcon, which
    // repositionChildren calls.
    stageParts();
}

void ChapterMenuItem::repositionChildren() {
    const double height = staticHeight();
    _boxImage->reposition(x(), y());
    layOutModeIcon();
    // A new row can be placed before it is sized, because the menu's setNumItems may scroll before
    // resizeChildren reaches the row. The texts do not exist then.
    if (_titleText && _scoreText) {
        _titleText->reposition(x(), y());
        _scoreText->reposition(x(), y() + std::floor(height / 2));
    }
}

void ChapterMenuItem::addedToStageHandler(Event* event) {
    Sprite::addedToStageHandler(event);
    stageParts();
    resize(staticWidth(), staticHeight());
}

void ChapterMenuItem::removedFromStageHandler(Event* event) {
    // As neighbours of the row, the parts would otherwise stay on the stage. They are kept for the
    // next time the row is added.
    for (const SpritePtr& part : parts()) {
        part->removeFromParent();
    }
    Sprite::removedFromStageHandler(event);
}

void ChapterMenuItem::shutdown() {
    for (const SpritePtr& part : parts()) {
        part->shutdown();
    }
    // With the references gone parts() is empty, so later calls that go through it reach no part
    // that has been shut down.
    _boxImage.reset();
    _modeIcon.reset();
    _titleText.reset();
    _scoreText.reset();
    _chapterDef.reset();
    Sprite::shutdown();
}

} // namespace views
