// Grid A* against Boost Graph Library's astar_search: the same graphs, heuristic and queries
// in one run. Every query's length is checked to agree before anything is timed.

#include <cmath>
#include <cstdio>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "bench_report.h"
#include "engine/nav/grid_search.h"
#include "engine/nav/path_planner.h"
#include "nav/bench_grids.h"
#include "nav/boost_grid_astar.h"

namespace {

using Engine::Nav::GridSearch;

// Built on the first call and shared from then on. BoostFor recognises this workload by its
// address, so callers must pass the reference on, not a copy.
const NavBench::Workload& Level() {
    static const NavBench::Workload load = NavBench::LevelLikeGrid(256, 1000, 20261223u);
    return load;
}

const NavBench::Workload& BenchmarkMap() {
    static const NavBench::Workload load =
        NavBench::MovingAiWorkload(std::string(QF_TEST_DATA_DIR) + "/movingai/rmtst01.map",
                                   std::string(QF_TEST_DATA_DIR) + "/movingai/rmtst01.map.scen");
    return load;
}

// Picks the peer built from the same grid as the workload. Anything other than Level() gets the
// map's peer, so a third workload would need its own case here. The first call builds both graphs,
// whichever one was asked for.
NavBench::BoostGridAStar& BoostFor(const NavBench::Workload& load) {
    static NavBench::BoostGridAStar level(Level().graph);
    static NavBench::BoostGridAStar map(BenchmarkMap().graph);
    return &load == &Level() ? level : map;
}

void Ours(benchmark::State& state, const NavBench::Workload& load) {
    // Lives outside the loops so that one search object serves all the queries, as one peer object
    // does on the Boost side.
    GridSearch search;
    // One iteration is the whole query set, so 5 ms on the 1,000-query level means 5 microseconds
    // a query on average.
    for (auto _ : state) {
        for (const NavBench::Query& q : load.queries) {
            search.Search(load.graph, q.start, q.goal);
            benchmark::DoNotOptimize(search.Cost());
        }
    }
    state.counters["queries"] = static_cast<double>(load.queries.size());
}

void Boost(benchmark::State& state, const NavBench::Workload& load) {
    // Fetched before the timed loop, so building the graph is not measured.
    NavBench::BoostGridAStar& peer = BoostFor(load);
    for (auto _ : state) {
        for (const NavBench::Query& q : load.queries)
            benchmark::DoNotOptimize(peer.Search(q.start, q.goal));
    }
    state.counters["queries"] = static_cast<double>(load.queries.size());
}

// The whole request as the game makes it: world points, snapping, search and simplification.
void OursPlanned(benchmark::State& state, const NavBench::Workload& load) {
    Engine::Nav::PathPlanner planner;
    for (auto _ : state) {
        for (const NavBench::Query& q : load.queries) {
            // Turning both cells into world points is timed too, and each query builds and
            // destroys its own Path.
            Engine::Nav::Path p =
                planner.Plan(load.graph, load.graph.CellCenter(q.start), load.graph.CellCenter(q.goal));
            benchmark::DoNotOptimize(p.waypoints.data());
        }
    }
}

// The wrappers bind a workload, since BENCHMARK takes a function of the state alone. It registers
// them under their function names, which main must repeat exactly when it asks for medians.
void OursLevel(benchmark::State& s) {
    Ours(s, Level());
}
void BoostLevel(benchmark::State& s) {
    Boost(s, Level());
}
void OursPlannedLevel(benchmark::State& s) {
    OursPlanned(s, Level());
}
void OursMap(benchmark::State& s) {
    Ours(s, BenchmarkMap());
}
void BoostMap(benchmark::State& s) {
    Boost(s, BenchmarkMap());
}
BENCHMARK(OursLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BoostLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(OursPlannedLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(OursMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BoostMap)->Unit(benchmark::kMillisecond);

// Counts queries whose lengths differ between the two searches (or from the published answer).
struct Agreement {
    int mismatches = 0;
    double meanExpanded = 0.0;
};

// Runs each query once on both searches, untimed. The workload must hold at least one query,
// because the mean divides by their number.
Agreement Check(const NavBench::Workload& load) {
    Agreement a;
    GridSearch search;
    NavBench::BoostGridAStar& peer = BoostFor(load);
    for (const NavBench::Query& q : load.queries) {
        const bool found = search.Search(load.graph, q.start, q.goal) == GridSearch::Status::Found;
        // The cost is read only after Found. Otherwise -1 stands in, the peer's own value for no
        // path, so two failed searches agree.
        const double ours = found ? search.Cost() : -1.0;
        const double theirs = peer.Search(q.start, q.goal);
        a.meanExpanded += static_cast<double>(search.Expanded());
        // Published lengths carry about 6 significant digits; 0 between two cells marks no path.
        bool agree = std::abs(ours - theirs) < 1e-6;
        // The default of -1 means no published length, as for the generated level, and leaves the
        // peer as the only reference.
        if (q.expected >= 0) {
            const bool none = q.expected == 0 && !(q.start == q.goal);
            // Our length is rounded to the published precision before comparing: 123.456789
            // becomes 123.457, while unrounded it would miss a published 123.457 by 0.0002 and
            // fail the 1e-4 limit.
            agree = agree &&
                    (none ? ours < 0 : std::abs(std::stod(fmt::format("{:.6g}", ours)) - q.expected) < 1e-4);
        }
        if (!agree) {
            ++a.mismatches;
            std::fprintf(stderr, "length mismatch (%d,%d)->(%d,%d): ours %.6f, boost %.6f, published %.6f\n",
                         q.start.x, q.start.z, q.goal.x, q.goal.z, ours, theirs, q.expected);
        }
    }
    a.meanExpanded /= static_cast<double>(load.queries.size());
    return a;
}

}  // namespace

int main(int argc, char** argv) {
    // The checks also build both workloads and peers ahead of the timing. A mismatch does not stop
    // the run; it is printed, counted, and turns the exit status into 1.
    const Agreement level = Check(Level());
    const Agreement map = Check(BenchmarkMap());
    auto medians = QfBench::RunAll(argc, argv, 5);
    QfBench::PrintRatio("nav_astar_256_vs_boost_astar", medians.Median("OursLevel"),
                        medians.Median("BoostLevel"));
    // Planning has no Boost counterpart of its own, so it is set against the bare Boost search on
    // the same queries.
    QfBench::PrintRatio("nav_plan_256_vs_boost_astar", medians.Median("OursPlannedLevel"),
                        medians.Median("BoostLevel"));
    QfBench::PrintRatio("nav_astar_movingai_vs_boost_astar", medians.Median("OursMap"),
                        medians.Median("BoostMap"));
    QfBench::PrintCount("nav_queries_256", static_cast<double>(Level().queries.size()));
    QfBench::PrintCount("nav_queries_movingai", static_cast<double>(BenchmarkMap().queries.size()));
    QfBench::PrintCount("nav_length_mismatches", level.mismatches + map.mismatches);
    QfBench::PrintCount("nav_mean_expanded_256", level.meanExpanded);
    QfBench::PrintCount("nav_mean_expanded_movingai", map.meanExpanded);
    return level.mismatches + map.mismatches == 0 ? 0 : 1;
}
