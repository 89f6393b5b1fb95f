// The whole game at scale: a 64 x 64 walled level with watching, patrolling and chasing guards,
// baits, doors and chandeliers, and the agent walking the corridor, run for 600 fixed steps.
// Prints the game logic's cost per frame (headless) at 10, 50, 100 and 200 guards, the same
// frame's ray casts and path searches run bare, the whole frame drawn offscreen with its draw
// calls (instanced and one draw per renderer), heap allocations per frame, peak memory against
// the level without guards, and the worst frame when 200 guards re-plan a chase at once.

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "bench_report.h"
#include "engine/nav/path_finder.h"
#include "engine/nav/path_planner.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/app_loop.h"
#include "engine/render/render_system.h"
#include "frame_world.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using QfBench::FrameWorld;
using QfBench::kFrameStep;

constexpr int kFrames = 600;
constexpr int kMainBots = 50;
const int kScaleBots[] = {10, 50, 100, 200};

double Ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

struct Spread {
    double median = 0.0, p99 = 0.0, worst = 0.0;
};

Spread SpreadOf(std::vector<double> v) {
    if (v.empty())
        return {};
    std::sort(v.begin(), v.end());
    const auto at = [&](double q) {
        return v[std::min(v.size() - 1, static_cast<std::size_t>(q * v.size()))];
    };
    return {at(0.5), at(0.99), v.back()};
}

fs::path WorkDir(const std::string& name) {
    return fs::temp_directory_path() / ("qf_bench_frame_" + name + "_" + std::to_string(getpid()));
}

// One headless run: the logic's time and allocations per frame and, when `bare` is given, the
// same frames' ray queries and path searches run again on their own (time per frame).
struct LogicRun {
    Spread logic;
    std::vector<long> allocations;  // per frame
    std::vector<bool> steady;       // no path asked for this frame or the one before
    std::vector<double> bareMs;
    bool running = false;
    glm::vec3 playerFrom{0.0f}, playerTo{0.0f};
    int cones = 0, chasing = 0;
};

// Runs the given ray queries and path searches again, on their own; returns the milliseconds.
class BareReplay {
  public:
    explicit BareReplay(const Engine::Scene& scene)
        : physics_(*scene.GetSystem<Engine::Physics::PhysicsWorld>()),
          finder_(*scene.GetSystem<Engine::Nav::PathFinder>()),
          planner_(finder_.Settings().planner) {}

    double Run(const Engine::Physics::RayQuery* rays, std::size_t rayCount,
               const Engine::Nav::PathRequestRecord* paths, std::size_t pathCount) {
        using Engine::Physics::RayQuery;
        const auto t0 = Clock::now();
        for (std::size_t i = 0; i < rayCount; ++i) {
            const RayQuery& q = rays[i];
            switch (q.kind) {
                case RayQuery::Kind::Raycast:
                    found_ += physics_.Raycast(q.origin, q.direction, q.maxDistance, q.layerMask, q.triggers)
                                  ? 1
                                  : 0;
                    break;
                case RayQuery::Kind::RaycastAll:
                    found_ +=
                        physics_.RaycastAll(q.origin, q.direction, q.maxDistance, q.layerMask, q.triggers)
                            .size();
                    break;
                case RayQuery::Kind::FlatRaycastAll:
                    physics_.FlatRaycastAll(q.origin, q.direction, q.maxDistance, q.layerMask, q.triggers,
                                            hits_);
                    found_ += hits_.size();
                    break;
            }
        }
        for (std::size_t i = 0; i < pathCount; ++i)
            found_ += planner_.Plan(finder_.Graph(), paths[i].start, paths[i].end).waypoints.size();
        benchmark::DoNotOptimize(found_);
        return Ms(t0, Clock::now());
    }

  private:
    const Engine::Physics::PhysicsWorld& physics_;
    const Engine::Nav::PathFinder& finder_;
    Engine::Nav::PathPlanner planner_;
    std::vector<Engine::Physics::RaycastHit> hits_;
    std::size_t found_ = 0;
};

