// What the difficulty tuner costs with a full store of 10,000 plays: storing one more play (append,
// bound and flush) must stay under 50 ms, and a statistic over a history of every stored play under
// 1 ms.
#include "modules/autotune/Autotune.hpp"

#include "core/storage/SaveGame.hpp"
#include "runtime/platform/Directories.hpp"
#include "runtime/time/Clock.hpp"
#include "support/CallTiming.hpp"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

namespace {

using core::storage::SaveGame;
using modules::autotune::Autotune;
using modules::autotune::AutotuneRecords;
using Json = Autotune::Json;

// The closing report names 10,000 plays and a history of every stored play in its text, so
// changing this count means changing those strings too.
constexpr int RECORDS = 10'000;
// A cast to int keeps the index arithmetic below in one type. FULL_GROUPS rounds down, so if the
// bound did not divide RECORDS evenly, the leftover plays would form a partial last group that the
// storing benchmark never picks.
constexpr auto PER_GROUP = static_cast<int>(AutotuneRecords::RECORDS_KEPT_PER_GROUP);
// Groups filled to the bound, so that every new play pushes its group's oldest out and the store
// stays at its size.
constexpr int FULL_GROUPS = RECORDS / PER_GROUP;
constexpr double STORE_GOAL_MS = 50;
constexpr double QUERY_GOAL_MS = 1;

// The length must match the literal 6 in each modulo that indexes it. A name serves twice: as the
// mode label and as the key of the amount that mode collects.
const char* const MODES[] = {"hunt", "extract", "search", "dig", "reveal", "collect"};

// The labels of one group of plays: a chapter of a mode at a difficulty.
Json labels(int group) {
    // The id alone keeps groups apart. Mode repeats every 6 groups and difficulty every 4, so the
    // pair repeats every 12: groups 0, 12 and 24 are all "hunt" at difficulty "1".
    const char* mode = MODES[group % 6];
    return Json{{"level",
                 {{"id", "quarry-stone-paw/chapter-" + std::to_string(group)},
                  {"mode", mode},
                  {"board", {{"tokens", 5 + group % 3}}},
                  {"pressure", group % 5 == 0}}},
                {"difficulty", std::to_string(1 + group % 4)},
                {"gameOver", group % 3 == 0 ? "lose" : "win"}};
}

Json playRecord(int index) {
    // Integer division puts PER_GROUP consecutive plays in one group, so a group's records are
    // adjacent and their timestamps rise. Play 7, for example, has timestamp 60,000 + 7 * 93,417 =
    // 713,919, time 45 + 7 * 1.375 = 54.625 and 27 swaps.
    const int group = index / PER_GROUP;
    const char* mode = MODES[group % 6];
    return Json{{"timestamp", 60'000 + std::int64_t{index} * 93'417},
                {"qualifiers", labels(group)},
                {"time", 45.0 + (index % 97) * 1.375},
                {"amounts",
                 {{"played", 1},
                  {"swap", 20 + index % 31},
                  {"score", 9000 + index * 7 % 12000},
                  {"token", 150 + index % 90},
                  {"tokenDirect", 80 + index % 60},
                  {mode, 3 + index % 12}}}};
}

// A save store in a folder of its own holding the 10,000 plays, for the length of a benchmark.
class FullStore {
public:
    FullStore()
        : _folder(std::filesystem::temp_directory_path() /
                  ("snoutwick-bench-autotune-" + std::to_string(::getpid()))) {
        // Every FullStore of a process uses the same folder, and the library may call a benchmark
        // function several times while it settles the iteration count, so each store begins by
        // clearing it. The process id keeps two running programs apart.
        std::filesystem::remove_all(_folder);
        // The directory and the clock are process-wide settings, put in place before the save
        // store starts and before any record is written.
        runtime::platform::Directories::setDataDirectory(_folder);
        runtime::time::Clock::setCurrent(clock);
        SaveGame::initialize("KTFreeAND", "1.0.0");
        Json records = Json::array();
        for (int index = 0; index < RECORDS; ++index) {
            records.push_back(playRecord(index));
        }
        // The part after the slash is the name each benchmark gives its Autotune. The array is
        // moved in, as nothing here needs it afterwards.
        SaveGame::setData("Autotune/Match3Game", "records", std::move(records), true);
    }
    // Shuts the store while its directory and clock are still set, then resets both, and deletes
    // the folder last, when the store is closed.
    ~FullStore() {
        SaveGame::shutdown();
        runtime::platform::Directories::setDataDirectory({});
        runtime::time::Clock::setCurrent(nullptr);
        std::filesystem::remove_all(_folder);
    }
    // A copy would shut the process-wide store and delete the folder a second time, while the
    // other object still relied on them.
    FullStore(const FullStore&) = delete;
    FullStore& operator=(const FullStore&) = delete;

    std::size_t storedCount() const {
        return SaveGame::getData("Autotune/Match3Game", "records", Json::array()).size();
    }

