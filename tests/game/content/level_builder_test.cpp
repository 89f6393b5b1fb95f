/*
 * Checks how a level's description becomes a tree of game objects. Descriptions come from the
 * shipped catalog, from a short JSON text or from a fixture that fills one in by hand. The builder
 * either makes level data whose template is instantiated into a scene, or builds straight onto a
 * given object, and the tests then inspect the resulting components, colliders and meshes.
 * Mistakes show up at two stages: the loader collects them in a list of problems, while the
 * builder throws at the first name it cannot resolve.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/mesh_renderer.h"
#include "game/authoring/json_view.h"
#include "game/base/actor_skin_data.h"
#include "game/bots/bot_command.h"
#include "game/bots/dark_area.h"
#include "game/content/content_loader.h"
#include "game/content/level_builder.h"
#include "game/flow/finish.h"
#include "game/flow/level.h"

namespace {
using namespace Game::Content;

// Every skin name stands for one plain skin: these tests look at the level, not at its bots.
const Game::Actors::ActorSkinData* AnySkin(const std::string&) {
    // Static, so the returned pointer stays valid after the call and is the same for each name.
    static const Game::Actors::ActorSkinData skin;
    return &skin;
}

TEST(LevelBuilder, TheFirstLevelIsBuiltWithWallsFinishAndStart) {
    const ContentSet set = ContentLoader::Load(std::filesystem::path(QF_ASSETS_DIR) / "catalog.json");
    // The first levels are stored as indices into the list of all levels, not as descriptions.
    const LevelDesc& desc = set.levels[static_cast<std::size_t>(set.firstLevels[0])];
    LevelBuilder builder(AnySkin);
    auto data = builder.Make(desc);
    EXPECT_FLOAT_EQ(data->MaxLevelTime(), desc.maxLevelTime);

    Engine::Scene scene;
    Engine::GameObject& root = scene.Instantiate(data->LevelTemplate());
    auto* level = root.GetComponent<Game::World::Levels::Level>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->PlayerPosition()->Position(), desc.playerPosition);
    EXPECT_EQ(level->EnemyPositionsParent()->ChildCount(), desc.bots.size());
    ASSERT_NE(root.GetComponentInChildren<Game::World::Levels::Finish>(), nullptr);
    scene.Frame(0.02f);

    // A ray from the start towards +z passes the door and meets the north wall (z = 7) on the
    // obstacle layer.
    auto& physics = scene.GetOrAddSystem<Engine::Physics::PhysicsWorld>();
    // The ray starts 1 above the start position, clear of the floor, and the mask makes it ignore
    // what is not on the obstacle layer.
    auto wall = physics.Raycast(desc.playerPosition + glm::vec3(0, 1, 0), {0, 0, 1}, 100.0f,
                                Engine::Layers::Mask(Engine::Layers::Obstacle));
    ASSERT_TRUE(wall);
    // The hit is on the wall's near face, 0.15 short of its line at 7.
    EXPECT_NEAR(wall->point.z, 6.85f, 0.01f);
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
    // These tests only look at the description and do not run the command, so there is no
    // processor to give.
    std::unique_ptr<Game::World::Levels::BotCommandProcesors::IBotCommandProcessor> GetProcessorInstance()
        const override {
        return nullptr;
    }
    // Copies into the same concrete type, so a cloned command can still be cast to WaitCommand and
    // keeps its seconds.
    std::unique_ptr<BotCommand> Clone() const override { return std::make_unique<WaitCommand>(*this); }
    float seconds;
};

// One bot with one command, read by the next two tests: once with no kinds registered, once with
// Wait known.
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
    // The location is a path into the JSON, counted from 0: the first spawn point's bot, its first
    // command, and there the type.
    EXPECT_EQ(problems.All()[0].location, "/spawnPoints/0/bot/commands/0/type");
    EXPECT_TRUE(problems.Mentions("unknown command type 'Wait'"));
}

TEST(LevelBuilder, RegisteredCommandsReachEachBuiltCopyOfTheLevel) {
    ContentKinds kinds;
    // Registration works in two steps. The reader runs while the JSON is parsed and takes the
    // number out; the builder it returns holds only that number, so it can make fresh commands
    // later without the JSON.
    kinds.commands.Register("Wait", [](const JsonView& v, NameReferences&) -> CommandBuilder {
        const float seconds = v.Number("seconds");
        return [seconds] { return std::make_unique<WaitCommand>(seconds); };
    });
    ContentProblems problems;
    LevelDesc desc = ContentLoader::ReadLevel(kOneBotLevel, "t.json", problems, kinds);
    ASSERT_TRUE(problems.Empty()) << problems.Report();
    Game::Actors::ActorSkinData guard;
    // Any skin name resolves to the local guard, which is declared before the scene and so
    // outlives the levels built with it.
    LevelBuilder builder([&](const std::string&) { return &guard; });
    Engine::Scene scene;
    auto data = builder.Make(desc);
    std::vector<const Game::World::Levels::BotData*> bots;
    // Both copies come from one template, so commands shared through the template would show up as
    // equal pointers below.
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

// The third shipped level has a dark area "Corner": a trigger volume that is not drawn, with a
// dark patch just above its bottom, strong over the area and fading out across its edge.
TEST(LevelBuilder, ADarkAreaIsAnUndrawnTriggerWithADarkFloorPatch) {
    const ContentSet set = ContentLoader::Load(std::filesystem::path(QF_ASSETS_DIR) / "catalog.json");
    const LevelDesc* desc = nullptr;
    // The level is found by file name, not by its place in the catalog. The pointer leads into the
    // loaded set, which must therefore stay alive while it is used.
    for (const LevelDesc& l : set.levels)
        if (l.file.find("level03") != std::string::npos)
            desc = &l;
    ASSERT_NE(desc, nullptr);
    LevelBuilder builder(AnySkin);
    auto data = builder.Make(*desc);
    Engine::Scene scene;
    Engine::GameObject& root = scene.Instantiate(data->LevelTemplate());
    auto* dark = root.GetComponentInChildren<Game::Actors::DarkArea>();
    ASSERT_NE(dark, nullptr);
    Engine::GameObject& volume = dark->gameObject();
    EXPECT_TRUE(volume.GetComponent<Engine::Physics::BoxCollider>()->IsTrigger());
    // The renderer is present but switched off, so the volume itself stays invisible while its
    // child patch is drawn.
    EXPECT_FALSE(volume.GetComponent<Engine::Render::MeshRenderer>()->Enabled());
    ASSERT_EQ(volume.transform().ChildCount(), 1);
    Engine::Transform& patch = volume.transform().GetChild(0);
    ASSERT_NE(patch.gameObject().GetComponent<Engine::Render::MeshRenderer>(), nullptr);
    // The position is the volume's middle, so half the height is taken off: a middle at y = 1
    // gives a bottom at 0, and the patch must then lie between 0 and 0.05.
    const float bottom = volume.transform().Position().y - 1.0f;  // the volume is 2 high
    EXPECT_GT(patch.Position().y, bottom);
    EXPECT_LT(patch.Position().y, bottom + 0.05f);

    const auto* shade = patch.gameObject().GetComponent<Engine::Render::MeshRenderer>();
    EXPECT_TRUE(shade->GetMaterial()->transparent);
    // Vertex positions are local to the patch but are compared with the collider's half size,
    // which holds only while both share a centre and a scale.
    const glm::vec3 half = volume.GetComponent<Engine::Physics::BoxCollider>()->Size() / 2.0f;
    float strongest = 0.0f;
    for (const Engine::Render::Vertex& v : shade->GetMesh()->Vertices()) {
        // Vertices fall into three zones. With a half width of 2, those beyond 2 must be faint,
        // those within 1.7 on both axes count as deep inside, and the strip between may have any
        // strength because the shade fades there.
        const bool outside = std::abs(v.position.x) > half.x || std::abs(v.position.z) > half.z;
        const bool deepInside =
            std::abs(v.position.x) < half.x - 0.3f && std::abs(v.position.z) < half.z - 0.3f;
        if (outside) {
            EXPECT_LT(v.color.a, 0.3f) << "soft past the edge";
        }
        if (deepInside)
            strongest = std::max(strongest, v.color.a);
        EXPECT_LT(v.color.r + v.color.g + v.color.b, 0.2f) << "a shade of black";
        EXPECT_LE(std::abs(v.position.x), half.x + 0.5f);
    }
    // The search starts at 0, so this also fails when the mesh has no vertex deep inside at all.
    EXPECT_GE(strongest, 0.7f) << "plainly dark inside";
    // For a half width of 2 the mesh must begin at -2.45.
    EXPECT_FLOAT_EQ(shade->GetMesh()->LocalBounds().min.x, -half.x - 0.45f) << "reaching past the edge";
}

}  // namespace

namespace {

using Game::World::Levels::BotData;

// A small level with three bots: a civilian waiter holding a glass, an unnamed guard, and a
// guard the exit waits for who is authored inactive.
struct LevelSpawnPointsTest : ::testing::Test {
    // The builder hands out pointers to these two skins, so they are declared before the scene and
    // outlive what is built in it.
    Game::Actors::ActorSkinData guard, waiter;
    LevelDesc desc;
    Engine::Scene scene;

    LevelSpawnPointsTest() {
        guard.Name = "guard";
        waiter.Name = "waiter";
        desc.file = "t.json";
        desc.name = "T";
        BotDesc w;
        w.id = "w";
        w.position = {1, 0, 2};
        w.heading = 90.0f;
        w.skin = "waiter";
        w.defaultState = "Serve";
        w.isCivilian = true;
        w.holdable = "Glass";
        BotDesc unnamed;
        unnamed.position = {-3, 0, 0};
        unnamed.skin = "guard";
        BotDesc late;
        late.id = "late";
        late.position = {4, 0, -4};
        late.active = false;
        late.skin = "guard";
        // This order sets the order of the spawn points, which the tests read as children 0, 1 and
        // 2.
        desc.bots = {w, unnamed, late};
        desc.finish.requiredBots = {"late"};
        desc.finish.result = "Lose";
    }
    // A name other than these two gives null, which the builder has to report as an unknown skin.
    LevelBuilder Builder() {
        return LevelBuilder([this](const std::string& name) -> const Game::Actors::ActorSkinData* {
            return name == "guard" ? &guard : name == "waiter" ? &waiter : nullptr;
        });
    }
    // Each call makes a new object before building onto it, so one test can build several times,
    // even after a build that threw.
    Engine::GameObject& Build() {
        Engine::GameObject& root = scene.CreateObject("Level");
        Builder().Build(root, desc);
        return root;
    }
};

TEST_F(LevelSpawnPointsTest, EachBotIsASpawnPointCarryingItsDescription) {
    Engine::GameObject& root = Build();
    auto* level = root.GetComponent<Game::World::Levels::Level>();
    ASSERT_NE(level, nullptr);
    Engine::Transform* points = level->EnemyPositionsParent();
    ASSERT_NE(points, nullptr);
    ASSERT_EQ(points->ChildCount(), 3);

    Engine::GameObject& w = points->GetChild(0).gameObject();
    EXPECT_EQ(w.Name(), "w");
    EXPECT_EQ(w.transform().Position(), glm::vec3(1, 0, 2));
    const BotData& wd = *w.GetComponent<BotData>();
    // The description points back at the transform of the object it sits on.
    EXPECT_EQ(wd.spawnPos.Get(), &w.transform());
    EXPECT_EQ(wd.botSkin, &waiter);
    EXPECT_EQ(wd.defaultState, "Serve");
    EXPECT_TRUE(wd.isCivilian);
    EXPECT_TRUE(wd.hasHoldableObject);
    EXPECT_EQ(wd.holdableType, Game::Actors::HoldableObjectType::Glass);
    EXPECT_TRUE(w.ActiveSelf());
    EXPECT_FALSE(wd.decorateSpawned) << "the exit does not wait for this bot";

    Engine::GameObject& unnamed = points->GetChild(1).gameObject();
    // A bot without an id still needs an object name and gets this fixed one.
    EXPECT_EQ(unnamed.Name(), "SpawnPoint");
    EXPECT_FALSE(unnamed.GetComponent<BotData>()->hasHoldableObject);

    Engine::GameObject& late = points->GetChild(2).gameObject();
    EXPECT_FALSE(late.ActiveSelf()) << "authored inactive";
    const BotData* ld = late.GetComponent<BotData>();
    ASSERT_NE(ld, nullptr);
    EXPECT_TRUE(ld->decorateSpawned) << "the exit waits for it: it wears a target marker";

    auto* finish = root.GetComponentInChildren<Game::World::Levels::Finish>();
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(finish->Result, Game::Managers::GameResult::Lose);
    ASSERT_EQ(finish->_requiredBots.size(), 1u);
    // The exit names its bot by id, and the builder turns that into a reference to the bot's
    // description, even though its spawn point is inactive.
    EXPECT_EQ(finish->_requiredBots[0].Get(), ld);
}

// What the loader's checks would refuse still stops the build, naming the level's file.
TEST_F(LevelSpawnPointsTest, ANameTheLevelCannotResolveStopsTheBuild) {
    // The spoil functions are plain function pointers, so the lambdas cannot capture anything and
    // work only on the description they are given. The command case adds an empty builder, which
    // stands for a command of no kind.
    struct Case {
        const char* what;
        void (*spoil)(LevelDesc&);
        const char* message;
    } cases[] = {
        {"skin", [](LevelDesc& d) { d.bots[1].skin = "chef"; }, "t.json: unknown skin 'chef'"},
        {"holdable", [](LevelDesc& d) { d.bots[0].holdable = "Spoon"; },
         "t.json: unknown holdable object 'Spoon'"},
        {"result", [](LevelDesc& d) { d.finish.result = "Draw"; }, "t.json: unknown game result 'Draw'"},
        {"required bot", [](LevelDesc& d) { d.finish.requiredBots.push_back("ghost"); },
         "t.json: required bot 'ghost' is not in the level"},
        {"command", [](LevelDesc& d) { d.bots[2].commands.emplace_back(); },
         "t.json: bot 'late' has a command of no known type"},
    };
    const LevelDesc good = desc;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from the intact description, so only one fault is present and the
        // message can belong to no other.
        desc = good;
        c.spoil(desc);
        try {
            Build();
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "built";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

}  // namespace