LogicRun RunLogic(int bots, bool bare) {
    LogicRun run;
    FrameWorld world(bots, WorkDir("logic"));
    world.Start();
    auto& physics = *world.Scene().GetSystem<Engine::Physics::PhysicsWorld>();
    auto& finder = *world.Scene().GetSystem<Engine::Nav::PathFinder>();
    BareReplay replay(world.Scene());
    // Room for a frame's records up front, so keeping them allocates nothing inside the frame.
    std::vector<Engine::Physics::RayQuery> rays;
    std::vector<Engine::Nav::PathRequestRecord> paths;
    rays.reserve(static_cast<std::size_t>(bots + 2) * 200);
    paths.reserve(static_cast<std::size_t>(bots + 2) * 4);
    run.allocations.reserve(kFrames);
    run.steady.reserve(kFrames);
    run.bareMs.reserve(kFrames);
    std::vector<double> ms;
    ms.reserve(kFrames);
    run.playerFrom = world.PlayerPosition();
    bool askedBefore = true;
    for (int f = 0; f < kFrames; ++f) {
        rays.clear();
        paths.clear();
        if (bare)
            physics.RecordRayQueries(&rays);
        finder.RecordRequests(&paths);
        const long a0 = QfBench::Allocations();
        const auto t0 = Clock::now();
        world.Frame();
        const auto t1 = Clock::now();
        run.allocations.push_back(QfBench::Allocations() - a0);
        ms.push_back(Ms(t0, t1));
        physics.RecordRayQueries(nullptr);
        finder.RecordRequests(nullptr);
        // The same frame's queries and searches bare, right after it, on the same machine load.
        if (bare)
            run.bareMs.push_back(replay.Run(rays.data(), rays.size(), paths.data(), paths.size()));
        run.steady.push_back(paths.empty() && !askedBefore);
        askedBefore = !paths.empty();
    }
    run.playerTo = world.PlayerPosition();
    run.running = world.Running();
    run.cones = world.ConesShown();
    run.chasing = world.Chasing();
    run.logic = SpreadOf(ms);
    return run;
}

// The whole frame drawn offscreen: the logic and every GL call of the frame; the buffer swap
// (where the GPU's share is waited for) stays out of the timing.
struct DrawnRun {
    Spread frame;
    Engine::Render::FrameStats instanced, naive;
    bool running = false;
};

DrawnRun RunDrawn(int bots) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    DrawnRun run;
    FrameWorld world(bots, WorkDir("drawn"));
    Engine::Platform::AppOptions options;
    options.window.mode = Engine::Platform::VideoMode::Offscreen;
    options.fixedDeltaTime = kFrameStep;
    Engine::Platform::AppLoop loop(options);
    loop.Attach(world.Scene());
    world.Start();
    auto& render = *world.Scene().GetSystem<Engine::Render::RenderSystem>();
    render.settings.instancing = true;
    std::vector<double> ms;
    for (int f = 0; f < kFrames; ++f) {
        const auto t0 = Clock::now();
        world.Frame();
        ms.push_back(Ms(t0, Clock::now()));
        loop.Window()->Swap();
    }
    run.frame = SpreadOf(ms);
    run.instanced = render.LastFrameStats();
    render.settings.instancing = false;
    for (int f = 0; f < 3; ++f) {
        world.Frame();
        loop.Window()->Swap();
    }
    run.naive = render.LastFrameStats();
    render.settings.instancing = true;
    run.running = world.Running();
    return run;
}

// Every guard of a 200-guard level set chasing in one frame: each asks for a path at once. The
// worst frame from that one on, against the level's frames before.
struct ReplanRun {
    Spread before;
    double askingFrame = 0.0, worst = 0.0;
    int framesToDeliver = -1;
};

