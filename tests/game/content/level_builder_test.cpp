#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/bots/dark_area.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "game/base/actor_skin_data.h"
#include "game/content/content_loader.h"
#include "game/bots/bot_command.h"
#include "game/content/level_builder.h"
#include "game/authoring/json_view.h"
#include "game/flow/level.h"
#include "game/flow/finish.h"
#include "game/flow/level.h"

namespace {
using namespace Game::Content;

TEST(LevelBuilder, TheFirstLevelIsBuiltWithWallsFinishAndStart) {
    const ContentSet set = ContentLoader::Load(std::filesystem::path(QF_ASSETS_DIR) / "catalog.json");
    const LevelDesc& desc = set.levels[static_cast<std::size_t>(set.firstLevels[0])];
    LevelBuilder builder([](const std::string&) { return nullptr; });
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

// A command kind known only to this test, to see registered commands reach the bot's description.
class WaitCommand : public Game::World::Levels::BotCommands::BotCommand {
  public:
    explicit WaitCommand(float seconds) : seconds(seconds) {}
    std::unique_ptr<Game::World::Levels::BotCommandProcesors::IBotCommandProcessor> GetProcessorInstance()
        const override {
        return nullptr;
    }
    std::unique_ptr<BotCommand> Clone() const override { return std::make_unique<WaitCommand>(*this); }
    float seconds;
};

constexpr const char* kOneBotLevel = R"({ "name": "T", "maxLevelTime": 30, "floor": { "size": [10, 10] },
        "finish": { "position": [0, 0, 4] }, "player": { "position": [0, 0, -4] },
        "spawnPoints": [ { "position": [0, 0, 0], "bot": { "id": "g", "skin": "guard",
            "commands": [ { "type": "Wait", "seconds": 2 } ] } } ] })";

TEST(LevelBuilder, ACommandOfNoRegisteredKindIsRefusedWhereItIsWritten) {
    ContentProblems problems;
    ContentKinds none;
    ContentLoader::ReadLevel(kOneBotLevel, "t.json", problems, none);
    ASSERT_EQ(problems.Count(), 1u) << problems.Report();
    EXPECT_EQ(problems.All()[0].file, "t.json");
    EXPECT_EQ(problems.All()[0].location, "/spawnPoints/0/bot/commands/0/type");
    EXPECT_TRUE(problems.Mentions("unknown command type 'Wait'"));
}

TEST(LevelBuilder, RegisteredCommandsReachEachBuiltCopyOfTheLevel) {
    ContentKinds kinds;
    kinds.commands.Register("Wait", [](const JsonView& v, NameReferences&) -> CommandBuilder {
        const float seconds = v.Number("seconds");
        return [seconds] { return std::make_unique<WaitCommand>(seconds); };
    });
    ContentProblems problems;
    LevelDesc desc = ContentLoader::ReadLevel(kOneBotLevel, "t.json", problems, kinds);
    ASSERT_TRUE(problems.Empty()) << problems.Report();
    Game::Actors::ActorSkinData guard;
    LevelBuilder builder([&](const std::string&) { return &guard; });
    Engine::Scene scene;
    auto data = builder.Make(desc);
    std::vector<const Game::World::Levels::BotData*> bots;
    for (int copy = 0; copy < 2; ++copy) {
        Engine::GameObject& level = scene.Instantiate(data->LevelTemplate());
        auto* bot = level.GetComponentInChildren<Game::World::Levels::BotData>(true);
        ASSERT_TRUE(bot);
        ASSERT_EQ(bot->commands.size(), 1u);
        auto* wait = dynamic_cast<const WaitCommand*>(bot->commands[0].get());
        ASSERT_TRUE(wait);
        EXPECT_FLOAT_EQ(wait->seconds, 2.0f);
        bots.push_back(bot);
    }
    EXPECT_NE(bots[0]->commands[0].get(), bots[1]->commands[0].get()) << "each copy has commands of its own";
}

}  // namespace

namespace {

// The second shipped level has a dark area "Shade": a trigger volume that is not drawn, with a
// thin dark patch just above its bottom.
TEST(LevelBuilder, ADarkAreaIsAnUndrawnTriggerWithADarkFloorPatch) {
    const ContentSet set = ContentLoader::Load(std::filesystem::path(QF_ASSETS_DIR) / "catalog.json");
    const LevelDesc* desc = nullptr;
    for (const LevelDesc& l : set.levels)
        if (l.file.find("level02") != std::string::npos)
            desc = &l;
    ASSERT_NE(desc, nullptr);
    LevelBuilder builder([](const std::string&) { return nullptr; });
    auto data = builder.Make(*desc);
    Engine::Scene scene;
    Engine::GameObject& root = scene.Instantiate(data->LevelTemplate());
    auto* dark = root.GetComponentInChildren<Game::Actors::DarkArea>();
    ASSERT_NE(dark, nullptr);
    Engine::GameObject& volume = dark->gameObject();
    EXPECT_TRUE(volume.GetComponent<Engine::Physics::BoxCollider>()->IsTrigger());
    EXPECT_FALSE(volume.GetComponent<Engine::Render::MeshRenderer>()->Enabled());
    ASSERT_EQ(volume.transform().ChildCount(), 1);
    Engine::Transform& patch = volume.transform().GetChild(0);
    ASSERT_NE(patch.gameObject().GetComponent<Engine::Render::MeshRenderer>(), nullptr);
    const float bottom = volume.transform().Position().y - 1.0f;  // the volume is 2 high
    EXPECT_GT(patch.Position().y, bottom);
    EXPECT_LT(patch.Position().y, bottom + 0.05f);
}

}  // namespace
