/*
 * Keeps an ordered list of named marks, each a picture with a meter and at most one decoration,
 * and slides them along the bar by their meters' fractions. The list order is also the stacking
 * order, so adding a mark changes the list and the display together and then lays the bar out
 * again. The bar shuts down the views it was given but only lets go of the meters.
 */
#include "gamegui/MarksProgressBar.hpp"

#include "gamegui/RiderPosition.hpp"

#include <algorithm>

namespace gamegui {

using core::display::SpritePtr;

std::shared_ptr<MarksProgressBar> MarksProgressBar::forProtagonist(const std::string& protagonist,
                                                                   core::gui::MeterPtr meter) {
    auto bar = runtime::memory::create<MarksProgressBar>();
    bar->addMark(std::string(PROTAGONIST), barImage(std::string(MARK_FOLDER) + protagonist),
                 std::move(meter));
    return bar;
}

void MarksProgressBar::addMark(const std::string& name, SpritePtr image, core::gui::MeterPtr meter) {
    if (!image) {
        return;
    }
    if (NamedMark* earlier = find(name)) {
        // Has to precede the erase: the pointer leads into the vector, and afterwards that slot
        // holds the next mark or none.
        shutdownMark(earlier->second);
        _marks.erase(_marks.begin() + (earlier - _marks.data()));
    }
    // Directly below the foreground is above every other rider, which matches the mark's place at
    // the end of the list; a mark added again under its old name therefore moves to the top. The
    // insertion comes first because the next line moves the image away.
    insertBelowForeground(image);
    _marks.emplace_back(name, Mark{std::move(image), std::move(meter), nullptr});
    layOutAgain();
}

void MarksProgressBar::addMarkDecoration(std::string_view markName, std::string_view key, SpritePtr view) {
    NamedMark* named = find(markName);
    // The view already in place is kept; going on would shut it down before adding it again.
    if (named != nullptr && view && view == named->second.decoration) {
        return;
    }
    // Removal resets the decoration but leaves the list alone, so the pointer found above stays
    // valid. With no new view, this is all that happens.
    removeMarkDecoration(markName, key);
    if (named == nullptr || !view) {
        return;
    }
    Mark& mark = named->second;
    mark.decoration = std::move(view);
    insertAbove(*mark.image, mark.decoration);
    layOutAgain();
}

// The key plays no part: a mark holds one decoration, and whatever key is given takes that one
// off.
void MarksProgressBar::removeMarkDecoration(std::string_view markName, std::string_view) {
    if (NamedMark* named = find(markName)) {
        shutdownPart(named->second.decoration);
    }
}

void MarksProgressBar::shutdownMarks() {
    for (auto& [name, mark] : _marks) {
        shutdownMark(mark);
    }
    _marks.clear();
}

void MarksProgressBar::shutdownMark(Mark& mark) {
    shutdownPart(mark.decoration);
    shutdownPart(mark.image);
    mark.meter.reset();
}

void MarksProgressBar::shutdown() {
    shutdownMarks();
    LayeredProgressBar::shutdown();
}

const MarksProgressBar::Mark* MarksProgressBar::mark(std::string_view name) const {
    const auto found = std::find_if(_marks.begin(), _marks.end(),
                                    [&](const NamedMark& named) { return named.first == name; });
    return found == _marks.end() ? nullptr : &found->second;
}

// The pointer leads into the vector, so it must not be used after a mark is added or erased.
MarksProgressBar::NamedMark* MarksProgressBar::find(std::string_view name) {
    const auto found = std::find_if(_marks.begin(), _marks.end(),
                                    [&](const NamedMark& named) { return named.first == name; });
    return found == _marks.end() ? nullptr : &*found;
}

std::vector<SpritePtr> MarksProgressBar::riders() const {
    std::vector<SpritePtr> run;
    for (const auto& [name, mark] : _marks) {
        // The image is not checked, here or in the layout, because addMark refuses an empty one
        // and shutdownMarks clears the list once the images are gone.
        run.push_back(mark.image);
        if (mark.decoration) {
            run.push_back(mark.decoration);
        }
    }
    return run;
}

void MarksProgressBar::resizeRiders() {
    for (auto& [name, mark] : _marks) {
        const Point size = mark.image->getPreferredSizeBounded(staticWidth(), staticHeight());
        mark.image->resize(size.x, size.y);
        if (mark.decoration) {
            // Bounded by half of the image's new size, so the image has to be resized first.
            const Point decorationSize = mark.decoration->getPreferredSizeBounded(
                mark.image->staticWidth() / 2, mark.image->staticHeight() / 2);
            mark.decoration->resize(decorationSize.x, decorationSize.y);
        }
    }
}

void MarksProgressBar::placeRiders() {
    for (auto& [name, mark] : _marks) {
        const double width = mark.image->staticWidth();
        const double height = mark.image->staticHeight();
        // The free width is shared out by the fraction: in a bar 300 wide, an image of 60 at
        // fraction 0.5 starts 120 from the left edge, and at 1 it ends flush with the right edge.
        const double imageX = x() + (staticWidth() - width) * RiderPosition::fraction(mark.meter.get());
        // Marks stand on the bar's bottom edge: an image 40 high in a bar of 50 starts 10 below
        // the top.
        const double imageY = y() + staticHeight() - height;
        mark.image->reposition(imageX, imageY);
        if (mark.decoration) {
            mark.decoration->reposition(imageX + width / 2, imageY);
        }
    }
}

} // namespace gamegui