ReplanRun RunReplan(int bots) {
    ReplanRun run;
    FrameWorld world(bots, WorkDir("replan"));
    world.Start();
    const auto& finder = *world.Scene().GetSystem<Engine::Nav::PathFinder>();
    std::vector<double> ms;
    for (int f = 0; f < 120; ++f) {
        const auto t0 = Clock::now();
        world.Frame();
        ms.push_back(Ms(t0, Clock::now()));
    }
    run.before = SpreadOf(ms);
    for (int f = 0; f < 60; ++f) {
        const auto t0 = Clock::now();
        if (f == 0) {
            const auto& guards = world.Bots();
            for (std::size_t i = 2; i < guards.size(); ++i)
                if (guards[i])
                    FrameWorld::SetChasing(*guards[i]);
        }
        world.Frame();
        const double t = Ms(t0, Clock::now());
        if (f == 0)
            run.askingFrame = t;
        run.worst = std::max(run.worst, t);
        if (run.framesToDeliver < 0 && finder.PendingCount() == 0)
            run.framesToDeliver = f + 1;
    }
    return run;
}

// Peak resident memory of a child process that runs the level with `bots` guards headless.
double PeakKiB(const char* self, int bots) {
    const std::string count = std::to_string(bots);
    char* args[] = {const_cast<char*>(self), const_cast<char*>("--peak-memory-run"),
                    const_cast<char*>(count.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, args, environ) != 0)
        return 0.0;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? static_cast<double>(usage.ru_maxrss) : 0.0;
}

int PeakMemoryRun(int bots) {
    FrameWorld world(bots, WorkDir("peak"));
    world.Start();
    for (int f = 0; f < kFrames; ++f)
        world.Frame();
    return 0;
}

double Median(std::vector<double> v) {
    return SpreadOf(std::move(v)).median;
}

// The measured frames of a profiling run, on their own so a profiler can collect just them.
[[gnu::noinline]] void ProfiledFrames(FrameWorld& world, int frames) {
    for (int f = 0; f < frames; ++f)
        world.Frame();
}

// `--logic-run BOTS FRAMES`: the level headless and nothing else, for a profiler
// (valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*ProfiledFrames*').
int LogicOnlyRun(int bots, int frames) {
    FrameWorld world(bots, WorkDir("profile"));
    world.Start();
    ProfiledFrames(world, frames);
    return 0;
}

