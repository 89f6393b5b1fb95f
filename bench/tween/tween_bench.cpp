// 10,000 float tweens stepped for 600 frames: the engine's tween system (through the scene's
// frame), the same tweens in tweeny, and a bare loop evaluating the same eases into a float
// array (the limit). Also counts heap allocations per frame in steady state.

#include <cstdint>  // before tweeny, whose headers use the fixed-width types without including it
#include <vector>

#include <tweeny/tweeny.h>

#include "allocation_counter.h"
#include "bench_report.h"
#include "engine/core/scene.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"

namespace {

constexpr int kTweens = 10000;
constexpr int kFrames = 600;
constexpr float kDt = 1.0f / 60.0f;

// Durations from 5 to 15 s, so most tweens are still running after the 10 s of frames and the
// work per frame stays the same throughout; eases cycle through every curve, or are all out-quad.
float DurationOf(int i) {
    // The remainder runs from 0 to 100: tween 0 lasts 5 s, tween 50 lasts 10 s, tween 100 lasts 15
    // s, and tween 101 starts again at 5 s.
    return 5.0f + static_cast<float>(i % 101) * 0.1f;
}
// All three contenders take their curve from here, so tween i has the same ease in each. The cast
// relies on the enumerators being numbered from 0 without gaps up to kEaseCount.
Engine::Ease EaseOf(int i, bool mixed) {
    return mixed ? static_cast<Engine::Ease>(i % Engine::kEaseCount) : Engine::Ease::OutQuad;
}

// Each iteration builds a new scene with all its tweens while the clock is paused, then times 600
// whole scene frames, so the figure includes whatever else a frame does.
void EngineTweens(benchmark::State& state, bool mixed) {
    // The tweens hold raw pointers into this vector, so it must outlive the scene and never be
    // resized while they exist.
    std::vector<float> values(kTweens, 0.0f);
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Engine::Scene>();
        for (int i = 0; i < kTweens; ++i) {
            float* v = &values[static_cast<std::size_t>(i)];
            Engine::Tweens::To<float>(
                *scene, [v] { return *v; }, [v](float x) { *v = x; }, 1.0f, DurationOf(i))
                .SetEase(EaseOf(i, mixed));
        }
        state.ResumeTiming();
        for (int f = 0; f < kFrames; ++f)
            scene->Frame(kDt);
        benchmark::DoNotOptimize(values.data());
        state.PauseTiming();
        // The scene goes first, while the values its tweens point to are still there. Zeroing them
        // then makes the next iteration's getters read 0, not the results of this run.
        scene.reset();
        std::fill(values.begin(), values.end(), 0.0f);
        state.ResumeTiming();
    }
}

using FloatTween = tweeny::tween<float>;

// Builds tweeny's counterpart of engine tween i: from 0 to 1 with the same duration and curve. A
// new engine ease needs a case here, because EaseOf picks it up through kEaseCount and without a
// case tweeny would keep its default curve.
FloatTween MakeTweeny(int i, bool mixed) {
    using e = tweeny::easing;
    // Tweeny counts time in whole numbers, so durations are given in microseconds: 5 s becomes
    // 5,000,000. Milliseconds would round a 60 Hz step much more coarsely.
    auto t = tweeny::from(0.0f).to(1.0f).during(static_cast<std::uint32_t>(DurationOf(i) * 1e6f));
    switch (EaseOf(i, mixed)) {
        using E = Engine::Ease;
        case E::Linear:
            t.via(e::linear);
            break;
        case E::InSine:
            t.via(e::sinusoidalIn);
            break;
        case E::OutSine:
            t.via(e::sinusoidalOut);
            break;
        case E::InOutSine:
            t.via(e::sinusoidalInOut);
            break;
        case E::InQuad:
            t.via(e::quadraticIn);
            break;
        case E::OutQuad:
            t.via(e::quadraticOut);
            break;
        case E::InOutQuad:
            t.via(e::quadraticInOut);
            break;
        case E::InCubic:
            t.via(e::cubicIn);
            break;
        case E::OutCubic:
            t.via(e::cubicOut);
            break;
        case E::InOutCubic:
            t.via(e::cubicInOut);
            break;
        case E::InQuart:
            t.via(e::quarticIn);
            break;
        case E::OutQuart:
            t.via(e::quarticOut);
            break;
        case E::InOutQuart:
            t.via(e::quarticInOut);
            break;
        case E::InQuint:
            t.via(e::quinticIn);
            break;
        case E::OutQuint:
            t.via(e::quinticOut);
            break;
        case E::InOutQuint:
            t.via(e::quinticInOut);
            break;
        case E::InExpo:
            t.via(e::exponentialIn);
            break;
        case E::OutExpo:
            t.via(e::exponentialOut);
            break;
        case E::InOutExpo:
            t.via(e::exponentialInOut);
            break;
        case E::InCirc:
            t.via(e::circularIn);
            break;
        case E::OutCirc:
            t.via(e::circularOut);
            break;
        case E::InOutCirc:
            t.via(e::circularInOut);
            break;
        case E::InBack:
            t.via(e::backIn);
            break;
        case E::OutBack:
            t.via(e::backOut);
            break;
        case E::InOutBack:
            t.via(e::backInOut);
            break;
        case E::InElastic:
            t.via(e::elasticIn);
            break;
        case E::OutElastic:
            t.via(e::elasticOut);
            break;
        case E::InOutElastic:
            t.via(e::elasticInOut);
            break;
        case E::InBounce:
            t.via(e::bounceIn);
            break;
        case E::OutBounce:
            t.via(e::bounceOut);
            break;
        case E::InOutBounce:
            t.via(e::bounceInOut);
            break;
    }
    return t;
}

