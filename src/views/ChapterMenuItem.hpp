#pragma once

#include "core/display/Image.hpp"
#include "core/display/Sprite.hpp"
#include "core/display/Text.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace story {
class ChapterDef;
} // namespace story

namespace views {

// One row of the chapter menu: the chapter's box, its mode icon at the right end, its title and, below
// it, its best score. A locked chapter shows the locked box, the locked icon and "???"; a row without a
// chapter (past the end of the list) shows the locked box and nothing else. The menu hands chapters
// from row to row as the list scrolls, so a row keeps its pictures while its names stay the same.
//
// Make it with runtime::memory::create<ChapterMenuItem>(). Its parts are stage children right after it.
class ChapterMenuItem : public core::display::Sprite {
public:
    static constexpr std::string_view BOX_IMAGES[] = {"gui/chaptermenu/chapter-box01",
                                                      "gui/chaptermenu/chapter-box02"};
    static constexpr std::string_view BOX_LOCKED_IMAGE = "gui/chaptermenu/chapter-box-locked";
    static constexpr std::string_view NO_CHAPTER_ICON = "empty";
    // The mode whose icon a locked chapter shows.
    static constexpr std::string_view LOCKED_MODE = "locked";
    static constexpr std::string_view LOCKED_TITLE = "???";
    static constexpr std::string_view NEW_SCORE = "New!";
    static constexpr std::string_view BEST_SCORE = "Best Score: ";
    static constexpr std::string_view TITLE_COLOR = "0xe6ee4a";
    static constexpr std::string_view SCORE_COLOR = "0xf2f2f2";

    // What a row shows for a chapter, or for none.
    static std::string boxImageFor(const story::ChapterDef* chapter);
    // Empty for no icon.
    static std::string modeIconFor(const story::ChapterDef* chapter);
    static std::string titleFor(const story::ChapterDef* chapter);
    static std::string scoreFor(const story::ChapterDef* chapter);

    const std::shared_ptr<story::ChapterDef>& chapterDef() const { return _chapterDef; }
    // Binds the row to a chapter or to none. The pictures change only when their names do.
    void setChapterDef(std::shared_ptr<story::ChapterDef> chapterDef);

    // The row and every part, also the parts made later.
    void setAlpha(double alpha) override;
    void shutdown() override;

    // The box, the mode icon, the title and the score, directly after the row in this order.
    void addedToStageHandler(Event* event = nullptr) override;
    void removedFromStageHandler(Event* event = nullptr) override;
    // The texts are made anew at every size: their font follows the row's height.
    void resizeChildren() override;
    void repositionChildren() override;

    const core::display::ImagePtr& boxImage() const { return _boxImage; }
    // Null while the row shows no icon.
    const core::display::ImagePtr& modeIcon() const { return _modeIcon; }
    // Null before the first layout.
    const core::display::TextPtr& titleText() const { return _titleText; }
    const core::display::TextPtr& scoreText() const { return _scoreText; }

protected:
    friend class runtime::memory::Construction;

    ChapterMenuItem();
    void initialize() override;

private:
    void setModeIconName(const std::string& name);
    bool isLaidOut() const;
    void layOutModeIcon();
    static void setTextIfChanged(const core::display::TextPtr& text, const std::string& value);
    core::display::TextPtr newText(std::string_view color) const;
    void stageParts();
    std::vector<core::display::SpritePtr> parts() const;

    std::shared_ptr<story::ChapterDef> _chapterDef;
    core::display::ImagePtr _boxImage;
    core::display::ImagePtr _modeIcon;
    core::display::TextPtr _titleText;
    core::display::TextPtr _scoreText;
};

using ChapterMenuItemPtr = std::shared_ptr<ChapterMenuItem>;

} // namespace views