// `--logic-ratio BOTS RUNS`: the headless logic runs alone, each printing its medians of the
// logic and of its casts and searches bare, and their ratio: a quick A/B of one build against
// another, run alternately.
int LogicRatioRuns(int bots, int runs) {
    for (int i = 0; i < runs; ++i) {
        const LogicRun run = RunLogic(bots, true);
        const double bare = Median(run.bareMs);
        std::printf("logic_ms %.4f bare_ms %.4f ratio %.3f\n", run.logic.median, bare,
                    run.logic.median / bare);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--peak-memory-run")
        return PeakMemoryRun(std::atoi(argv[2]));
    if (argc == 4 && std::string(argv[1]) == "--logic-run")
        return LogicOnlyRun(std::atoi(argv[2]), std::atoi(argv[3]));
    if (argc == 4 && std::string(argv[1]) == "--logic-ratio")
        return LogicRatioRuns(std::atoi(argv[2]), std::atoi(argv[3]));

    // Children first, while this process is small: a child's peak counts the parent's pages it
    // starts with before it execs.
    std::vector<double> withBots, without;
    for (int i = 0; i < 3; ++i) {
        withBots.push_back(PeakKiB(argv[0], kMainBots));
        without.push_back(PeakKiB(argv[0], 0));
    }
    const double peakWith = Median(withBots), peakWithout = Median(without);

    std::map<int, LogicRun> runs;
    for (int bots : kScaleBots)
        runs[bots] = RunLogic(bots, true);
    const LogicRun& main = runs[kMainBots];
    const DrawnRun drawn = RunDrawn(kMainBots);
    const ReplanRun replan = RunReplan(200);

    std::vector<double> steadyAllocations, allAllocations;
    for (std::size_t f = 0; f < main.allocations.size(); ++f) {
        allAllocations.push_back(static_cast<double>(main.allocations[f]));
        if (main.steady[f])
            steadyAllocations.push_back(static_cast<double>(main.allocations[f]));
    }
    const double bare = Median(main.bareMs);

    std::printf(
        "NOTE %d frames of %.4f s after a 2 s warm-up; the agent walked from (%.1f, %.1f) to (%.1f, %.1f); "
        "the game %s\n",
        kFrames, kFrameStep, main.playerFrom.x, main.playerFrom.z, main.playerTo.x, main.playerTo.z,
        main.running ? "was still running with every guard" : "had stopped or lost guards");
    std::printf("NOTE at the end: %d guards with their cones drawn, %d chasing\n", main.cones, main.chasing);
    QfBench::PrintCount("logic_median_ms", main.logic.median);
    QfBench::PrintCount("logic_p99_ms", main.logic.p99);
    QfBench::PrintCount("frame_offscreen_median_ms", drawn.frame.median);
    QfBench::PrintCount("frame_offscreen_p99_ms", drawn.frame.p99);
    std::printf("NOTE the offscreen frame times the logic and every GL call; the buffer swap is left out\n");
    QfBench::PrintCount("draw_calls_per_frame", drawn.instanced.drawCalls);
    QfBench::PrintCount("triangles_per_frame", static_cast<double>(drawn.instanced.triangles));
    QfBench::PrintCount("draw_calls_naive_per_frame", drawn.naive.drawCalls);
    QfBench::PrintCount("peak_memory_kib", peakWith);
    QfBench::PrintCount("peak_memory_without_bots_kib", peakWithout);
    QfBench::PrintRatio("peak_memory_vs_without_bots", peakWith, peakWithout);
    QfBench::PrintCount("raycasts_and_searches_alone_median_ms", bare);
    QfBench::PrintRatio("frame_logic_vs_raycasts_alone", main.logic.median, bare);
    QfBench::PrintRatio("draw_calls_vs_naive", drawn.instanced.drawCalls, drawn.naive.drawCalls);
    QfBench::PrintCount("allocations_per_steady_frame_median", Median(steadyAllocations));
    QfBench::PrintCount("allocations_per_steady_frame_max",
                        steadyAllocations.empty()
                            ? 0.0
                            : *std::max_element(steadyAllocations.begin(), steadyAllocations.end()));
    QfBench::PrintCount("allocations_per_frame_median", Median(allAllocations));
    QfBench::PrintCount("steady_frames", static_cast<double>(steadyAllocations.size()));
    for (int bots : kScaleBots) {
        QfBench::PrintCount("logic_median_ms_" + std::to_string(bots) + "_bots", runs[bots].logic.median);
        QfBench::PrintCount("logic_p99_ms_" + std::to_string(bots) + "_bots", runs[bots].logic.p99);
    }
    // The scaling ratio from three runs at each end, alternated: a burst of load elsewhere on
    // the machine then moves one run's median, not the ratio.
    std::vector<double> at50{runs[50].logic.median}, at200{runs[200].logic.median};
    for (int i = 0; i < 2; ++i) {
        at50.push_back(RunLogic(50, false).logic.median);
        at200.push_back(RunLogic(200, false).logic.median);
    }
    QfBench::PrintCount("logic_median_ms_50_bots_over_3_runs", Median(at50));
    QfBench::PrintCount("logic_median_ms_200_bots_over_3_runs", Median(at200));
    QfBench::PrintRatio("logic_200_vs_50_bots", Median(at200), Median(at50));
    QfBench::PrintCount("replan_200_frame_median_before_ms", replan.before.median);
    QfBench::PrintCount("replan_200_asking_frame_ms", replan.askingFrame);
    QfBench::PrintCount("replan_200_worst_frame_ms", replan.worst);
    QfBench::PrintCount("replan_200_frames_to_deliver", replan.framesToDeliver);
    std::printf("NOTE bots  logic median ms  logic p99 ms  casts+searches alone ms  still running\n");
    for (int bots : kScaleBots)
        std::printf("NOTE %4d  %15.3f  %12.3f  %23.3f  %s\n", bots, runs[bots].logic.median,
                    runs[bots].logic.p99, Median(runs[bots].bareMs), runs[bots].running ? "yes" : "no");
    return 0;
}
