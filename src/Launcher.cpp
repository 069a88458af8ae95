#include "Launcher.hpp"

#include "Main.hpp"
#include "core/resource/ResourcePlatform.hpp"
#include "modules/adverts/TapJoy.hpp"
#include "runtime/app/ApplicationHost.hpp"
#include "runtime/app/FrameTicker.hpp"
#include "runtime/audio/AudioDevice.hpp"
#include "runtime/platform/Directories.hpp"
#include "runtime/random/Random.hpp"
#include "runtime/time/Timeouts.hpp"
#include "runtime/tween/TweenSystem.hpp"
#include "state/HFTreatsState.hpp"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

using runtime::app::FrameTicker;

// The runtime's systems that run on the frame: completed file reads and decodes, sound end notices,
// one-shot timeouts, then the tweens. Removed again when the run ends.
class FrameSystems {
public:
    FrameSystems() {
        _tokens.push_back(FrameTicker::addFrameCallback(
            [] { core::resource::ResourcePlatform::current()->deliverEvents(); }));
        _tokens.push_back(
            FrameTicker::addFrameCallback([] { runtime::audio::AudioDevice::current().pollEvents(); }));
        _tokens.push_back(FrameTicker::addFrameCallback([] { runtime::time::Timeouts::tick(); }));
        _tokens.push_back(FrameTicker::addFrameCallback([] { runtime::tween::TweenSystem::tick(); }));
    }
    ~FrameSystems() {
        for (const FrameTicker::Token token : _tokens) {
            FrameTicker::removeFrameCallback(token);
        }
    }
    FrameSystems(const FrameSystems&) = delete;
    FrameSystems& operator=(const FrameSystems&) = delete;

private:
    std::vector<FrameTicker::Token> _tokens;
};

// The sound device of the run, and the null device again after it.
class SoundDeviceScope {
public:
    explicit SoundDeviceScope(bool useSoundCard) {
        runtime::audio::AudioDevice::setCurrent(runtime::audio::AudioDevice::open(useSoundCard));
    }
    ~SoundDeviceScope() { runtime::audio::AudioDevice::setCurrent(nullptr); }
    SoundDeviceScope(const SoundDeviceScope&) = delete;
    SoundDeviceScope& operator=(const SoundDeviceScope&) = delete;
};

} // namespace

Launcher::Launcher(runtime::app::LaunchOptions options, runtime::app::Script script)
    : _options(std::move(options))
    , _script(std::move(script)) {}

int Launcher::run() {
    runtime::app::LaunchOptions::setCurrent(_options);
    if (_options.seed) {
        runtime::random::Random::fixSeed(*_options.seed);
    }
    if (_options.saveDir) {
        runtime::platform::Directories::setDataDirectory(*_options.saveDir);
    }

    const SoundDeviceScope sound(!_options.headless);
    runtime::app::ApplicationHost host(_options);
    std::string error;
    if (!host.start(error)) {
        std::fprintf(stderr, "snoutwick: %s\n", error.c_str());
        return CANT_START;
    }
    host.setScript(std::move(_script));
    const FrameSystems frameSystems;

    const auto application = runtime::memory::create<Main>(host.sharedStage());
    const int status = host.run();
    application->quit();

    // The network's state and the treats balance are process-wide; a run in a test process must not
    // leak into the next.
    modules::adverts::TapJoy::reset();
    state::HFTreatsState::discardInstance();
    return status;
}
