// The console report of a benchmark program that also keeps each benchmark's real time per iteration
// (a frame, in the frame benchmarks), for the figures the program prints after its runs.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

class FrameTimeReporter : public benchmark::ConsoleReporter {
public:
    // Seconds per iteration by benchmark name.
    std::map<std::string, double> secondsPerFrame;

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.iterations > 0 && run.run_type == Run::RT_Iteration) {
                secondsPerFrame[run.benchmark_name()] =
                    run.real_accumulated_time / static_cast<double>(run.iterations);
            }
        }
    }
};
