/*
 * Plays one scene without a window by stepping a manual clock and every runtime service by hand,
 * so scene time does not depend on how long the work takes. run() installs the clock, registers
 * the content, resolves the scene, builds stage and player, and then alternates between playing to
 * a time and writing a picture. The clock, timeouts, tweens and release queue are process-wide, so
 * run() shuts them down after playing. The exit status comes from the constants in the header.
 */
#include "ScenePreview.hpp"

#include "BuiltInContent.hpp"
#include "DocumentFile.hpp"
#include "core/cutscene/Cutscene.hpp"
#include "core/cutscene/CutsceneResource.hpp"
#include "core/cutscene/views/HFCutscene.hpp"
#include "core/resource/ByteArray.hpp"
#include "core/resource/Resource.hpp"
#include "core/resource/ResourceClass.hpp"
#include "core/resource/ResourcePlatform.hpp"
#include "runtime/app/StageInput.hpp"
#include "runtime/audio/AudioDevice.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/memory/ReleaseQueue.hpp"
#include "runtime/random/Random.hpp"
#include "runtime/render/OffscreenRenderer.hpp"
#include "runtime/time/Clock.hpp"
#include "runtime/time/Timeouts.hpp"
#include "runtime/tween/TweenSystem.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace scenetools {

using core::cutscene::Cutscene;

// Defined here so that the header needs none of the runtime's includes. The stage and input stay
// null until run() has resolved the scene, so frame() and writePicture() must not be called
// earlier.
struct ScenePreview::Runtime {
    std::shared_ptr<runtime::time::ManualClock> clock = std::make_shared<runtime::time::ManualClock>();
    runtime::display::StagePtr stage;
    std::unique_ptr<runtime::app::StageInput> input;
    runtime::render::OffscreenRenderer renderer;
};

ScenePreview::ScenePreview(PreviewOptions options)
    : _options(std::move(options))
    , _runtime(std::make_shared<Runtime>()) {}

std::optional<std::string> ScenePreview::sceneToPlay(std::string& error) const {
    std::error_code status;
    // An existing path wins over a registered scene of the same name. The error_code overload
    // keeps a failing lookup from throwing; it then counts as no file.
    if (!std::filesystem::exists(_options.scene, status)) {
        if (core::cutscene::CutsceneResource::isRegisteredCutscene(_options.scene)) {
            return _options.scene;
        }
        error = "no scene is registered as \"" + _options.scene + "\" and no such file exists";
        return std::nullopt;
    }
    std::string reason;
    const std::optional<std::string> text = DocumentFile::read(_options.scene, reason);
    const std::optional<nlohmann::ordered_json> document =
        text ? DocumentFile::parse(*text, reason) : std::nullopt;
    // The document is parsed only to report bad input early; what gets registered below is the raw
    // text. When reading failed, reason still holds the reader's message because parse was not
    // called.
    if (!document || !document->is_object()) {
        error = _options.scene + ": " + (document ? "the document is not an object" : reason);
        return std::nullopt;
    }
    const std::string name = BuiltInContent::documentName(_options.scene);
    core::cutscene::CutsceneResource::register_(
        name,
        core::resource::ResourceClass(
            "file " + _options.scene,
            [bytes = *text] {
                const auto* begin = reinterpret_cast<const std::byte*>(bytes.data());
                return core::resource::ResourceObject(
                    std::make_shared<const core::resource::ByteArray>(begin, begin + bytes.size()));
            }),
        std::string(core::resource::Resource::NO_OVERRIDE_URL));
    return name;
}

