// The frame cost of 50 patrolling guards walking their paths on a 64 x 64 walled level, in the
// real headless game, against the same frame with the guards' updates locked.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "bench_assets.h"
#include "bench_report.h"
#include "engine/core/scene.h"
#include "game/actors/actor.h"
#include "game/content/game_content.h"
#include "game/content/main_scene_builder.h"
#include "game/flow/enemy_manager.h"
#include "game/flow/game_manager.h"

namespace {
namespace fs = std::filesystem;
using Game::Managers::EnemyManager;
using Game::Managers::GameManager;

// Sets the number of spawn points written into the level, the guard count Frames insists on and
// the divisor of the per-bot cost.
constexpr int kBots = 50;
constexpr float kFrame = 1.0f / 60.0f;

// A 64 x 64 level: outer walls, and in front of each guard a short wall his path bends around.
std::string BenchLevel() {
    // The four outer walls open the list without a trailing comma, so each short wall added below
    // brings its own leading one.
    std::string walls = R"({ "from": [-32, -32], "to": [32, -32] }, { "from": [32, -32], "to": [32, 32] },
        { "from": [32, 32], "to": [-32, 32] }, { "from": [-32, 32], "to": [-32, -32] })";
    std::string bots;
    for (int i = 0; i < kBots; ++i) {
        // Ten columns 6 apart and five rows 12 apart: guard 49 starts at x = 27, z = 22 and walks
        // to z = 30, still inside the wall at 32.
        const float x = -27.0f + 6.0f * static_cast<float>(i % 10);
        const float z = -26.0f + 12.0f * static_cast<float>(i / 10);
        // The wall is 3 wide and lies halfway to the target at z + 8, so the straight line there
        // is blocked.
        walls += fmt::format(R"(, {{ "from": [{}, {}], "to": [{}, {}] }})", x - 1.5f, z + 4.0f, x + 1.5f, z + 4.0f);
        bots += fmt::format(R"({}{{ "position": [{}, 0, {}], "bot": {{ "id": "g{}", "skin": "guard", "commands": [
            {{ "type": "Move", "target": [{}, 0, {}] }}, {{ "type": "Move", "target": [{}, 0, {}] }} ] }} }})",
                            i ? ", " : "", x, z, i, x, z + 8.0f, x, z);
    }
    return fmt::format(R"({{ "name": "Bench", "maxLevelTime": 3600, "floor": {{ "center": [0, 0, 0], "size": [64, 64] }},
        "walls": [ {} ], "finish": {{ "position": [30, 0, 30], "size": [1, 2, 1], "requiredBots": [] }},
        "player": {{ "position": [-30, 0, 30] }}, "spawnPoints": [ {} ] }})",
                       walls, bots);
}

// Members are destroyed in reverse order, so the scene goes before the content it was built from.
struct World {
    std::unique_ptr<Game::Content::GameContent> content;
    std::unique_ptr<Engine::Scene> scene;
};

void Frames(benchmark::State& state, World& world, bool lockBots) {
    const auto& bots = GameManager::Manager<EnemyManager>().SpawnedEnemies();
    // Without the full set of running guards the timing would mean nothing, and bots[0] below
    // might not exist.
    if (static_cast<int>(bots.size()) != kBots || !GameManager::IsGameActive()) {
        state.SkipWithError("the bench level did not start with its guards");
        return;
    }
    // Only the address matters: it identifies the lock, so the unlock must pass the same one.
    const int token = 0;
    if (lockBots)
        for (const auto& bot : bots)
            bot->LockUpdate(&token);
    const glm::vec3 before = bots[0]->transform().Position();
    for (auto _ : state)
        world.scene->RunFrames(1, kFrame);
    const bool moved = bots[0]->transform().Position() != before;
    // An error in either direction: guard 0 must have moved when unlocked and stayed put when
    // locked.
    if (moved == lockBots)
        state.SkipWithError(lockBots ? "a locked guard walked" : "the guards stood still");
    // Both benchmarks and their repetitions share one world, so a lock left behind would carry
    // into the next run.
    if (lockBots)
        for (const auto& bot : bots)
            bot->UnlockUpdate(&token);
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path dir = fs::temp_directory_path() / "qf_bench_bots";
    World world;
    world.content = Game::Content::GameContent::Load(QfBench::BenchAssets(dir, BenchLevel()));
    Engine::SceneSettings settings;
    settings.dataDirectory = dir / "data";
    world.scene = std::make_unique<Engine::Scene>(settings);
    world.scene->screen() = {540, 960};
    Game::Content::MainSceneBuilder::Build(*world.scene, *world.content);
    world.scene->RunFrames(1, kFrame);
    GameManager::StartGame();
    // 120 frames of 1/60 s make two seconds of game time.
    world.scene->RunFrames(120, kFrame);  // the guards are on their way

    benchmark::RegisterBenchmark("BotsFrame", [&](benchmark::State& s) { Frames(s, world, false); });
    benchmark::RegisterBenchmark("FrameWithoutBotUpdates", [&](benchmark::State& s) { Frames(s, world, true); });
    const QfBench::MedianCollector medians = QfBench::RunAll(argc, argv);
    const double with = medians.Median("BotsFrame");
    const double without = medians.Median("FrameWithoutBotUpdates");
    QfBench::PrintRatio("bots_frame_vs_frame_without_bot_updates", with, without);
    // One iteration is one frame, timed in nanoseconds: medians of 600,000 and 500,000 give 100
    // us, or 2 us per guard.
    QfBench::PrintCount("bot_update_us_per_bot", (with - without) / 1000.0 / kBots);

    world.scene.reset();
    world.content.reset();
    fs::remove_all(dir);
    return 0;
}
