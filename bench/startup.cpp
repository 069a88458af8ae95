// Start-up to the first frame of the main menu, as the player meets it: the application object made on
// a headless stage at real time, its services brought up, the shell's content registered and loaded
// behind the loading screen (which stays at least a quarter of a second), until the frame in which the
// menu first shows. The shell's content registers once per process, so this is one run: a first start.
// The goal is under one second.
#include "Main.hpp"
#include "core/resource/Resource.hpp"
#include "modules/adverts/TapJoy.hpp"
#include "runtime/app/ApplicationHost.hpp"
#include "runtime/app/FrameTicker.hpp"
#include "runtime/app/LaunchOptions.hpp"
#include "runtime/platform/Directories.hpp"
#include "runtime/time/Clock.hpp"
#include "state/HFTreatsState.hpp"
#include "views/MainMenuView.hpp"

#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void StartUpToTheFirstMenuFrame(benchmark::State& state) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("snoutwick-bench-startup-" + std::to_string(::getpid()));
    runtime::platform::Directories::setDataDirectory(data);
    runtime::app::LaunchOptions options;
    options.headless = true;
    runtime::app::LaunchOptions::setCurrent(options);

    for (auto _ : state) {
        runtime::app::ApplicationHost host(options);
        std::string error;
        if (!host.start(error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        const auto start = Clock::now();
        double loadedAt = 0;
        const auto application = runtime::memory::create<Main>(host.sharedStage());
        const auto watch = runtime::app::FrameTicker::addFrameCallback([&] {
            if (loadedAt == 0 && core::resource::Resource::loadingCount() == 0) {
                loadedAt = millisecondsSince(start);
            }
            if (std::dynamic_pointer_cast<views::MainMenuView>(application->view())) {
                host.requestExit();
            }
        });
        host.run();
        const double menuAt = millisecondsSince(start);
        runtime::app::FrameTicker::removeFrameCallback(watch);
        state.SetIterationTime(menuAt / 1000);
        state.counters["menu_ms"] = menuAt;
        state.counters["loaded_ms"] = loadedAt;
        application->quit();
        modules::adverts::TapJoy::reset();
        state::HFTreatsState::discardInstance();
    }
    std::filesystem::remove_all(data);
}

BENCHMARK(StartUpToTheFirstMenuFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
