#pragma once

#include "core/display/Image.hpp"
#include "core/display/Sprite.hpp"
#include "core/display/Text.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace core::display {

// The base of the loading screen. While it is on the stage the application runs at the screen's
// frame rate and every frame starts queued loads for at most one frame period (10 in flight at most),
// so loading gets the time while the dots still move. It shows a logo, an empty label at the top and
// a row of up to five dots at the bottom, and sends "complete" on every frame once nothing has been
// loading for 100 ms and its minimum display time has passed.
//
// Make it with runtime::memory::create<T>(imageName). A subclass answers the hooks with constants:
// the minimum time and the text style are read while the screen is being constructed.
class LoadingView : public Sprite {
public:
    static constexpr int MAX_LOADS_IN_FLIGHT = 10;
    static constexpr int MAX_DOTS = 5;
    // How long after the last frame that found anything loading completion waits.
    static constexpr int SETTLE_MS = 100;

    // Frames per second while the screen is shown, and the loading budget per frame.
    virtual int stageLoadingFrameRate() const { return 10; }
    virtual int minDisplayTimeMs() const { return 150; }

    // The logo, the label and the counter are shut down, then the base shutdown.
    void shutdown() override;

    // Each setter shuts down the view it replaces; a new one goes on the stage when the screen is on it.
    virtual void setImage(ImagePtr image);
    virtual void setLabel(TextPtr label);
    virtual void setCount(TextPtr count);
    const ImagePtr& image() const { return _image; }
    const TextPtr& label() const { return _label; }
    const TextPtr& count() const { return _count; }

    // Remembers the application's frame rate and runs at the screen's; puts the parts on the stage
    // (label, counter, logo after the screen).
    void addedToStageHandler(Event* event = nullptr) override;
    // Takes the parts off the stage and restores the remembered frame rate.
    void removedFromStageHandler(Event* event = nullptr) override;
    // One loading step, the dots, and "complete" when the time has come. The owner calls it every
    // frame while the screen is shown.
    void enterFrameHandler(Event* event = nullptr) override;

    // The logo is a square of the largest power of two not above 0.7 of the width; the label and the
    // counter are half the width and a twelfth of the height each.
    void resizeChildren() override;
    // The logo centred, the label centred at the top edge, the counter centred at the bottom edge.
    void repositionChildren() override;

    // The earliest time on the clock since start at which completion can come.
    double earliestStopTime() const { return _earliestStopTime; }
    int startingCount() const { return _startingCount; }
    // NaN until the screen has reached the stage.
    double savedStageFrameRate() const { return _savedStageFrameRate; }

    // The side of the logo for a screen width.
    static int logoSide(double width);
    // The counter's dots for a loading count and the count at construction.
    static std::string dots(int loadingCount, int startingCount);

protected:
    friend class runtime::memory::Construction;

    explicit LoadingView(std::optional<std::string> imageName = std::nullopt);

    // The display base, then the earliest stop time, the starting count, the logo (when a name was
    // given), the label and the counter.
    void initialize() override;

    // The style of both texts (";align:center" is added to it).
    virtual std::string createTextStyle() const;

private:
    // Shuts the part in the slot down and puts the new one in its place (on the stage when the screen is).
    template <class View>
    void replacePart(std::shared_ptr<View>& slot, std::shared_ptr<View> part);
    void insertPart(const runtime::display::DisplayObjectPtr& part);
    void layOutAgain();

    std::optional<std::string> _imageName;
    double _earliestStopTime = 0;
    int _startingCount = 0;
    double _savedStageFrameRate = NaN;
    ImagePtr _image;
    TextPtr _label;
    TextPtr _count;
};

using LoadingViewPtr = std::shared_ptr<LoadingView>;

} // namespace core::display
