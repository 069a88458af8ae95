// What the difficulty tuner pays when it stores a play: the whole save store is written, and its
// records are never pruned. A store of 10,000 plays must still flush in under 50 ms.
#include "PlayRecords.hpp"
#include "core/storage/SaveGame.hpp"
#include "runtime/platform/Directories.hpp"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

namespace {

using core::storage::SaveGame;

constexpr int RECORDS = 10'000;
constexpr double GOAL_MS = 50;

// Every flush timed, for the line printed after the run.
double flushedMilliseconds = 0;
long flushes = 0;

void flushStoreOfTenThousandPlays(benchmark::State& state) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("snoutwick-bench-savegame-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    runtime::platform::Directories::setDataDirectory(folder);
    SaveGame::initialize("KTFreeAND", "1.0.0");
    SaveGame::setData("Autotune/Match3Game", "records", bench::playRecords(RECORDS));

    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        SaveGame::flush();
        flushedMilliseconds +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ++flushes;
    }

    const auto file = folder / "com.zov.apps.KTFreeAND.1.0.0.json";
    state.counters["store_kb"] = static_cast<double>(std::filesystem::file_size(file)) / 1024;
    SaveGame::shutdown();
    runtime::platform::Directories::setDataDirectory({});
    std::filesystem::remove_all(folder);
}
BENCHMARK(flushStoreOfTenThousandPlays)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (flushes > 0) {
        const double mean = flushedMilliseconds / static_cast<double>(flushes);
        std::printf(
            "flush of a store of %d plays: %.2f ms on average over %ld flushes (goal: under %.0f ms, %s)\n",
            RECORDS, mean, flushes, GOAL_MS, mean < GOAL_MS ? "met" : "NOT met");
    }
    return 0;
}
