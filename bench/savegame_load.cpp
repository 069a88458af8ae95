// What a start pays for the save store once the difficulty tuner has stored 160,000 plays (it never
// prunes its records): the store file is read, its nesting bounded and its text parsed. The goal is
// well under a second. The baseline is a plain parse of the same text with no bound at all; the
// document loader bounds and parses the same way, and is timed on the same text.
#include "PlayRecords.hpp"
#include "core/resource/JsonResource.hpp"
#include "core/storage/SaveGame.hpp"
#include "runtime/platform/Directories.hpp"
#include "runtime/storage/LocalStore.hpp"

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <span>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

namespace {

using core::storage::SaveGame;
using runtime::storage::LocalStore;

constexpr int RECORDS = 160'000;
constexpr double GOAL_MS = 1000;
const std::string APP = "KTFreeAND";
const std::string VERSION = "1.0.0";

// The store, written once for every benchmark of the run.
struct SavedStore {
    std::filesystem::path folder;
    std::string name;
    std::string text;

    SavedStore()
        : folder(std::filesystem::temp_directory_path() /
                 ("snoutwick-bench-load-" + std::to_string(::getpid())))
        , name(SaveGame::storeName(APP, VERSION)) {
        std::filesystem::remove_all(folder);
        runtime::platform::Directories::setDataDirectory(folder);
        SaveGame::initialize(APP, VERSION);
        SaveGame::setData("Autotune/Match3Game", "records", bench::playRecords(RECORDS));
        SaveGame::setData("HFTreatsState", "earned", 120);
        SaveGame::shutdown();
        const LocalStore store = LocalStore::open(name, folder);
        std::ifstream in(store.file(), std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ~SavedStore() {
        runtime::platform::Directories::setDataDirectory({});
        std::filesystem::remove_all(folder);
    }
    SavedStore(const SavedStore&) = delete;
    SavedStore& operator=(const SavedStore&) = delete;
};

SavedStore& saved() {
    static SavedStore store;
    return store;
}

// The mean milliseconds of every timed step, by benchmark, for the lines printed after the run.
std::map<std::string, std::pair<double, long>>& timings() {
    static std::map<std::string, std::pair<double, long>> byName;
    return byName;
}

// Times `load` alone: what it made is dropped outside the timing, since a start keeps its store.
template <class Load>
void timed(benchmark::State& state, const char* name, Load&& load) {
    auto& [total, count] = timings()[name];
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto loaded = load();
        benchmark::DoNotOptimize(loaded);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ++count;
        state.PauseTiming();
        { const auto dropped = std::move(loaded); }
        state.ResumeTiming();
    }
    state.counters["store_mb"] = static_cast<double>(saved().text.size()) / (1 << 20);
}

void plainParse(benchmark::State& state) {
    const std::string& text = saved().text;
    timed(state, "plain parse", [&] { return SaveGame::Json::parse(text, nullptr, false); });
}
BENCHMARK(plainParse)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void openStore(benchmark::State& state) {
    timed(state, "store open", [] {
        LocalStore store = LocalStore::open(saved().name, saved().folder);
        if (store.found() != LocalStore::Found::Data) {
            std::fprintf(stderr, "the benchmark's store did not load\n");
            std::abort();
        }
        return store;
    });
}
BENCHMARK(openStore)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The whole of the save store's part in a start, its write of the store included.
void initializeSaveGame(benchmark::State& state) {
    runtime::platform::Directories::setDataDirectory(saved().folder);
    auto& [total, count] = timings()["SaveGame::initialize"];
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        SaveGame::initialize(APP, VERSION);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ++count;
        state.PauseTiming();
        SaveGame::shutdown();
        state.ResumeTiming();
    }
}
BENCHMARK(initializeSaveGame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void parseDocument(benchmark::State& state) {
    const std::string& text = saved().text;
    timed(state, "document parse",
          [&] { return core::resource::JsonResource::parseDocument(std::as_bytes(std::span(text))); });
}
BENCHMARK(parseDocument)->Unit(benchmark::kMillisecond)->MinTime(2.0);

double meanOf(const std::string& name) {
    const auto found = timings().find(name);
    return found == timings().end() || found->second.second == 0
               ? 0
               : found->second.first / static_cast<double>(found->second.second);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double baseline = meanOf("plain parse");
    if (baseline > 0) {
        std::printf("store of %d plays, %.1f MB; plain parse %.0f ms\n", RECORDS,
                    static_cast<double>(saved().text.size()) / (1 << 20), baseline);
        for (const char* name : {"store open", "SaveGame::initialize", "document parse"}) {
            const double mean = meanOf(name);
            if (mean > 0) {
                std::printf("%-22s %6.0f ms, %.2f x the plain parse (goal: under %.0f ms, %s)\n", name, mean,
                            mean / baseline, GOAL_MS, mean < GOAL_MS ? "met" : "NOT met");
            }
        }
    }
    return 0;
}
