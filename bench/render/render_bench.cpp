// Frame cost of a level with 50 animated humanoids (CPU time to build and submit one frame,
// offscreen, and the same frame headless), and the time to first frame and peak memory of
// the game against a minimal SDL2 + GL program of our own, measured as child processes.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "bench_report.h"
#include "bench_scene.h"
#include "engine/platform/app_loop.h"
#include "engine/render/render_system.h"

extern char** environ;

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct FrameStats {
    double drawCalls = 0;
    double triangles = 0;
    double culled = 0;
    double allocations = 0;  // heap allocations per frame (the whole frame), after the warm-up
};
FrameStats g_stats[2];  // one draw per renderer, grouped

// First argument 1: grouped drawing (instances, merged streams, static batches); 0: one draw
// per renderer. Second argument 1: with the shadow pass; 0: without it.
void BM_FrameSubmit50Humanoids(benchmark::State& state) {
    const bool grouped = state.range(0) != 0;
    const bool shadows = state.range(1) != 0;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Engine::Platform::AppOptions o;
    o.window.mode = Engine::Platform::VideoMode::Offscreen;
    o.fixedDeltaTime = kDt;
    Engine::Platform::AppLoop loop(o);
    Engine::Scene scene;
    loop.Attach(scene);
    QfBench::BuildLevel(scene, 50);
    auto& rs = *scene.GetSystem<Engine::Render::RenderSystem>();
    rs.settings.instancing = grouped;
    rs.settings.shadows = shadows;
    // QF_SHADOW_SIZE measures another shadow map size than the default.
    if (const char* size = std::getenv("QF_SHADOW_SIZE"))
        rs.settings.shadowMapSize = std::atoi(size);
    for (int i = 0; i < 10; ++i)
        loop.RunFrame();  // uploads and program builds out of the way
    long allocations = 0;
    for (auto _ : state) {
        const long before = QfBench::Allocations();
        scene.Frame(kDt);  // animation, scene walk, sorting and every GL call of the frame
        allocations += QfBench::Allocations() - before;
        state.PauseTiming();
        loop.Window()->Swap();  // the GPU's share stays out of the timing
        state.ResumeTiming();
    }
    if (!shadows)
        return;
    g_stats[grouped] = {static_cast<double>(rs.LastFrameStats().drawCalls),
                        static_cast<double>(rs.LastFrameStats().triangles),
                        static_cast<double>(rs.LastFrameStats().culled),
                        static_cast<double>(allocations) / static_cast<double>(state.iterations())};
}
BENCHMARK(BM_FrameSubmit50Humanoids)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200);

void BM_FrameHeadless50Humanoids(benchmark::State& state) {
    Engine::Scene scene;
    QfBench::BuildLevel(scene, 50);
    for (auto _ : state)
        scene.Frame(kDt);
}
BENCHMARK(BM_FrameHeadless50Humanoids)->Unit(benchmark::kMicrosecond)->Iterations(200);

struct ChildRun {
    double seconds = 0;
    double peakKiB = 0;
    int status = -1;
};

