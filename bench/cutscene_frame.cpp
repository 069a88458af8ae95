// One frame of a scene at 1280x720 with two backdrops, six actors moving and a caption typing: the
// player's logic (timeouts, tweens and the player's frame) and the compositing measured apart, against
// the compositor drawing the same bitmaps from a plain stage. Prints the figures after the runs; the
// budgets are 0.2 ms of logic and a whole frame within 1.5 times the plain compositing.
#include "FrameTimeReporter.hpp"
#include "core/cutscene/Cutscene.hpp"
#include "core/cutscene/CutsceneElementResource.hpp"
#include "core/cutscene/CutsceneResource.hpp"
#include "core/display/ImageResource.hpp"
#include "core/resource/Resource.hpp"
#include "core/resource/ResourceClass.hpp"
#include "core/resource/ResourcePlatform.hpp"
#include "runtime/display/Bitmap.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/render/OffscreenRenderer.hpp"
#include "runtime/time/Clock.hpp"
#include "runtime/time/Timeouts.hpp"
#include "runtime/tween/TweenSystem.hpp"

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;
// About 16.67 ms of scene time per frame, however long the frame really takes to compute.
constexpr double FRAME_MS = 1000.0 / 60;
constexpr int ACTORS = 6;
// Close to three minutes of the scene: the caption is typed a few thousand characters far.
constexpr int LOGIC_FRAMES = 10'000;

using core::resource::ResourceClass;
using runtime::display::Bitmap;

// The extension in the name selects the decoder, so it must be kept. The closure owns its copy of
// the SVG text, because decoding happens when the closure is called, possibly long after the
// caller's string is gone.
ResourceClass svgClass(const std::string& name, std::string svg) {
    return ResourceClass(name, [name, svg = std::move(svg)] {
        return ResourceClass::decodeByExtension(name, std::as_bytes(std::span(svg.data(), svg.size())));
    });
}

// Wraps text as raw bytes with no decoder chosen by name. The byte array copies the characters, so
// the object it returns does not depend on the closure's string.
ResourceClass textClass(std::string text) {
    return ResourceClass("bench", [text = std::move(text)] {
        const auto* begin = reinterpret_cast<const std::byte*>(text.data());
        return core::resource::ResourceObject(
            std::make_shared<const core::resource::ByteArray>(begin, begin + text.size()));
    });
}

std::string pictureSvg(const char* fill, const char* accent) {
    // Each raw string stops just after an attribute's opening quote and the next begins with the
    // closing one, so the colours land between the quotes. The 160 by 90 picture has the stage's
    // 16:9 proportions.
    return std::string(
               R"(<svg xmlns="http://www.w3.org/2000/svg" width="160" height="90" viewBox="0 0 160 90">)") +
           R"(<rect width="160" height="90" fill=")" + fill + R"("/><circle cx="80" cy="45" r="30" fill=")" +
           accent + R"("/><path d="M0 90 L40 50 L80 80 L120 40 L160 90 Z" fill=")" + accent +
           R"(" opacity="0.5"/></svg>)";
}

std::string tokenSvg(const char* fill) {
    return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">)") +
           R"(<circle cx="32" cy="32" r="30" fill=")" + fill + R"(" stroke="#222" stroke-width="3"/></svg>)";
}

