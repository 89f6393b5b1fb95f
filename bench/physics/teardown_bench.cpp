// Leaving a big level: every physics object of 500 and of 2,000 actors leaves the world, once
// by destroying the actors in a frame and once by destroying the scene. Each actor is built
// like a bot: a kinematic body with a capsule, and a ragdoll of eleven inert limb bodies held
// by ten joints. Removal that is constant per object makes 2,000 actors cost four times 500.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench_report.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace {

using namespace Engine::Physics;
using Engine::GameObject;
using Engine::Layers;
using Engine::Scene;

constexpr int kSmall = 500;
constexpr int kLarge = 2000;
constexpr int kLimbBodies = 11;
constexpr int kLimbJoints = 10;

Rigidbody& Limb(Scene& scene, GameObject& parent, const glm::vec3& at, Rigidbody* joinedTo, bool hinge) {
    GameObject& o = scene.CreateObject("limb", &parent.transform());
    o.transform().SetLocalPosition(at);
    auto& body = o.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    o.AddComponent<CapsuleCollider>(0.06f, 0.3f).SetEnabled(false);  // on at death
    if (joinedTo) {
        if (hinge)
            o.AddComponent<HingeJoint>().SetConnectedBody(joinedTo);
        else
            o.AddComponent<ConeTwistJoint>().SetConnectedBody(joinedTo);
    }
    return body;
}

void AddActor(Scene& scene, int index) {
    GameObject& root = scene.CreateObject("actor");
    root.SetLayer(Layers::Enemy);
    root.transform().SetPosition(
        {2.0f * static_cast<float>(index % 50), 0.0f, 2.0f * static_cast<float>(index / 50)});
    root.AddComponent<Rigidbody>().SetIsKinematic(true);
    root.AddComponent<CapsuleCollider>(0.4f, 1.8f).SetCenter({0.0f, 0.9f, 0.0f});
    Rigidbody& hips = Limb(scene, root, {0, 0.95f, 0}, nullptr, false);
    Rigidbody& spine = Limb(scene, hips.gameObject(), {0, 0.08f, 0}, &hips, false);
    Limb(scene, spine.gameObject(), {0, 0.56f, 0}, &spine, false);
    for (float side : {-1.0f, 1.0f}) {
        Rigidbody& upperArm = Limb(scene, spine.gameObject(), {side * 0.26f, 0.48f, 0}, &spine, false);
        Limb(scene, upperArm.gameObject(), {0, -0.29f, 0}, &upperArm, true);
        Rigidbody& thigh = Limb(scene, hips.gameObject(), {side * 0.1f, -0.06f, 0}, &hips, false);
        Limb(scene, thigh.gameObject(), {0, -0.44f, 0}, &thigh, true);
    }
}

// A floor and `actors` actors, stepped until Bullet holds every body and joint.
std::unique_ptr<Scene> BuildLevel(int actors) {
    auto scene = std::make_unique<Scene>();
    GameObject& floor = scene->CreateObject("floor");
    floor.SetLayer(Layers::Ground);
    floor.transform().SetPosition({50.0f, -0.5f, 40.0f});
    floor.AddComponent<BoxCollider>(glm::vec3(120.0f, 1.0f, 120.0f));
    for (int i = 0; i < actors; ++i)
        AddActor(*scene, i);
    scene->RunFrames(2, 0.02f);
    return scene;
}

template <class Teardown>
void TimeTeardown(benchmark::State& state, Teardown teardown) {
    const int actors = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::unique_ptr<Scene> scene = BuildLevel(actors);
        auto start = std::chrono::steady_clock::now();
        teardown(scene);
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["bodies"] = actors * (1 + kLimbBodies);
    state.counters["joints"] = actors * kLimbJoints;
}

// The game's way out of a level: its objects are destroyed and the frame ends.
void LevelExit(benchmark::State& state) {
    TimeTeardown(state, [](std::unique_ptr<Scene>& scene) {
        for (int i = scene->RootCount(); i-- > 0;)
            scene->Destroy(&scene->Root(i));
        scene->Frame(0.02f);
        benchmark::DoNotOptimize(scene->GetSystem<PhysicsWorld>()->BodyCount());
    });
}
BENCHMARK(LevelExit)->Arg(kSmall)->Arg(kLarge)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void SceneTeardown(benchmark::State& state) {
    TimeTeardown(state, [](std::unique_ptr<Scene>& scene) { scene.reset(); });
}
BENCHMARK(SceneTeardown)
    ->Arg(kSmall)
    ->Arg(kLarge)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    auto medians = QfBench::RunAll(argc, argv, 5);
    // Medians are keyed by name and argument; the times are in milliseconds.
    const double scale = static_cast<double>(kLarge) / kSmall;
    for (const char* name : {"LevelExit", "SceneTeardown"}) {
        const double large = medians.Median(std::string(name) + std::to_string(kLarge));
        const double small = medians.Median(std::string(name) + std::to_string(kSmall));
        QfBench::PrintRatio(std::string(name) + "_2000_vs_4x_500", large, scale * small);
        QfBench::PrintCount(std::string(name) + "_2000_ms", large);
    }
    QfBench::PrintCount("actors", kLarge);
    QfBench::PrintCount("bodies", kLarge * (1 + kLimbBodies));
    QfBench::PrintCount("joints", kLarge * kLimbJoints);
    return 0;
}
