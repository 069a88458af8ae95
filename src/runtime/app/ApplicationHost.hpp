#pragma once

#include "runtime/app/LaunchOptions.hpp"
#include "runtime/app/Script.hpp"
#include "runtime/app/StageInput.hpp"
#include "runtime/display/Stage.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace runtime::time {
class ManualClock;
}

namespace runtime::render {
class OffscreenRenderer;
class WindowRenderer;
} // namespace runtime::render

namespace runtime::app {

// Owns the stage and where it is shown (a window, or the offscreen target when headless) and runs the
// frames. Each frame: the clock moves (fixed step only), window input and the script's commands become
// stage events, "enterFrame" goes to every listening display object, the frame callbacks run, the stage
// is drawn, the script's screenshots are written and deferred releases are dropped. Frames come at the
// stage's frame rate, except headless fixed-step runs, which go as fast as they can.
class ApplicationHost {
public:
    explicit ApplicationHost(LaunchOptions options);
    ~ApplicationHost();
    ApplicationHost(const ApplicationHost&) = delete;
    ApplicationHost& operator=(const ApplicationHost&) = delete;

    // The running host (the one most recently started), or null.
    static ApplicationHost* current();

    // Opens the window (not when headless); false with the reason when it can't.
    bool start(std::string& error);

    display::Stage& stage() { return *_stage; }
    const display::StagePtr& sharedStage() const { return _stage; }
    StageInput& input() { return _input; }
    const LaunchOptions& options() const { return _options; }
    void setScript(Script script);

    // Runs frames until an exit is requested, the frame limit is reached or the script quits; then
    // writes the --screenshot picture. Answers the exit status.
    int run();
    // One frame, as run() does it.
    void runFrame();
    std::int64_t frameCount() const { return _frame; }

    // Ends the run after the current frame.
    void requestExit(int status = 0);
    bool exitRequested() const { return _exitRequested; }

    // Writes a PNG of the stage as it is now (drawn offscreen); none on success, else the reason.
    std::optional<std::string> writeScreenshot(const std::string& path);
    // The offscreen picture of the last frame (headless runs) or of the last screenshot; may be null.
    render::OffscreenRenderer* offscreen() { return _offscreen.get(); }

private:
    void pumpWindowEvents();
    void handleWindowEvent(const SDL_Event& event);
    void runScriptInput();
    void runScriptOutput();
    void setActive(bool active);
    // "exiting", cancelable: the run ends unless a listener keeps it going (and ends it itself later).
    void offerExit();
    void pressKey(std::uint32_t keyCode, std::uint32_t charCode);
    void waitForNextFrame();
    double pacingMilliseconds() const;

    LaunchOptions _options;
    display::StagePtr _stage;
    StageInput _input;
    Script _script;
    std::size_t _nextCommand = 0;
    std::shared_ptr<time::ManualClock> _manualClock;
    std::unique_ptr<render::OffscreenRenderer> _offscreen;
    std::unique_ptr<render::WindowRenderer> _window;
    SDL_Window* _sdlWindow = nullptr;
    bool _sdlStarted = false;
    bool _active = true;
    bool _exitRequested = false;
    int _exitStatus = 0;
    int _failures = 0;
    std::int64_t _frame = 0;
    double _nextFrameAt = -1;
};

} // namespace runtime::app