// Registers the pictures, the speech bubble and the scene under the names they use to refer to
// each other, then drives loading to its end. The Scene constructor calls it once, before the
// player is created by name.
void registerContent() {
    core::display::ImageResource::register_("bench/street",
                                            svgClass("street.svg", pictureSvg("#86c4f4", "#3a6")));
    core::display::ImageResource::register_("bench/night", svgClass("night.svg", pictureSvg("#123", "#fe8")));
    core::display::ImageResource::register_("bench/bubble",
                                            svgClass("bubble.svg", pictureSvg("#fff", "#ddd")));
    // Needs a colour for each actor: if ACTORS grew without one, the missing entries would be null
    // pointers, which tokenSvg would append to a string.
    const char* fills[ACTORS] = {"#c33", "#3c3", "#33c", "#cc3", "#c3c", "#3cc"};
    for (int index = 0; index < ACTORS; ++index) {
        core::display::ImageResource::register_("bench/token-" + std::to_string(index),
                                                svgClass("token.svg", tokenSvg(fills[index])));
    }
    const std::string noOverride(core::resource::Resource::NO_OVERRIDE_URL);
    core::cutscene::CutsceneElementResource::register_("bench/bubble", textClass(R"({
        "states": {"default": {"imageName": "bench/bubble", "imageScaleMode": "stretch"}},
        "scaleX": 1, "scaleY": 0.3, "layer": "speech", "marks": {"default": [0.5, 1.0]},
        "caption": {"typed": true, "typingRate": 20,
                    "style": "embeddedFont;font:Cookies;textColor:0x472c14;align:left;autoSize:left;wordWrap:4",
                    "gutter": 0.05}
    })"),
                                                       noOverride);

    nlohmann::ordered_json scene = nlohmann::ordered_json::parse(R"({
        "stage": {"color": [20, 20, 30]},
        "backdrops": {"Street": {"imageName": "bench/street", "imageScaleMode": "fill"},
                      "Night": {"imageName": "bench/night", "imageScaleMode": "fill"}},
        "elements": {"Bubble": {"elementName": "bench/bubble"}}
    })");
    nlohmann::ordered_json script = {"backdrop Street", "move Bubble [0.5,0.95]", "show Bubble"};
    std::string text;
    // Adds whole sentences of 85 characters, so the text ends at 48 of them, 4,080 characters,
    // enough for the typing to go on through a long run.
    while (text.size() < 4000) {
        text += "The detectives follow the trail of paw prints down the lane, sniffing at every door. ";
    }
    script.push_back("caption Bubble " + text);
    std::string wait = "wait for";
    for (int index = 0; index < ACTORS; ++index) {
        const std::string key = "a" + std::to_string(index);
        // Indexing creates the "actors" object on the first pass. Keys run from a0 to a5 and must
        // match the names in the script lines.
        scene["actors"][key] = {
            {"imageName", "bench/token-" + std::to_string(index)}, {"scaleX", 0.1}, {"scaleY", 0.15}};
        // The actors stand in rows from 0.1 to 0.6 of the height, and the moves below repeat the
        // same row, so each actor travels horizontally only.
        const std::string row = std::to_string(0.1 + 0.1 * index);
        script.push_back("move " + key + " [0.1," + row + "]");
        script.push_back("show " + key);
        // Ends as "wait for a0 a1 a2 a3 a4 a5", the line that closes each crossing.
        wait += " " + key;
    }
    script.push_back("cue loop");
    // One lap takes the actors to 0.9 and back to 0.1, where they first stood, so the jump to the
    // cue starts each lap from the same places.
    for (const char* side : {"0.9", "0.1"}) {
        for (int index = 0; index < ACTORS; ++index) {
            const std::string row = std::to_string(0.1 + 0.1 * index);
            // All six moves come before the wait, so they run together. Their durations rise from
            // 1.5 to 2.0, which makes the actors finish one after another instead of on the same
            // frame.
            script.push_back("move a" + std::to_string(index) + " [" + side + "," + row + "] " +
                             std::to_string(1.5 + 0.1 * index) + " Quad.easeInOut");
        }
        script.push_back(wait);
    }
    // The script never runs out, so the actors keep moving however many frames a benchmark asks
    // for.
    script.push_back("goto loop");
    // Stored only once every line has been added, since this assignment copies the script into the
    // scene.
    scene["script"] = script;
    core::cutscene::CutsceneResource::register_("bench/scene", textClass(scene.dump()), noOverride);
    // Loading advances only when it is stepped, so it is driven by hand here. The limit of 1000
    // steps keeps the program from hanging if a resource never finishes.
    for (int step = 0; step < 1000 && core::resource::Resource::loadingCount() > 0; ++step) {
        core::resource::ResourcePlatform::current()->deliverEvents();
        core::resource::Resource::stepLoading();
    }
}

struct Scene {
    std::shared_ptr<runtime::time::ManualClock> clock = std::make_shared<runtime::time::ManualClock>();
    runtime::display::StagePtr stage = std::make_shared<runtime::display::Stage>(WIDTH, HEIGHT);
    std::shared_ptr<core::cutscene::Cutscene> player;
    runtime::render::OffscreenRenderer renderer;

    Scene() {
        // The manual clock is installed before any content is registered or the player is created,
        // so nothing in the scene starts out on real time.
        runtime::time::Clock::setCurrent(clock);
        registerContent();
        player = runtime::memory::create<core::cutscene::Cutscene>(std::string("bench/scene"));
        stage->addChild(player);
        player->resize(WIDTH, HEIGHT);
        player->reposition(0, 0);
        // Into the moving: set-up frames, the first pictures drawn and the caption under way.
        for (int frame = 0; frame < 30; ++frame) {
            logic();
            renderer.render(*stage);
        }
    }

    // Plays one frame without drawing. The clock moves first so that the timeouts, the tweens and
    // the player's frame all see the same new time; advancing it later would leave them a frame
    // behind.
    void logic() {
        clock->advance(FRAME_MS);
        runtime::time::Timeouts::tick();
        runtime::tween::TweenSystem::tick();
        player->enterFrameHandler();
    }
};

Scene& scene() {
    // All the scene benchmarks share this one instance and each goes on from where the last left
    // it, so the actors' places and the caption's length depend on what ran before.
    static Scene instance;
    return instance;
}

