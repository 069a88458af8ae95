#pragma once

#include "core/display/Image.hpp"
#include "core/gui/Meter.hpp"

#include <memory>
#include <string>
#include <vector>

namespace core::gui {

// A meter shown as a row (in a wide box) or a column (in a tall one) of repeated marks, one per whole
// unit below the maximum, the first int(smoothed reading) of them shown. Mark 0 sits at the right end
// (or the bottom) and the others step away from it, spaced for spaceForNumHashes marks. The marks are
// stage children right after the meter, laid out in stage coordinates.
//
// Make it with runtime::memory::create<MeterHashMarks>(imageName, reading, min, max, smoothRate).
class MeterHashMarks : public Meter {
public:
    // The most marks a meter makes: one per pixel along the longest side a stage can have. Further
    // marks would stand where others stand already, so a larger maximum makes no more of them.
    static constexpr int MAX_HASHES = 16384;

    void shutdown() override;
    // The display base's behaviour, then the marks are shown again.
    void setVisible(bool visible) override;

    // How many marks the spacing is worked out for; a new value places the marks again.
    int spaceForNumHashes() const { return _spaceForNumHashes; }
    virtual void setSpaceForNumHashes(int space);

    void addedToStageHandler(Event* event = nullptr) override;
    void removedFromStageHandler(Event* event = nullptr) override;
    // The meter's tick, then the shown count follows the smoothed reading.
    void enterFrameHandler(Event* event = nullptr) override;
    // Every mark at the preferred size of the first within the box.
    void resizeChildren() override;
    void repositionChildren() override;

    const std::string& imageName() const { return _imageName; }
    const std::vector<display::ImagePtr>& hashes() const { return _hashes; }
    // int(smoothed reading) after the last tick; -1 before the first.
    int numVisibleHashes() const { return _numVisibleHashes; }

protected:
    friend class runtime::memory::Construction;

    explicit MeterHashMarks(std::string imageName, double reading = NaN, double min = NaN, double max = NaN,
                            double smoothRate = NaN);
    // The meter, then the spacing, the image name and the marks.
    void initialize() override;

    // One mark, an image of the name fitted to its box, for each whole number from 0 below the
    // maximum, at most MAX_HASHES; none without a finite maximum.
    virtual void createHashes();
    virtual void shutdownHashes();
    // Runs whenever the shown count changes and after every visibility setting: mark i shows exactly
    // when i is below the shown count. An override may show and tint the marks by another rule.
    virtual void showHideHashes();
    virtual void updateHashes();

private:
    std::string _imageName;
    std::vector<display::ImagePtr> _hashes;
    int _spaceForNumHashes = 0;
    int _numVisibleHashes = -1;
};

using MeterHashMarksPtr = std::shared_ptr<MeterHashMarks>;

} // namespace core::gui
