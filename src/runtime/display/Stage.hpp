#pragma once

#include "runtime/display/DisplayObjectContainer.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace runtime::display {

// The root of the display list: its size is the window's (or the offscreen target's), and it holds
// the settings of the display as plain values. The application host sends it "resize", "activate",
// "deactivate" and "exiting" and routes pointer and key events through it.
class Stage : public DisplayObjectContainer {
public:
    static constexpr std::string_view SCALE_SHOW_ALL = "showAll";
    static constexpr std::string_view SCALE_NO_SCALE = "noScale";
    static constexpr std::string_view SCALE_EXACT_FIT = "exactFit";
    static constexpr std::string_view SCALE_NO_BORDER = "noBorder";
    static constexpr std::string_view ALIGN_TOP_LEFT = "TL";
    static constexpr std::string_view QUALITY_LOW = "low";
    static constexpr std::string_view QUALITY_MEDIUM = "medium";
    static constexpr std::string_view QUALITY_HIGH = "high";
    static constexpr std::string_view QUALITY_BEST = "best";
    static constexpr double DEFAULT_FRAME_RATE = 60;

    Stage(int width = 0, int height = 0);

    int stageWidth() const { return _stageWidth; }
    int stageHeight() const { return _stageHeight; }
    // Set by the host when the window changes; it then sends "resize".
    void setStageSize(int width, int height);

    // Frames per second that the host runs at; read every frame, so a change takes effect at once.
    double frameRate() const { return _frameRate; }
    // Values that are not a positive number are ignored; the rate is kept between 0.01 and 1000.
    void setFrameRate(double framesPerSecond);

    // The object that receives key events (the stage itself when none has the focus).
    std::shared_ptr<DisplayObject> focus() const { return _focus.lock(); }
    void setFocus(DisplayObject* object);

    const std::string& scaleMode() const { return _scaleMode; }
    void setScaleMode(std::string_view mode) { _scaleMode = mode; }
    const std::string& align() const { return _align; }
    void setAlign(std::string_view align) { _align = align; }
    const std::string& quality() const { return _quality; }
    void setQuality(std::string_view quality) { _quality = quality; }

private:
    int _stageWidth;
    int _stageHeight;
    double _frameRate = DEFAULT_FRAME_RATE;
    std::weak_ptr<DisplayObject> _focus;
    std::string _scaleMode{SCALE_SHOW_ALL};
    std::string _align;
    std::string _quality{QUALITY_HIGH};
};

using StagePtr = std::shared_ptr<Stage>;

} // namespace runtime::display