ChildRun RunChild(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    ChildRun r;
    if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
        return r;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.peakKiB = static_cast<double>(usage.ru_maxrss);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// Runs each program `runs` times, alternating, and prints median time and peak memory ratios.
// One unmeasured run of each comes first, so both find the driver's shader cache and the files
// warm. With a `shot` path, a run counts only if the program wrote that screenshot (proof that
// it drew).
void CompareFirstFrame(const std::string& what, const std::vector<std::string>& ours,
                       const std::filesystem::path& shot, const std::vector<std::string>& peer, int runs) {
    std::vector<double> oursT, oursM, peerT, peerM;
    for (int i = -1; i < runs; ++i) {
        if (!shot.empty())
            std::filesystem::remove(shot);
        ChildRun a = RunChild(ours);
        if (a.status != 0 || (!shot.empty() && !std::filesystem::exists(shot))) {
            std::printf("NOTE %s: exit status %d and %s; no ratio for it\n", what.c_str(), a.status,
                        std::filesystem::exists(shot) ? "a screenshot"
                                                      : "no screenshot (it drew no frame offscreen)");
            return;
        }
        ChildRun b = RunChild(peer);
        if (b.status != 0) {
            std::printf("NOTE minimal GL peer failed with status %d\n", b.status);
            return;
        }
        if (i < 0)
            continue;  // the warm-up pair
        oursT.push_back(a.seconds), oursM.push_back(a.peakKiB), peerT.push_back(b.seconds),
            peerM.push_back(b.peakKiB);
    }
    QfBench::PrintCount(what + "_first_frame_ms", Median(oursT) * 1e3);
    QfBench::PrintCount(what + "_peak_kib", Median(oursM));
    QfBench::PrintCount("minimal_gl_first_frame_ms", Median(peerT) * 1e3);
    QfBench::PrintCount("minimal_gl_peak_kib", Median(peerM));
    QfBench::PrintRatio(what + "_first_frame_vs_minimal_gl", Median(oursT), Median(peerT));
    QfBench::PrintRatio(what + "_peak_memory_vs_minimal_gl", Median(oursM), Median(peerM));
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Child processes first, while this process is small: a child's peak memory counts the
    // parent's pages it starts with before it execs.
    const auto dir = std::filesystem::temp_directory_path() / "qf_bench_render";
    std::filesystem::create_directories(dir);
    const auto data = dir / "data";
    std::filesystem::create_directories(data);
    // QF_BENCH_QUICK leaves out the child processes, for the frame benchmarks alone.
    const bool quick = std::getenv("QF_BENCH_QUICK") != nullptr;
    if (!quick)
        CompareFirstFrame("engine_shell", {QF_FIRST_FRAME_PROBE}, {}, {QF_MINIMAL_GL_PEER}, 15);
    if (!quick)
        CompareFirstFrame("quietfox",
                          {QF_QUIETFOX, "--data-dir", data.string(), "--frames", "1", "--screenshot",
                           "0:" + (dir / "quietfox.png").string()},
                          dir / "quietfox.png", {QF_MINIMAL_GL_PEER}, 15);
    auto medians = QfBench::RunAll(argc, argv, 5);
    // Keys are the function's name followed by its argument, if any.
    auto median = [&](const std::string& prefix) {
        for (auto& [name, value] : medians.medians)
            if (name.rfind(prefix, 0) == 0)
                return value;
        return 0.0;
    };
    const double grouped = median("BM_FrameSubmit50Humanoids1/1"),
                 naive = median("BM_FrameSubmit50Humanoids0/1");
    QfBench::PrintCount("frame_submit_50_humanoids_us", grouped);
    QfBench::PrintCount("frame_submit_50_humanoids_naive_us", naive);
    QfBench::PrintCount("frame_submit_50_humanoids_without_shadows_us",
                        median("BM_FrameSubmit50Humanoids1/0"));
    QfBench::PrintCount("frame_headless_50_humanoids_us", median("BM_FrameHeadless50Humanoids"));
    QfBench::PrintCount("draw_calls_50_humanoids", g_stats[1].drawCalls);
    QfBench::PrintCount("draw_calls_50_humanoids_naive", g_stats[0].drawCalls);
    QfBench::PrintCount("triangles_50_humanoids", g_stats[1].triangles);
    QfBench::PrintCount("triangles_50_humanoids_naive", g_stats[0].triangles);
    QfBench::PrintCount("culled_renderers_50_humanoids", g_stats[1].culled);
    QfBench::PrintCount("allocations_per_frame_50_humanoids", g_stats[1].allocations);
    QfBench::PrintCount("allocations_per_frame_50_humanoids_naive", g_stats[0].allocations);
    QfBench::PrintRatio("draw_calls_vs_naive", g_stats[1].drawCalls, g_stats[0].drawCalls);
    QfBench::PrintRatio("frame_submit_vs_naive", grouped, naive);
    return 0;
}
