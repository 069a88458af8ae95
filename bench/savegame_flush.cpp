// What the difficulty tuner pays when it stores a play: the whole save store is written, and its
// records are never pruned. A store of 10,000 plays must still flush in under 50 ms.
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
using Json = SaveGame::Json;

constexpr int RECORDS = 10'000;
constexpr double GOAL_MS = 50;

// Every flush timed, for the line printed after the run.
double flushedMilliseconds = 0;
long flushes = 0;

// One finished play as the tuner stores it: the play's labels, its time and the amounts tracked.
Json playRecord(int index) {
    static const char* const modes[] = {"hunt", "extract", "search", "dig", "reveal", "collect"};
    const char* mode = modes[index % 6];
    return Json{
        {"timestamp", 60'000 + std::int64_t{index} * 93'417},
        {"qualifiers",
         {{"level",
           {{"id", "quarry-stone-paw/chapter-" + std::to_string(index % 40)},
            {"mode", mode},
            {"board", {{"tokens", 5 + index % 3}}},
            {"pressure", 1.0 + (index % 5) * 0.25}}},
          {"difficulty", index % 4},
          {"gameOver", index % 3 == 0 ? "lose" : "win"}}},
        {"time", 45.0 + (index % 97) * 1.375},
        {"amounts",
         {{"swap", 20 + index % 31},
          {"score", 9000 + index * 7 % 12000},
          {"token", 150 + index % 90},
          {"tokenDirect", 80 + index % 60},
          {"maxLockedSquares", index % 9},
          {mode, 3 + index % 12}}},
    };
}

void flushStoreOfTenThousandPlays(benchmark::State& state) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("snoutwick-bench-savegame-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    runtime::platform::Directories::setDataDirectory(folder);
    SaveGame::initialize("KTFreeAND", "1.0.0");
    Json records = Json::array();
    for (int index = 0; index < RECORDS; ++index) {
        records.push_back(playRecord(index));
    }
    SaveGame::setData("Autotune/Match3Game", "records", std::move(records));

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
