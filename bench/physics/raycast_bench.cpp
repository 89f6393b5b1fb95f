// Ray casts through PhysicsWorld::Raycast against raw btCollisionWorld::rayTest, on the same
// level-like world: a floor, a maze of walls, private-area triggers and standing guards.

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include "bench_report.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace {

using Engine::Layers;
using namespace Engine::Physics;

constexpr int kRays = 100000;
constexpr float kRayLength = 10.0f;
const std::uint32_t kObstacles = Layers::GetMask({"Default", "Wall", "Enemy"});

struct BoxSpec {
    glm::vec3 center, size;
    int layer;
    bool trigger;
};
struct GuardSpec {
    glm::vec3 position;
};
struct Ray {
    glm::vec3 origin, direction;
};

// A 60 x 60 level: floor, outer walls, a grid of wall segments with gaps, a few private
// areas and forty guards.
struct Level {
    std::vector<BoxSpec> boxes;
    std::vector<GuardSpec> guards;
    std::vector<Ray> rays;

    Level() {
        std::mt19937 rng(12345);
        std::uniform_real_distribution<float> pos(-28.0f, 28.0f), unit(0.0f, 1.0f);
        boxes.push_back({{0, -0.5f, 0}, {60, 1, 60}, Layers::Ground, false});
        for (int s : {-1, 1}) {
            boxes.push_back({{30.0f * s, 1.5f, 0}, {0.4f, 3, 60}, Layers::Wall, false});
            boxes.push_back({{0, 1.5f, 30.0f * s}, {60, 3, 0.4f}, Layers::Wall, false});
        }
        for (int i = -5; i <= 5; ++i)
            for (int j = -5; j <= 5; ++j) {
                if (unit(rng) < 0.25f)
                    continue;  // gaps
                bool alongX = unit(rng) < 0.5f;
                glm::vec3 c(5.0f * i, 1.5f, 5.0f * j);
                boxes.push_back(
                    {c, alongX ? glm::vec3(4, 3, 0.3f) : glm::vec3(0.3f, 3, 4), Layers::Wall, false});
            }
        for (int k = 0; k < 12; ++k)
            boxes.push_back({{pos(rng), 1.5f, pos(rng)}, {6, 3, 6}, Layers::PrivateArea, true});
        for (int k = 0; k < 40; ++k)
            guards.push_back({{pos(rng), 1.0f, pos(rng)}});
        for (int k = 0; k < kRays; ++k) {
            float h = unit(rng) * 6.2831853f;
            rays.push_back({{pos(rng), 1.2f, pos(rng)}, {std::sin(h), 0.0f, std::cos(h)}});
        }
    }
};

const Level& TheLevel() {
    static const Level level;
    return level;
}

// The level as engine objects in a scene.
struct EngineLevel {
    Engine::Scene scene;
    PhysicsWorld* world = nullptr;
    EngineLevel() {
        for (const BoxSpec& b : TheLevel().boxes) {
            auto& o = scene.CreateObject("box");
            o.SetLayer(b.layer);
            o.transform().SetPosition(b.center);
            o.AddComponent<BoxCollider>(b.size).SetIsTrigger(b.trigger);
        }
        for (const GuardSpec& g : TheLevel().guards) {
            auto& o = scene.CreateObject("guard");
            o.SetLayer(Layers::Enemy);
            o.transform().SetPosition(g.position);
            o.AddComponent<CapsuleCollider>(0.35f, 1.8f);
            o.AddComponent<Rigidbody>().SetIsKinematic(true);
        }
        world = &scene.GetOrAddSystem<PhysicsWorld>();
        scene.RunFrames(2, 0.02f);
    }
};

// The same level straight in Bullet: one collision object per shape, layers as filter groups.
struct RawLevel {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    void Add(std::unique_ptr<btCollisionShape> shape, const glm::vec3& at, int layer, bool trigger) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape.get());
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
        if (trigger)
            o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        world.addCollisionObject(o.get(), static_cast<int>(Layers::Mask(layer)), -1);
        shapes.push_back(std::move(shape));
        objects.push_back(std::move(o));
    }
    RawLevel() {
        for (const BoxSpec& b : TheLevel().boxes) {
            auto box = std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f);
            Add(std::move(box), b.center, b.layer, b.trigger);
        }
        for (const GuardSpec& g : TheLevel().guards)
            Add(std::make_unique<btCapsuleShape>(0.35f, 1.8f - 0.7f), g.position, Layers::Enemy, false);
        world.updateAabbs();
    }
    bool Cast(const Ray& r, float& distance) {
        btVector3 from(r.origin.x, r.origin.y, r.origin.z);
        glm::vec3 e = r.origin + r.direction * kRayLength;
        btVector3 to(e.x, e.y, e.z);
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        cb.m_collisionFilterMask = static_cast<int>(kObstacles);
        world.rayTest(from, to, cb);
        if (!cb.hasHit())
            return false;
        distance = cb.m_closestHitFraction * kRayLength;
        return true;
    }
};

void EngineRaycast(benchmark::State& state) {
    EngineLevel level;
    const auto& rays = TheLevel().rays;
    for (auto _ : state) {
        int hits = 0;
        for (const Ray& r : rays)
            if (level.world->Raycast(r.origin, r.direction, kRayLength, kObstacles))
                ++hits;
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(EngineRaycast)->Unit(benchmark::kMillisecond);

void RawRayTest(benchmark::State& state) {
    RawLevel level;
    const auto& rays = TheLevel().rays;
    for (auto _ : state) {
        int hits = 0;
        float d;
        for (const Ray& r : rays)
            if (level.Cast(r, d))
                ++hits;
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(RawRayTest)->Unit(benchmark::kMillisecond);

// Both sides must see the same world: same hits at the same distances.
void CheckAgreement() {
    EngineLevel ours;
    RawLevel raw;
    int hits = 0, disagree = 0;
    for (const Ray& r : TheLevel().rays) {
        auto a = ours.world->Raycast(r.origin, r.direction, kRayLength, kObstacles);
        float d = 0.0f;
        bool b = raw.Cast(r, d);
        if (a)
            ++hits;
        if (b && d <= 1e-5f)
            b = false;  // starts inside a shape: the engine does not count it
        // Curved shapes are cast by GJK to a tolerance of about a centimetre.
        // Curved shapes and box edges are cast by GJK to about a centimetre, so a ray that
        // grazes an edge may hit on one side and miss on the other.
        if (bool(a) != b || (a && std::abs(a->distance - d) > 0.02f))
            ++disagree;
    }
    QfBench::PrintCount("rays", kRays);
    QfBench::PrintCount("rays_hit", hits);
    QfBench::PrintCount("rays_disagreeing", disagree);
}

}  // namespace

int main(int argc, char** argv) {
    auto medians = QfBench::RunAll(argc, argv);
    QfBench::PrintRatio("raycast_vs_bullet_raytest", medians.Median("EngineRaycast"),
                        medians.Median("RawRayTest"));
    CheckAgreement();
    return 0;
}
