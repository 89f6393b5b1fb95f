// One gameplay frame of 50 watching guards, each with its vision and a 45-step view cone, on a
// 64 x 64 walled level in the real headless game, against the same frame's ray casts alone
// (the raw physics queries the cones make), and against the frame with the guards locked.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <glm/trigonometric.hpp>

#include "bench_assets.h"
#include "bench_report.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "game/actors/actor.h"
#include "game/bots/actor_detection_mesh_controller.h"
#include "game/bots/bot_vision.h"
#include "game/content/game_content.h"
#include "game/content/main_scene_builder.h"
#include "game/flow/enemy_manager.h"
#include "game/flow/game_manager.h"

namespace {
namespace fs = std::filesystem;
using Game::Actors::ActorDetectionMeshController;
using Game::Actors::BotVision;
using Game::Managers::EnemyManager;
using Game::Managers::GameManager;

constexpr int kBots = 50;
constexpr float kFrame = 1.0f / 60.0f;

// A 64 x 64 guards' hall: outer walls, and in front of each guard a short wall; the guards walk
// three units to and fro, so their cones meet the walls, the floor beyond and each other's rows.
// The agent waits in a corner out of every cone.
std::string BenchLevel() {
    std::string walls = R"({ "from": [-32, -32], "to": [32, -32] }, { "from": [32, -32], "to": [32, 32] },
        { "from": [32, 32], "to": [-32, 32] }, { "from": [-32, 32], "to": [-32, -32] })";
    std::string bots;
    for (int i = 0; i < kBots; ++i) {
        const float x = -27.0f + 6.0f * static_cast<float>(i % 10);
        const float z = -24.0f + 11.0f * static_cast<float>(i / 10);
        walls += fmt::format(R"(, {{ "from": [{}, {}], "to": [{}, {}] }})", x - 1.5f, z + 5.0f, x + 1.5f, z + 5.0f);
        bots += fmt::format(R"({}{{ "position": [{}, 0, {}], "heading": {}, "bot": {{ "id": "g{}", "skin": "guard",
            "commands": [ {{ "type": "Move", "target": [{}, 0, {}] }}, {{ "type": "Move", "target": [{}, 0, {}] }} ] }} }})",
                            i ? ", " : "", x, z, (i * 37) % 360, i, x, z + 3.0f, x, z);
    }
    return fmt::format(R"({{ "name": "VisionBench", "maxLevelTime": 3600,
        "floor": {{ "center": [0, 0, 0], "size": [64, 64] }}, "walls": [ {} ],
        "areas": [ {{ "type": "PrivateArea", "name": "GuardsHall", "center": [0, 1, 0], "size": [63, 2, 63],
                     "requiredSkin": "guard" }} ],
        "finish": {{ "position": [-30, 0, -30], "size": [1, 2, 1], "requiredBots": [] }},
        "player": {{ "position": [31, 0, 31] }}, "spawnPoints": [ {} ] }})",
                       walls, bots);
}

struct World {
    std::unique_ptr<Game::Content::GameContent> content;
    std::unique_ptr<Engine::Scene> scene;
};

const std::vector<Engine::Ref<Game::Actors::Actor>>& Bots() {
    return GameManager::Manager<EnemyManager>().SpawnedEnemies();
}

// Every guard watches and draws its cone; nobody has seen the agent.
bool Watching() {
    if (static_cast<int>(Bots().size()) != kBots || !GameManager::IsGameActive())
        return false;
    for (const auto& bot : Bots()) {
        const auto& cone = bot->Component<ActorDetectionMeshController>();
        if (!cone.IsShown() || cone.LastCasts().size() != static_cast<std::size_t>(cone.steps) + 1 ||
            bot->Component<BotVision>().TimerRunning())
            return false;
    }
    return true;
}

void Frames(benchmark::State& state, World& world, bool lockBots) {
    if (!Watching()) {
        state.SkipWithError("the bench level did not start with its guards watching");
        return;
    }
    const int token = 0;
    if (lockBots)
        for (const auto& bot : Bots())
            bot->LockUpdate(&token);
    for (auto _ : state)
        world.scene->RunFrames(1, kFrame);
    if (lockBots)
        for (const auto& bot : Bots())
            bot->UnlockUpdate(&token);
    if (!Watching())
        state.SkipWithError("the guards stopped watching or saw the agent");
}

// The cones' ray casts of one frame, alone: the same rays with the same layers and triggers.
void RawRayCasts(benchmark::State& state, World& world) {
    const auto* physics = world.scene->GetSystem<Engine::Physics::PhysicsWorld>();
    const auto& first = Bots().front()->Component<ActorDetectionMeshController>();
    const BotVision& vision = Bots().front()->Component<BotVision>();
    const std::uint32_t mask = vision.ObstacleMask() | Engine::Layers::Mask(Engine::Layers::PrivateArea);
    const int steps = first.steps;
    const float angle = vision.DetectionAngle(), range = vision.DetectionRange();
    std::size_t hits = 0;
    for (auto _ : state) {
        for (const auto& bot : Bots()) {
            const Engine::Transform& t = bot->transform();
            const glm::vec3 origin = t.Position() + glm::vec3(0.0f, first.lift, 0.0f);
            const glm::vec3 f = t.Forward();
            const float heading = glm::degrees(std::atan2(f.x, f.z));
            for (int i = 0; i <= steps; ++i) {
                const float h = glm::radians(heading - angle * 0.5f + angle * static_cast<float>(i) / steps);
                hits += physics
                            ->RaycastAll(origin, {std::sin(h), 0.0f, std::cos(h)}, range, mask,
                                         Engine::Physics::QueryTriggerInteraction::Collide)
                            .size();
            }
        }
        benchmark::DoNotOptimize(hits);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path dir = fs::temp_directory_path() / "qf_bench_vision";
    World world;
    world.content = Game::Content::GameContent::Load(QfBench::BenchAssets(dir, BenchLevel()));
    Engine::SceneSettings settings;
    settings.dataDirectory = dir / "data";
    world.scene = std::make_unique<Engine::Scene>(settings);
    world.scene->screen() = {540, 960};
    Game::Content::MainSceneBuilder::Build(*world.scene, *world.content);
    world.scene->RunFrames(1, kFrame);
    GameManager::StartGame();
    world.scene->RunFrames(120, kFrame);  // the guards are on their way, their cones drawn

    benchmark::RegisterBenchmark("BotsVisionFrame", [&](benchmark::State& s) { Frames(s, world, false); });
    benchmark::RegisterBenchmark("FrameWithoutBotUpdates", [&](benchmark::State& s) { Frames(s, world, true); });
    benchmark::RegisterBenchmark("RawRayCasts", [&](benchmark::State& s) { RawRayCasts(s, world); });
    const QfBench::MedianCollector medians = QfBench::RunAll(argc, argv);
    const double frame = medians.Median("BotsVisionFrame");
    const double without = medians.Median("FrameWithoutBotUpdates");
    const double raw = medians.Median("RawRayCasts");
    QfBench::PrintRatio("bots_vision_frame_vs_raw_raycasts", frame, raw);
    QfBench::PrintCount("bots_tick_ms", (frame - without) / 1e6);
    QfBench::PrintCount("raw_raycasts_ms", raw / 1e6);

    world.scene.reset();
    world.content.reset();
    fs::remove_all(dir);
    return 0;
}