// The bitmaps the scene's frame draws, each at its place on the stage, on a stage of their own.
runtime::display::StagePtr plainStageOf(const runtime::display::DisplayObject& root) {
    auto plain = std::make_shared<runtime::display::Stage>(WIDTH, HEIGHT);
    // A std::function instead of a plain lambda, because the walk calls itself for the children.
    const std::function<void(const runtime::display::DisplayObject&)> collect =
        [&](const runtime::display::DisplayObject& object) {
            // Returning here leaves out the whole subtree, as the children of a hidden object are
            // not drawn either.
            if (!object.visible()) {
                return;
            }
            if (const auto* bitmap = dynamic_cast<const Bitmap*>(&object)) {
                auto copy = std::make_shared<Bitmap>(bitmap->bitmapData(), bitmap->smoothing());
                // Flattens the nesting: the position and the two scales already include those of
                // every parent. Only tx, ty, a and d are carried over, so a rotated or skewed
                // object would lose its rotation or skew.
                const runtime::display::Matrix place = object.concatenatedMatrix();
                copy->setPosition(place.tx, place.ty);
                copy->setScaleX(place.a);
                copy->setScaleY(place.d);
                copy->setColorTransform(object.colorTransform());
                // Parents are visited before their children and children in list order, so the
                // flat stage stacks the bitmaps as the scene does.
                plain->addChild(copy);
            }
            // The check makes the static_cast below valid.
            if (object.isContainer()) {
                for (const auto& child :
                     static_cast<const runtime::display::DisplayObjectContainer&>(object).children()) {
                    collect(*child);
                }
            }
        };
    collect(root);
    return plain;
}

void SceneLogic(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state) {
        s.logic();
        // The caption's pictures are drawn lazily by the compositor; draw them outside the timing so
        // that each frame's logic finds the state a running game has.
        state.PauseTiming();
        s.renderer.render(*s.stage);
        state.ResumeTiming();
    }
}

// No logic runs in between, so every iteration draws the same standing frame and the figure holds
// no typing or movement.
void SceneCompositing(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state) {
        s.renderer.render(*s.stage);
        benchmark::DoNotOptimize(s.renderer.frame().pixels());
    }
}

void SceneWholeFrame(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state) {
        s.logic();
        s.renderer.render(*s.stage);
        benchmark::DoNotOptimize(s.renderer.frame().pixels());
    }
}

void PlainCompositing(benchmark::State& state) {
    Scene& s = scene();
    // A snapshot: the copies keep the places they had at this moment, even if the scene moves on
    // later.
    const runtime::display::StagePtr plain = plainStageOf(*s.stage);
    // Shows in the results table how many bitmaps the plain stage holds, and so what the ratio is
    // measured against.
    state.counters["bitmaps"] = plain->numChildren();
    runtime::render::OffscreenRenderer renderer;
    // A first render outside the loop, so that the new renderer's set-up work is not timed.
    renderer.render(*plain);
    for (auto _ : state) {
        renderer.render(*plain);
        benchmark::DoNotOptimize(renderer.frame().pixels());
    }
}

// The player, the moves and the timeouts alone: the caption is emptied, so its text is no longer laid
// out and drawn again as it grows. Runs last, since it changes the scene.
void SceneLogicWithoutTyping(benchmark::State& state) {
    Scene& s = scene();
    // Done before the loop, so emptying the caption is not part of the measured time.
    s.player->element("Bubble")->setCaptionText("");
    for (auto _ : state) {
        s.logic();
    }
}

// A fixed count of frames: a cheap frame would otherwise be run until its timed part adds up, each with
// an untimed render, and every run would measure the caption at another length.
BENCHMARK(SceneLogic)->Unit(benchmark::kMicrosecond)->Iterations(LOGIC_FRAMES);
// Benchmarks run in the order of registration, so in a full run this one draws the scene as
// SceneLogic's 10,000 frames left it, with a long caption.
BENCHMARK(SceneCompositing)->Unit(benchmark::kMillisecond);
BENCHMARK(SceneWholeFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainCompositing)->Unit(benchmark::kMillisecond);
BENCHMARK(SceneLogicWithoutTyping)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    FrameTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& times = reporter.secondsPerFrame;
    // A fixed iteration count becomes part of the benchmark's name, so the key is
    // "SceneLogic/iterations:10000"; the bare name would find nothing.
    if (const auto logic = times.find("SceneLogic/iterations:" + std::to_string(LOGIC_FRAMES));
        logic != times.end()) {
        // Seconds to milliseconds: 0.00015 s per iteration is printed as 0.150 ms, within the
        // budget of 0.2.
        const double ms = logic->second * 1000;
        std::printf("SceneLogic = %.3f ms per frame (budget 0.200)%s\n", ms,
                    ms <= 0.2 ? "" : "  OVER BUDGET");
    }
    if (const auto logic = times.find("SceneLogicWithoutTyping"); logic != times.end()) {
        std::printf("SceneLogicWithoutTyping = %.4f ms per frame\n", logic->second * 1000);
    }
    const auto whole = times.find("SceneWholeFrame");
    const auto plain = times.find("PlainCompositing");
    // The ratio needs both benchmarks, so a filter that leaves one out also drops this line. The
    // whole frame includes the logic, while the plain figure is drawing alone.
    if (whole != times.end() && plain != times.end() && plain->second > 0) {
        const double ratio = whole->second / plain->second;
        std::printf("SceneWholeFrame / PlainCompositing = %.2f (budget 1.50)%s\n", ratio,
                    ratio <= 1.5 ? "" : "  OVER BUDGET");
    }
    // Shuts the player down explicitly, while the static objects are still alive, instead of
    // leaving it to their destruction at exit. If no benchmark touched the scene, this call builds
    // it first.
    scene().player->shutdown();
    benchmark::Shutdown();
    return 0;
}
