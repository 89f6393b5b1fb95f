#pragma once

// Helpers shared by the benchmark programs: run the registered benchmarks with repetitions,
// keep each one's median, and print the RATIO / COUNT lines at the end.

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace QfBench {

/// Collects the median real time (ns per iteration) of every benchmark run.
class MedianCollector : public benchmark::ConsoleReporter {
  public:
    MedianCollector() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.aggregate_name == "median")
                medians[r.run_name.function_name + r.run_name.args] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double Median(const std::string& name) const {
        auto it = medians.find(name);
        return it == medians.end() ? 0.0 : it->second;
    }
    std::map<std::string, double> medians;
};

inline void PrintRatio(const std::string& what, double ours, double peer) {
    std::printf("RATIO %s %.3f\n", what.c_str(), peer > 0 ? ours / peer : 0.0);
}

inline void PrintCount(const std::string& name, double value) {
    std::printf("COUNT %s %g\n", name.c_str(), value);
}

/// Runs every registered benchmark `repetitions` times and returns the medians.
inline MedianCollector RunAll(int argc, char** argv, int repetitions = 7) {
    std::vector<char*> args(argv, argv + argc);
    std::string reps = "--benchmark_repetitions=" + std::to_string(repetitions);
    std::string only = "--benchmark_report_aggregates_only=true";
    std::string color = "--benchmark_color=false";
    args.push_back(reps.data());
    args.push_back(only.data());
    args.push_back(color.data());
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    MedianCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    return collector;
}

}  // namespace QfBench