    // Time stands still unless a benchmark advances it. This member is initialised before the
    // constructor body runs, which installs it as the current clock.
    std::shared_ptr<runtime::time::ManualClock> clock =
        std::make_shared<runtime::time::ManualClock>(1'000'000);

private:
    std::filesystem::path _folder;
};

using Timing = bench_support::CallTiming;
// These live outside the benchmark functions because they add up the calls of every run, trial
// runs included, until main prints them.
Timing storing;
Timing ordered;
Timing adjusted;

void storeAPlayIntoAFullStore(benchmark::State& state) {
    FullStore store;
    Autotune tuner("Match3Game");
    int group = 0;
    for (auto _ : state) {
        // A play of a minute in one of the full groups.
        tuner.resetTracking();
        // Kept apart because group moves on at once, while the labels and the mode's amount must
        // both come from the same group.
        const int playGroup = group;
        group = (group + 1) % FULL_GROUPS;
        tuner.qualifiers().deserialize(labels(playGroup));
        tuner.startTracking();
        // Advanced between startTracking and storeTracking, so the play has a length without the
        // benchmark waiting for it.
        store.clock->advance(60'000);
        // The kinds the stored plays hold, so that the play joins its full group.
        tuner.track("played");
        tuner.track("swap", 25);
        tuner.track("score", 12'000);
        tuner.track("token", 180);
        tuner.track("tokenDirect", 90);
        tuner.track(MODES[playGroup % 6], 6);
        // The library's own figure covers the whole loop body; this pair of lines times
        // storeTracking alone, which is what the goal applies to.
        const auto start = std::chrono::steady_clock::now();
        tuner.storeTracking();
        storing.add(start);
    }
    // Read after the loop, so the table shows whether the store kept its size while plays were
    // added.
    state.counters["records"] = static_cast<double>(store.storedCount());
}
BENCHMARK(storeAPlayIntoAFullStore)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void orderedRateOverAFullHistory(benchmark::State& state) {
    FullStore store;
    Autotune tuner("Match3Game");
    // Loaded once, outside the loop, so that the iterations measure the query and not the reading
    // of the store.
    tuner.loadHistoryForType("token");
    double answer = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        answer += tuner.getOrderedValForType("token", Autotune::MODE_RATE, "swap", 0.6);
        ordered.add(start);
    }
    benchmark::DoNotOptimize(answer);
    state.counters["history"] = static_cast<double>(tuner.historyLength());
}
BENCHMARK(orderedRateOverAFullHistory)->Unit(benchmark::kMicrosecond);

void meanAndDeviationOverAFullHistory(benchmark::State& state) {
    FullStore store;
    Autotune tuner("Match3Game");
    tuner.loadHistoryForType("token");
    double answer = 0;
    for (auto _ : state) {
        // Two statistics per iteration, summed so that neither call can be dropped as unused. They
        // appear in the library's table but not in the closing report.
        answer += tuner.getMeanForType("token", Autotune::MODE_RATE) +
                  tuner.getStdDevForType("token", Autotune::MODE_RATE);
    }
    benchmark::DoNotOptimize(answer);
}
BENCHMARK(meanAndDeviationOverAFullHistory)->Unit(benchmark::kMicrosecond);

// The query that loads as well: every stored play matched by mode and difficulty.
void adjustedMeanLoadingAFullHistory(benchmark::State& state) {
    FullStore store;
    Autotune tuner("Match3Game");
    // Group 0 gives "hunt" at difficulty "1", so groups whose number is a multiple of 12 share its
    // mode and difficulty.
    const Json wanted = labels(0);
    double answer = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        answer += tuner.getAdjustedMeanForType("token", Autotune::MODE_RATE, 1, Autotune::NaN,
                                               {{"level/mode", "difficulty"}}, &wanted);
        adjusted.add(start);
    }
    benchmark::DoNotOptimize(answer);
    state.counters["history"] = static_cast<double>(tuner.historyLength());
}
BENCHMARK(adjustedMeanLoadingAFullHistory)->Unit(benchmark::kMillisecond);

void report(const char* what, const Timing& timing, double goal) {
    // A benchmark left out by a command-line filter has no calls and prints nothing. The goal is
    // strict: a mean of exactly 50 ms counts as not met.
    if (timing.calls > 0) {
        std::printf("%s: %.3f ms on average over %ld calls (goal: under %.0f ms, %s)\n", what, timing.mean(),
                    timing.calls, goal, timing.mean() < goal ? "met" : "NOT met");
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    report("storing a play into a store of 10,000 plays", storing, STORE_GOAL_MS);
    report("ordered rate over a history of every stored play", ordered, QUERY_GOAL_MS);
    std::printf(
        "(for reference) loading and adjusting a mean over the plays of one mode and difficulty: %.3f ms\n",
        adjusted.mean());
    // A missed goal shows only in the printed text; the exit status stays 0.
    return 0;
}
