#include "Boot.hpp"

#include "BootDocument.hpp"
#include "core/resource/ResourcePlatform.hpp"
#include "core/storage/SaveGame.hpp"
#include "core/utils/VersionUtils.hpp"
#include "modules/adverts/TapJoy.hpp"
#include "runtime/app/ApplicationHost.hpp"
#include "runtime/app/FrameTicker.hpp"
#include "runtime/audio/AudioDevice.hpp"
#include "runtime/platform/Directories.hpp"
#include "runtime/platform/PlatformInfo.hpp"
#include "runtime/platform/SystemIdleMode.hpp"
#include "runtime/random/Random.hpp"
#include "runtime/registry/Registry.hpp"
#include "runtime/time/Clock.hpp"
#include "runtime/time/Timeouts.hpp"
#include "runtime/tween/TweenSystem.hpp"
#include "state/HFTreatsState.hpp"
#include "story/BundlesResource.hpp"

#include <cstdio>
#include <string>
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

// On the desktop the screen stays awake while the game runs; the idle mode found at start comes back
// at the end.
class DeviceAwakeScope {
public:
    DeviceAwakeScope() {
        if (runtime::platform::PlatformInfo::playerType() ==
            runtime::platform::PlatformInfo::PLAYER_TYPE_DESKTOP) {
            _previous = runtime::platform::SystemIdleMode::current();
            runtime::platform::SystemIdleMode::set(runtime::platform::SystemIdleMode::KEEP_AWAKE);
        }
    }
    ~DeviceAwakeScope() {
        if (!_previous.empty()) {
            runtime::platform::SystemIdleMode::set(_previous);
        }
    }
    DeviceAwakeScope(const DeviceAwakeScope&) = delete;
    DeviceAwakeScope& operator=(const DeviceAwakeScope&) = delete;

private:
    std::string _previous;
};

// The reminder that brings a player back: moved to 14 days after every start, so it only fires after
// 14 days without one.
void rescheduleWinback(const core::display::Document& root) {
    const auto notifications = root.localNotifications();
    if (!notifications) {
        return;
    }
    constexpr std::int64_t FOURTEEN_DAYS_MS = 1'209'600'000;
    notifications->cancelNotification("winback");
    notifications->scheduleNotification("winback", "Snoutwick", "It's play time!  Zevuv misses you!",
                                        runtime::time::Clock::current().millisecondsSinceEpoch() +
                                            FOURTEEN_DAYS_MS);
}

} // namespace

Boot::Boot(runtime::app::LaunchOptions options, runtime::app::Script script)
    : _options(std::move(options))
    , _script(std::move(script)) {}

int Boot::run() {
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

    core::storage::SaveGame::initialize(std::string(APPLICATION_ID),
                                        core::utils::VersionUtils::versionNumber());
    const DeviceAwakeScope awake;
    modules::adverts::TapJoy::init(host.sharedStage());
    state::HFTreatsState::instance();
    story::BundlesResource::loadBundles();
    const auto root = runtime::memory::create<BootDocument>(host.sharedStage());
    runtime::registry::Registry::set(std::string(NON_PROTAGONIST_TINT_KEY), NON_PROTAGONIST_TINT);
    rescheduleWinback(*root);

    const int status = host.run();

    root->shutdown();
    core::storage::SaveGame::shutdown();
    // The network's state is process-wide; a run in a test process must not leak into the next.
    modules::adverts::TapJoy::reset();
    state::HFTreatsState::discardInstance();
    return status;
}