// The order matters: the clock moves first so that the events, timeouts, tweens and player that
// follow work at the new time. A frame of 0 ms runs the same steps without moving it.
void ScenePreview::frame(Cutscene& player, double ms) {
    _runtime->clock->advance(ms);
    core::resource::ResourcePlatform::current()->deliverEvents();
    runtime::audio::AudioDevice::current().pollEvents();
    runtime::time::Timeouts::tick();
    runtime::tween::TweenSystem::tick();
    player.enterFrameHandler();
    // Asked after the player's own frame, so a caption that finished typing in this frame can be
    // tapped on in the same frame.
    const bool typing =
        std::any_of(player.elements().begin(), player.elements().end(),
                    [](const Cutscene::ElementEntry& entry) { return entry.element->isAnimating(); });
    if (player.isPauseCause(Cutscene::PAUSE_CLICK) && !typing) {
        const double x = _options.width / 2.0;
        const double y = _options.height / 2.0;
        // Down and up at the same point, the middle of the stage, make one tap.
        _runtime->input->pointerDown(x, y);
        _runtime->input->pointerUp(x, y);
    }
    runtime::memory::ReleaseQueue::drain();
}

void ScenePreview::playTo(Cutscene& player, double& elapsed, double until) {
    while (elapsed < until) {
        // To go from 0 to 40 ms the steps are about 16.67, 16.67 and 6.67, so the picture falls on
        // 40 and not on the next full frame at 50.
        const double step = std::min(FRAME_MS, until - elapsed);
        elapsed += step;
        frame(player, step);
    }
}

int ScenePreview::writePicture(const std::string& label) {
    _runtime->renderer.render(*_runtime->stage);
    const std::string path = _options.outputPrefix + "-" + label + ".png";
    if (const std::optional<std::string> failure = _runtime->renderer.writePng(path)) {
        std::fprintf(stderr, "scene_preview: cannot write %s: %s\n", path.c_str(), failure->c_str());
        return CANT_WRITE;
    }
    return OK;
}

int ScenePreview::run() {
    // The seed is fixed before content is registered or the player is built, so random draws made
    // from there on can repeat between runs.
    if (_options.seed) {
        runtime::random::Random::fixSeed(*_options.seed);
    }
    runtime::time::Clock::setCurrent(_runtime->clock);
    BuiltInContent::registerAll();
    std::string error;
    const std::optional<std::string> name = sceneToPlay(error);
    if (!name) {
        std::fprintf(stderr, "scene_preview: %s\n", error.c_str());
        return BAD_INPUT;
    }
    // registerAll() has already waited for the built-in content; this second wait covers a
    // document file registered since.
    BuiltInContent::finishLoading();

    _runtime->stage = std::make_shared<runtime::display::Stage>(_options.width, _options.height);
    _runtime->input = std::make_unique<runtime::app::StageInput>(*_runtime->stage);
    // As the player sees it: with the dialogue layer, but without counting the scene as seen.
    const auto player = core::cutscene::views::HFCutscene::browsingClass()(*name);
    _runtime->stage->addChild(player);
    player->resize(_options.width, _options.height);
    player->reposition(0, 0);

    int status = OK;
    double elapsed = 0;
    // Gives the player one pass before time moves, so even a picture at 0 ms shows a scene that
    // has run its first frame.
    frame(*player, 0);
    // elapsed carries over from one time to the next, which relies on the times being in
    // increasing order.
    for (const std::int64_t time : _options.times) {
        playTo(*player, elapsed, static_cast<double>(time));
        if ((status = writePicture(std::to_string(time))) != OK) {
            break;
        }
    }
    if (status == OK && _options.untilEnd) {
        while (!player->hasEnded() && elapsed < static_cast<double>(PreviewOptions::MAX_TIME_MS)) {
            // One frame at a time, so that hasEnded() is checked after each and the last picture
            // is taken close to the end.
            playTo(*player, elapsed, elapsed + FRAME_MS);
        }
        if (player->hasEnded()) {
            status = writePicture("end");
        } else {
            std::fprintf(stderr, "scene_preview: %s has not ended after %lld ms\n", name->c_str(),
                         static_cast<long long>(PreviewOptions::MAX_TIME_MS));
            status = DID_NOT_END;
        }
    }
    // Reached after a failed picture or a scene that did not end as well. The player shuts down
    // while the clock is still set; the clock is taken away last.
    player->shutdown();
    runtime::memory::ReleaseQueue::drain();
    runtime::tween::TweenSystem::stopAll();
    runtime::time::Timeouts::clearAll();
    runtime::time::Clock::setCurrent(nullptr);
    return status;
}

} // namespace scenetools