void Tweeny(benchmark::State& state, bool mixed) {
    std::vector<float> values(kTweens, 0.0f);
    // Truncated to 16666, so 600 steps add up to 9.9996 s, 0.4 ms less than the other contenders.
    // The unsigned type matters too: it selects tweeny's step by time, while a float would be
    // taken as a fraction of the whole tween.
    const auto step = static_cast<std::uint32_t>(kDt * 1e6f);  // microseconds
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<FloatTween> tweens;
        // Room for all tweens is taken up front, so the vector does not move them while it is
        // being filled.
        tweens.reserve(kTweens);
        for (int i = 0; i < kTweens; ++i)
            tweens.push_back(MakeTweeny(i, mixed));
        state.ResumeTiming();
        for (int f = 0; f < kFrames; ++f)
            for (std::size_t i = 0; i < tweens.size(); ++i)
                values[i] = tweens[i].step(step);
        benchmark::DoNotOptimize(values.data());
    }
}

// The limit: the same eases evaluated into a float array, with no bookkeeping at all.
void BareLoop(benchmark::State& state, bool mixed) {
    // Separate flat arrays keep the inner loop to plain indexed reads and writes. Durations and
    // eases stay the same for all iterations, so they are filled once, outside the timing.
    std::vector<float> values(kTweens), elapsed(kTweens), durations(kTweens);
    std::vector<Engine::Ease> eases(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        durations[static_cast<std::size_t>(i)] = DurationOf(i);
        eases[static_cast<std::size_t>(i)] = EaseOf(i, mixed);
    }
    for (auto _ : state) {
        // Only the clocks need resetting, since every value is overwritten in the first frame.
        // This is timed, but it is 10,000 writes against 6,000,000 ease evaluations.
        std::fill(elapsed.begin(), elapsed.end(), 0.0f);
        for (int f = 0; f < kFrames; ++f)
            for (std::size_t i = 0; i < values.size(); ++i) {
                elapsed[i] += kDt;
                // The clamp holds a finished tween at its end value. Tween 0 is done after about
                // 300 frames and is still evaluated for the rest, so the loop does not get shorter
                // as tweens end.
                const float p = std::min(elapsed[i] / durations[i], 1.0f);
                // Start plus distance times eased progress, written out with the same 0 and 1 the
                // other contenders animate between.
                values[i] = 0.0f + (1.0f - 0.0f) * Engine::EvaluateEase(eases[i], p);
            }
        benchmark::DoNotOptimize(values.data());
    }
}

// The second argument becomes the part of the name after the slash, as in EngineTweens/mixed. The
// lookups in main spell these names out, so a renamed capture must be changed there too.
BENCHMARK_CAPTURE(EngineTweens, mixed, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Tweeny, mixed, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BareLoop, mixed, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EngineTweens, outquad, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Tweeny, outquad, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BareLoop, outquad, false)->Unit(benchmark::kMillisecond);

// Snapshots the allocation counter around the tween system's update (systems run in the order
// they were added: one probe before the tween system, one after).
struct ProbeBefore : Engine::SceneSystem {
    explicit ProbeBefore(Engine::Scene&) {}
    void OnTweenUpdate(Engine::Scene&, float) override { at = QfBench::Allocations(); }
    // The counter's running total at the start of the current frame's tween update, overwritten
    // each frame.
    long at = 0;
};
struct ProbeAfter : Engine::SceneSystem {
    explicit ProbeAfter(Engine::Scene&) {}
    void OnTweenUpdate(Engine::Scene& scene, float) override {
        // Adds this frame's difference to the sum. The lookup is dereferenced unchecked, so a
        // ProbeBefore must be in the same scene.
        inUpdate += QfBench::Allocations() - scene.GetSystem<ProbeBefore>()->at;
    }
    long inUpdate = 0;
};

// Both figures are averages over the measured frames. The tween update runs inside the frame, so
// perFrame includes inTweenUpdate.
struct Allocations {
    double perFrame;  // the whole frame, with the churn's tween making
    double inTweenUpdate;
};

