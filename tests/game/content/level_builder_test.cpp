#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "game/base/actor_skin_data.h"
#include "game/content/content_loader.h"
#include "game/content/level_builder.h"
#include "game/flow/finish.h"
#include "game/flow/level.h"

namespace {
using namespace Game::Content;

TEST(LevelBuilder, TheFirstLevelIsBuiltWithWallsFinishAndStart) {
    const ContentSet set = ContentLoader::Load(std::filesystem::path(QF_ASSETS_DIR) / "catalog.json");
    const LevelDesc& desc = set.levels[static_cast<std::size_t>(set.firstLevels[0])];
    LevelBuilder builder([](const std::string&) { return nullptr; }, {});
    auto data = builder.Make(desc);
    EXPECT_FLOAT_EQ(data->MaxLevelTime(), desc.maxLevelTime);

    Engine::Scene scene;
    Engine::GameObject& root = scene.Instantiate(data->LevelTemplate());
    auto* level = root.GetComponent<Game::World::Levels::Level>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->PlayerPosition()->Position(), desc.playerPosition);
    EXPECT_EQ(level->EnemyPositionsParent()->ChildCount(), 0);
    ASSERT_NE(root.GetComponentInChildren<Game::World::Levels::Finish>(), nullptr);
    scene.Frame(0.02f);

    // A ray from the start towards +z meets the first inner wall (z = -5) on the obstacle layer.
    auto& physics = scene.GetOrAddSystem<Engine::Physics::PhysicsWorld>();
    auto wall = physics.Raycast(desc.playerPosition + glm::vec3(0, 1, 0), {0, 0, 1}, 100.0f,
                                Engine::Layers::Mask(Engine::Layers::Obstacle));
    ASSERT_TRUE(wall);
    EXPECT_NEAR(wall->point.z, -5.15f, 0.01f);
    // The floor is ground under the start.
    auto floor = physics.Raycast(desc.playerPosition + glm::vec3(0, 1, 0), {0, -1, 0}, 5.0f,
                                 Engine::Layers::Mask(Engine::Layers::Ground));
    ASSERT_TRUE(floor);
    EXPECT_NEAR(floor->point.y, 0.0f, 1e-3f);
}

TEST(LevelBuilder, CommandsThisBuildCannotPlayAreRefused) {
    ContentProblems problems;
    LevelDesc desc =
        ContentLoader::ReadLevel(R"({ "name": "T", "maxLevelTime": 30, "floor": { "size": [10, 10] },
        "finish": { "position": [0, 0, 4] }, "player": { "position": [0, 0, -4] },
        "spawnPoints": [ { "position": [0, 0, 0], "bot": { "id": "g", "skin": "guard",
            "commands": [ { "type": "Hold", "duration": 1 } ] } } ] })",
                                 "t.json", problems);
    ASSERT_TRUE(problems.Empty()) << problems.Report();
    Game::Actors::ActorSkinData guard;
    LevelBuilder builder([&](const std::string&) { return &guard; }, {});
    Engine::Scene scene;
    auto data = builder.Make(desc);
    EXPECT_THROW(scene.Instantiate(data->LevelTemplate()), std::invalid_argument);
}

}  // namespace
