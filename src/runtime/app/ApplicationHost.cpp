/*
 * Runs the application: opens a window or an offscreen renderer, then repeats frames until an exit
 * is requested or the frame limit is reached. Window events and scripted commands feed the same
 * input object and the same key and exit paths, so a script drives the game as a player would.
 * Each frame goes through clock, input, game callbacks, drawing, script output and release, in
 * that order. Exit requests set flags that the loop reads between frames.
 */
#include "runtime/app/ApplicationHost.hpp"

#include "runtime/app/FrameTicker.hpp"
#include "runtime/app/SdlKeyMap.hpp"
#include "runtime/display/EnterFrameBroadcast.hpp"
#include "runtime/errors/Excerpt.hpp"
#include "runtime/errors/UncaughtErrors.hpp"
#include "runtime/events/Keyboard.hpp"
#include "runtime/memory/ReleaseQueue.hpp"
#include "runtime/render/OffscreenRenderer.hpp"
#include "runtime/render/WindowRenderer.hpp"
#include "runtime/time/Clock.hpp"

#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <thread>

namespace runtime::app {

namespace {

// Set by start() and returned by current(); the destructor clears it only if it still points to
// the host being destroyed.
ApplicationHost* running = nullptr;

// A host that falls this far behind its frame times starts counting afresh instead of racing to catch up.
constexpr double MAX_LAG_MS = 250;

double steadyMilliseconds() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

ApplicationHost::ApplicationHost(LaunchOptions options)
    : _options(std::move(options))
    , _stage(std::make_shared<display::Stage>(_options.width, _options.height))
    , _input(*_stage) {
    if (_options.fixedStepMs) {
        // Time since start moves by the fixed step, but stored dates (saves, reminders) stay real.
        _manualClock = std::make_shared<time::ManualClock>(0, time::SystemClock().millisecondsSinceEpoch());
        // This replaces the clock for the whole process, so the destructor has to put the default
        // back.
        time::Clock::setCurrent(_manualClock);
    }
}

ApplicationHost::~ApplicationHost() {
    if (running == this) {
        running = nullptr;
    }
    // The stage's objects go before the window they were shown in, and before the clock goes back.
    _stage->removeChildren();
    // Objects waiting in the queue are released here, while the renderer and the clock still
    // exist.
    memory::ReleaseQueue::drain();
    // The renderer draws into the SDL window, so it goes first.
    _window.reset();
    if (_sdlWindow != nullptr) {
        SDL_DestroyWindow(_sdlWindow);
    }
    if (_sdlStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    if (_manualClock) {
        time::Clock::setCurrent(nullptr);
    }
}

ApplicationHost* ApplicationHost::current() {
    return running;
}

// A failed start returns at once and leaves what it has opened to the destructor, which checks the
// window and the SDL flag separately.
bool ApplicationHost::start(std::string& error) {
    running = this;
    if (_options.headless) {
        // Headless runs never start SDL, so they need no display and receive no window events.
        _offscreen = std::make_unique<render::OffscreenRenderer>();
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("can't start the display: ") + SDL_GetError();
        return false;
    }
    _sdlStarted = true;
    _sdlWindow = SDL_CreateWindow("Snoutwick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _options.width,
                                  _options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (_sdlWindow == nullptr) {
        error = std::string("can't open a window: ") + SDL_GetError();
        return false;
    }
    // On failure the renderer puts its reason in error, which is then wrapped in a longer message.
    _window = render::WindowRenderer::create(_sdlWindow, error);
    if (!_window) {
        error = "can't draw in the window: " + error;
        return false;
    }
    return true;
}

void ApplicationHost::setScript(Script script) {
    _script = std::move(script);
    _nextCommand = 0;
}

int ApplicationHost::run() {
    while (!_exitRequested) {
        runFrame();
        // Tested before the wait, so the last frame ends the run without a pause.
        if (_options.frames && _frame >= *_options.frames) {
            break;
        }
        if (!_exitRequested) {
            waitForNextFrame();
        }
    }
    if (_options.screenshotPath) {
        if (const auto failure = writeScreenshot(*_options.screenshotPath)) {
            std::fprintf(stderr, "snoutwick: can't write screenshot %s: %s\n",
                         _options.screenshotPath->c_str(), failure->c_str());
            ++_failures;
        }
    }
    // Failures turn a status of 0 into 1, but a status the game chose is kept: two failed
    // screenshots with status 3 still give 3.
    return _failures > 0 && _exitStatus == 0 ? 1 : _exitStatus;
}

void ApplicationHost::runFrame() {
    using errors::UncaughtErrors;
    ++_frame;
    if (_manualClock) {
        // The step is present whenever the manual clock is, since the constructor makes the clock
        // only with a step. Advancing it first gives all the work of this frame the same time.
        _manualClock->advance(*_options.fixedStepMs);
    }
    // Each dispatch into the game catches what its callbacks throw; these guards catch what is thrown
    // on the way there (hit tests, drawing hooks, destructors), so one failing step never ends the run.
    UncaughtErrors::guard("the window's input", {}, [this] { pumpWindowEvents(); });
    UncaughtErrors::guard("the script's input", {}, [this] { runScriptInput(); });
    UncaughtErrors::guard("the frame event", {}, [] { display::EnterFrameBroadcast::dispatch(); });
    UncaughtErrors::guard("the frame callbacks", {}, [] { FrameTicker::tick(); });
    UncaughtErrors::guard("drawing the frame", {}, [this] {
        if (_window) {
            _window->render(*_stage);
        } else if (_offscreen) {
            _offscreen->render(*_stage);
        }
    });
    // Runs after drawing, so a scripted screenshot shows the frame it names, including that
    // frame's input.
    UncaughtErrors::guard("the script's output", {}, [this] { runScriptOutput(); });
    UncaughtErrors::guard("releasing objects", {}, [] { memory::ReleaseQueue::drain(); });
}

// Nothing stops at once: the current frame is finished first, and if there are several requests
// the last status counts.
void ApplicationHost::requestExit(int status) {
    _exitRequested = true;
    _exitStatus = status;
}

// Returns the reason for a failure, or nothing when the picture was written.
std::optional<std::string> ApplicationHost::writeScreenshot(const std::string& path) {
    if (!_offscreen) {
        _offscreen = std::make_unique<render::OffscreenRenderer>();
    }
    // Headless runs already drew this frame; a window's frame is drawn again offscreen.
    if (_window || _offscreen->frame().width() != _stage->stageWidth() ||
        _offscreen->frame().height() != _stage->stageHeight()) {
        // A headless run gets here too when the stage was resized after the last drawing, so the
        // picture has the current size.
        _offscreen->render(*_stage);
    }
    return _offscreen->writePng(path);
}

// Relies on commands sorted by frame, because both script passes stop at the first later one. With
// frames 3, 5, 5, 9 at frame 5, the index moves from 0 to 1 and the commands at 1 and 2 are
// played.
void ApplicationHost::runScriptInput() {
    const auto& commands = _script.commands();
    // Skip commands of frames already past (a script set after the run began).
    while (_nextCommand < commands.size() && commands[_nextCommand].frame < _frame) {
        ++_nextCommand;
    }
    // Uses its own index, because runScriptOutput() must go through the same commands again; that
    // pass is the one that moves _nextCommand beyond this frame.
    for (std::size_t i = _nextCommand; i < commands.size() && commands[i].frame == _frame; ++i) {
        const Script::Command& command = commands[i];
        switch (command.kind) {
        case Script::Command::Kind::PointerDown:
            _input.pointerDown(command.x, command.y);
            break;
        case Script::Command::Kind::PointerUp:
            _input.pointerUp(command.x, command.y);
            break;
        case Script::Command::Kind::PointerMove:
            _input.pointerMove(command.x, command.y);
            break;
        case Script::Command::Kind::KeyDown:
            pressKey(command.keyCode, 0);
            break;
        case Script::Command::Kind::KeyUp:
            _input.keyUp(command.keyCode);
            break;
        case Script::Command::Kind::Screenshot:
        case Script::Command::Kind::Quit:
            break; // after the frame is drawn
        }
    }
}

void ApplicationHost::runScriptOutput() {
    const auto& commands = _script.commands();
    for (; _nextCommand < commands.size() && commands[_nextCommand].frame == _frame; ++_nextCommand) {
        const Script::Command& command = commands[_nextCommand];
        if (command.kind == Script::Command::Kind::Screenshot) {
            if (const auto failure = writeScreenshot(command.path)) {
                std::fprintf(stderr, "snoutwick: script line %d: can't write screenshot %s: %s\n",
                             command.line, errors::Excerpt::quoted(command.path).c_str(),
                             errors::Excerpt::escaped(*failure, 200).c_str());
                ++_failures;
            }
        } else if (command.kind == Script::Command::Kind::Quit) {
            // Passes the present status on, so quitting by script does not erase one set earlier.
            requestExit(_exitStatus);
        }
    }
}

void ApplicationHost::pressKey(std::uint32_t keyCode, std::uint32_t charCode) {
    const bool proceed = _input.keyDown(keyCode, charCode);
    // The device's back key leaves the application unless a listener keeps it.
    if (proceed && keyCode == events::Keyboard::BACK) {
        offerExit();
    }
}

// Shared by the back key and the window's close button. The exit goes ahead only if the dispatch
// returns true, so a listener can refuse it.
void ApplicationHost::offerExit() {
    events::Event exiting(events::Event::EXITING, false, true);
    if (_stage->dispatchEvent(exiting)) {
        requestExit(_exitStatus);
    }
}

void ApplicationHost::setActive(bool active) {
    // A repeated focus report sends no second event. The flag is also changed before the dispatch,
    // so a listener asking for the same state again returns here.
    if (active == _active) {
        return;
    }
    _active = active;
    events::Event event(active ? events::Event::ACTIVATE : events::Event::DEACTIVATE);
    _stage->dispatchEvent(event);
}

void ApplicationHost::pumpWindowEvents() {
    if (!_sdlStarted) {
        return;
    }
    SDL_Event event;
    // Empties the queue each frame, so several events that arrived since the last one are handled
    // together, in order.
    while (SDL_PollEvent(&event) != 0) {
        handleWindowEvent(event);
    }
}

void ApplicationHost::handleWindowEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        offerExit();
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            // The stage takes the new size before the event goes out, so listeners lay out with
            // current values. SDL gives this size and the mouse positions in window coordinates,
            // not high-DPI pixels, so the two agree.
            _stage->setStageSize(event.window.data1, event.window.data2);
            events::Event resize(events::Event::RESIZE);
            _stage->dispatchEvent(resize);
            break;
        }
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            setActive(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            setActive(false);
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEMOTION:
        _input.pointerMove(event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
            _input.pointerDown(event.button.x, event.button.y);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) {
            _input.pointerUp(event.button.x, event.button.y);
        }
        break;
    case SDL_KEYDOWN:
        // Keys the map has no entry for are dropped.
        if (const auto key = SdlKeyMap::map(event.key.keysym)) {
            pressKey(key->keyCode, key->charCode);
        }
        break;
    case SDL_KEYUP:
        if (const auto key = SdlKeyMap::map(event.key.keysym)) {
            _input.keyUp(key->keyCode, key->charCode);
        }
        break;
    default:
        break;
    }
}

double ApplicationHost::pacingMilliseconds() const {
    // With a fixed step the clock is the game's alone; frames are still paced in real time.
    return _manualClock ? steadyMilliseconds() : time::Clock::current().millisecondsSinceStart();
}

void ApplicationHost::waitForNextFrame() {
    // With simulated time and no window there is nothing to keep pace with, so frames follow each
    // other as fast as they can. A headless run on the real clock still waits.
    if (_options.headless && _manualClock) {
        return;
    }
    const double period = 1000.0 / _stage->frameRate();
    const double now = pacingMilliseconds();
    // A negative value means no frame has been timed yet. At 60 frames a second, a host 100 ms
    // late skips the sleep until it has caught up, while one 300 ms late restarts its schedule
    // from now.
    if (_nextFrameAt < 0 || now - _nextFrameAt > MAX_LAG_MS) {
        _nextFrameAt = now;
    }
    // Added to the planned time, not to now, so small delays don't add up. With a 20 ms period, a
    // frame planned for 1000 and reached at 1004 waits 16 ms, until 1020.
    _nextFrameAt += period;
    const double wait = _nextFrameAt - now;
    if (wait > 0) {
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(wait));
    }
}

} // namespace runtime::app
