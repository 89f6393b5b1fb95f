// Per-frame dispatch of Update to 10,000 behaviours through the scene, against a plain loop
// of virtual calls over a vector of the same objects.

#include <memory>
#include <vector>

#include "bench_report.h"
#include "engine/core/scene.h"

namespace {

constexpr int kCount = 10000;

// Two behaviour classes, alternating, so neither loop can be devirtualised by guessing the
// only implementation.
class Spinner : public Engine::Behaviour {
  public:
    float value = 0.0f;
    virtual void Step(float dt) = 0;
};
class ForwardSpinner : public Spinner {
  public:
    void Step(float dt) override { value += dt; }

  protected:
    void Update(float dt) override { value += dt; }
};
class BackwardSpinner : public Spinner {
  public:
    void Step(float dt) override { value -= dt; }

  protected:
    void Update(float dt) override { value -= dt; }
};

std::vector<Spinner*> MakeSpinners(Engine::Scene& scene) {
    std::vector<Spinner*> spinners;
    for (int i = 0; i < kCount; ++i) {
        Engine::GameObject& o = scene.CreateObject("s");
        if (i % 2)
            spinners.push_back(&o.AddComponent<ForwardSpinner>());
        else
            spinners.push_back(&o.AddComponent<BackwardSpinner>());
    }
    return spinners;
}

// The scene's Update walk alone: a frame with no fixed step (dt below the physics step) and
// nothing else registered, so the time is the walk over 10,000 behaviours.
void SceneDispatch(benchmark::State& state) {
    Engine::SceneSettings settings;
    settings.fixedDeltaTime = 1.0f;  // keep FixedUpdate walks out of the measured frames
    Engine::Scene scene(settings);
    std::vector<Spinner*> spinners = MakeSpinners(scene);
    scene.Frame(0.001f);  // Start everything
    for (auto _ : state) {
        scene.Frame(0.001f);
        benchmark::DoNotOptimize(spinners[0]->value);
    }
}
BENCHMARK(SceneDispatch);

void PlainVirtualLoop(benchmark::State& state) {
    Engine::Scene scene;
    std::vector<Spinner*> spinners = MakeSpinners(scene);
    // Two virtual calls per object per frame, as the scene's Update and LateUpdate walks make.
    for (auto _ : state) {
        for (Spinner* s : spinners)
            s->Step(0.001f);
        for (Spinner* s : spinners)
            s->Step(0.0f);
        benchmark::DoNotOptimize(spinners[0]->value);
    }
}
BENCHMARK(PlainVirtualLoop);

}  // namespace

int main(int argc, char** argv) {
    auto medians = QfBench::RunAll(argc, argv);
    QfBench::PrintRatio("update_dispatch_vs_virtual_loop", medians.Median("SceneDispatch"),
                        medians.Median("PlainVirtualLoop"));
    QfBench::PrintCount("behaviours", kCount);
    return 0;
}
