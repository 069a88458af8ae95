// Any bytes as the lines of a scene's script, played for a few seconds on a stage: a frame always
// ends, the current line stays in the script, and shutdown takes every part off the stage.
#include "core/cutscene/Cutscene.hpp"
#include "core/cutscene/CutsceneElementResource.hpp"
#include "core/cutscene/CutsceneResource.hpp"
#include "core/resource/ByteArray.hpp"
#include "core/resource/Resource.hpp"
#include "core/resource/ResourceClass.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/events/KeyboardEvent.hpp"
#include "runtime/memory/ReleaseQueue.hpp"
#include "runtime/time/Clock.hpp"
#include "runtime/time/Timeouts.hpp"
#include "runtime/tween/TweenSystem.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace {

using namespace core::cutscene;

// Turns the input into the script of a fixed scene, plays it on a manual clock and traps when an
// invariant breaks. The character element is registered once per process, while the scene is
// registered anew under the same name for each input. Every frame moves the clock, timeouts,
// tweens and player on in that order, with key presses and one resize mixed in. After shutdown the
// process-wide queues and the clock are reset, so that one input does not leak into the next.
constexpr std::size_t MAX_LINES = 64;
constexpr int FRAMES = 40;

// Unlike assert, the trap also fires in builds that define NDEBUG, and it ends the process so that
// the fuzzer records the input.
void check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

core::resource::ResourceClass textClass(std::string text) {
    // The lambda owns the text, so it can still make the resource after the caller's string is
    // gone.
    return core::resource::ResourceClass("fuzz", [text = std::move(text)] {
        const auto* begin = reinterpret_cast<const std::byte*>(text.data());
        return core::resource::ResourceObject(
            std::make_shared<const core::resource::ByteArray>(begin, begin + text.size()));
    });
}

void registerOnce() {
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    CutsceneElementResource::register_(
        "fuzz/character",
        textClass(R"({"states": {"default": {"color": 65280}, "sad": {"color": [0, 0, 255, 0.5]}},
                      "scaleX": 0.2, "scaleY": 0.4, "layer": "actors", "marks": {"default": [0.675, 0.85, true]},
                      "caption": {"typed": true, "typingRate": 40, "forceSize": true, "gutter": 0.05}})"),
        std::string(core::resource::Resource::NO_OVERRIDE_URL));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    registerOnce();
    const auto clock = std::make_shared<runtime::time::ManualClock>();
    runtime::time::Clock::setCurrent(clock);

    nlohmann::ordered_json script = nlohmann::ordered_json::array();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // A missing newline gives npos, which min clamps to the end, and start then passes size and
    // ends the loop. The <= keeps the piece after a last newline: "a\n" gives "a" and "", and
    // empty input gives one empty line. Lines past MAX_LINES are dropped.
    for (std::size_t start = 0; start <= text.size() && script.size() < MAX_LINES;) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        script.push_back(std::string(text.substr(start, end - start)));
        start = end + 1;
    }
    nlohmann::ordered_json scene = nlohmann::ordered_json::parse(R"({
        "stage": {"marks": {"boardOrigin": [0.75, 0.35]}},
        "backdrops": {"Sky": {"color": [0, 0, 255]}},
        "actors": {"ball": {"color": [255, 0, 0], "scaleX": 0.1, "scaleY": 0.1, "marks": {"0,0": [2, 2]}}},
        "elements": {"Zud": {"elementName": "fuzz/character"}, "Dialog": {"elementName": "fuzz/character"}}
    })");
    scene["script"] = std::move(script);
    // The input may hold bytes that are not UTF-8, on which dump throws by default. The replace
    // handler writes a replacement character instead.
    CutsceneResource::register_(
        "fuzz/scene", textClass(scene.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)),
        std::string(core::resource::Resource::NO_OVERRIDE_URL));

    const auto stage = std::make_shared<runtime::display::Stage>(320, 240);
    {
        const auto player = runtime::memory::create<Cutscene>(std::string("fuzz/scene"));
        // The value names itself, so a substitution that rescanned what it inserted would never
        // come to an end.
        player->setVar("prompt", "var(prompt) random(a, var(prompt))");
        stage->addChild(player);
        player->resize(320, 240);
        player->reposition(0, 0);
        const int lines = static_cast<int>(player->script().size());
        for (int frame = 0; frame < FRAMES; ++frame) {
            // Timeouts and tweens run at the new time before the player does, so a wait that ends
            // in this step is already over when the script is looked at. The whole run covers 40 *
            // 100 ms, or 4 seconds.
            clock->advance(100);
            runtime::time::Timeouts::tick();
            runtime::tween::TweenSystem::tick();
            player->enterFrameHandler();
            // Both ends are allowed: a script of 3 lines may report -1 to 3, where 3 is one past
            // the last index.
            check(player->currentLine() >= -1 && player->currentLine() <= lines);
            // Hits frames 3, 10, 17, 24, 31 and 38, so that a script waiting for input can get
            // further.
            if (frame % 7 == 3) {
                runtime::events::KeyboardEvent space(runtime::events::KeyboardEvent::KEY_UP, 32);
                player->stage_keyUpHandler(space);
            }
            if (frame == FRAMES / 2) {
                player->resize(200, 300);
            }
        }
        player->shutdown();
        // The player was the only thing put on the stage, so any child left is a part that
        // shutdown missed.
        check(stage->numChildren() == 0);
    }
    // The block above has given up its player pointer by now, so the drain comes after that
    // release.
    runtime::memory::ReleaseQueue::drain();
    runtime::tween::TweenSystem::stopAll();
    runtime::time::Timeouts::clearAll();
    runtime::time::Clock::setCurrent(nullptr);
    return 0;
}