// Heap allocations per frame once running: the 10,000 float tweens, and with a churn where 100
// short tweens and a small sequence are made and finished every frame.
Allocations AllocationsPerFrame(bool churn) {
    Engine::Scene scene;
    // These three lines must stay in this order, ahead of the first tween: the tween system has to
    // sit between the probes for its update to fall between their readings.
    scene.GetOrAddSystem<ProbeBefore>();
    scene.GetOrAddSystem<Engine::TweenSystem>();
    ProbeAfter& after = scene.GetOrAddSystem<ProbeAfter>();
    std::vector<float> values(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[static_cast<std::size_t>(i)];
        // At 1000 s none of these can finish in the 720 frames, or 12 s, that follow, so the
        // number of long tweens stays constant.
        Engine::Tweens::To<float>(
            scene, [v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1000.0f);
    }
    Engine::GameObject& object = scene.CreateObject("churn");
    auto frame = [&] {
        if (churn) {
            // A 0.05 s tween lasts about three frames, so with 100 new ones per frame roughly 300
            // are alive at once. Completion puts the value back to 1, giving later tweens a
            // distance to cover again.
            for (int i = 0; i < 100; ++i) {
                float* v = &values[static_cast<std::size_t>(i)];
                Engine::Tweens::To<float>(
                    scene, [v] { return *v; }, [v](float x) { *v = x; }, 0.0f, 0.05f)
                    .OnComplete([v] { *v = 1.0f; });
            }
            // Sequences from neighbouring frames overlap on the one transform. Its pose is of no
            // interest here, only the allocations made on the way.
            Engine::Sequence s = Engine::Tweens::NewSequence(scene);
            s.Append(Engine::Tweens::Scale(object.transform(), 2.0f, 0.05f));
            s.Join(Engine::Tweens::TurnBy(object.transform(), 90.0f, 0.05f));
            s.AppendCallback([&values] { values[0] = 2.0f; });
        }
        scene.Frame(kDt);
    };
    for (int f = 0; f < 120; ++f)
        frame();  // warm up: pools and vectors reach their size
    const long before = QfBench::Allocations();
    // Cleared at the same point where the total is noted, so both averages cover the same 600
    // frames and leave the warm-up out.
    after.inUpdate = 0;
    constexpr int kMeasured = 600;
    for (int f = 0; f < kMeasured; ++f)
        frame();
    // Dividing as doubles keeps rare allocations visible: a single one in 600 frames shows as
    // about 0.0017 and not as zero.
    return {static_cast<double>(QfBench::Allocations() - before) / kMeasured,
            static_cast<double>(after.inUpdate) / kMeasured};
}

// The same frames of a scene without tweens: what the rest of the frame allocates.
double EmptyFrameAllocations() {
    // Uses the same 120 warm-up and 600 measured frames as AllocationsPerFrame, so the two results
    // can be compared directly.
    Engine::Scene scene;
    for (int f = 0; f < 120; ++f)
        scene.Frame(kDt);
    const long before = QfBench::Allocations();
    for (int f = 0; f < 600; ++f)
        scene.Frame(kDt);
    return static_cast<double>(QfBench::Allocations() - before) / 600;
}

}  // namespace

int main(int argc, char** argv) {
    auto m = QfBench::RunAll(argc, argv, 5);
    QfBench::PrintRatio("tween_vs_tweeny", m.Median("EngineTweens/mixed"), m.Median("Tweeny/mixed"));
    QfBench::PrintRatio("tween_vs_bare_loop", m.Median("EngineTweens/mixed"), m.Median("BareLoop/mixed"));
    QfBench::PrintRatio("tween_outquad_vs_tweeny", m.Median("EngineTweens/outquad"),
                        m.Median("Tweeny/outquad"));
    QfBench::PrintRatio("tween_outquad_vs_bare_loop", m.Median("EngineTweens/outquad"),
                        m.Median("BareLoop/outquad"));
    // Each call builds its own scene, so the churn run inherits no grown pools or vectors from the
    // steady one.
    const Allocations steady = AllocationsPerFrame(false);
    const Allocations churn = AllocationsPerFrame(true);
    QfBench::PrintCount("tween_update_allocations_per_frame", steady.inTweenUpdate);
    QfBench::PrintCount("tween_update_allocations_per_frame_churn", churn.inTweenUpdate);
    QfBench::PrintCount("frame_allocations_per_frame_with_tweens", steady.perFrame);
    QfBench::PrintCount("frame_allocations_per_frame_churn", churn.perFrame);
    // The baseline for the two whole-frame counts above: what exceeds it comes with the tweens,
    // the probes and the churn object.
    QfBench::PrintCount("frame_allocations_per_frame_no_tweens", EmptyFrameAllocations());
    QfBench::PrintCount("tweens", kTweens);
    return 0;
}
