/*
 * Feeds small level files, put together as JSON text, through the content loader and checks the
 * commands, scene objects or problems that come out. Loading has two stages: ReadLevel judges the
 * form of one file, and CheckSet then looks up the names its commands use among the props of that
 * level. The tests of names therefore demand a read without problems first and pass the same
 * ContentProblems on to the second stage. A registry of kinds drives both stages, and the last
 * test extends its own to show that nothing is tied to the food kinds.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "game/bots/commands/eating_command.h"
#include "game/bots/commands/putting_food_command.h"
#include "game/bots/commands/taking_food_command.h"
#include "game/content/content_kinds.h"
#include "game/content/content_loader.h"
#include "game/props/food_provider.h"
#include "game/props/food_receiver.h"

namespace {
using namespace Game::Content;
using namespace Game::World::Levels::BotCommands;

// A level file with `props` and one bot playing `commands` (both JSON arrays).
std::string Level(const std::string& props, const std::string& commands) {
    // Both texts are pasted in as they are, so each must be a complete JSON array. The level has
    // one spawn point with one bot, which is why the expected locations start with
    // /spawnPoints/0/bot/commands.
    return R"({ "name": "T", "maxLevelTime": 30, "floor": { "size": [10, 10] },
        "finish": { "position": [0, 0, 4] }, "player": { "position": [0, 0, -4] },
        "props": )" +
           props + R"(, "spawnPoints": [ { "position": [0, 0, 0], "bot": { "id": "w", "skin": "guard",
            "commands": )" +
           commands + " } } ] }";
}

// The pot is always prop 0 and the table prop 1; the commands in the tests refer to them by these
// names.
const char* kRoom =
    R"([ { "type": "FoodProvider", "name": "Pot", "position": [-2, 0, 1], "size": [0.6, 1, 0.6] },
                         { "type": "FoodReceiver", "name": "Table", "position": [2, 0, 1], "heading": 90 } ])";

TEST(FoodKinds, ThePropsAndCommandsLoadAndBuildAPotAndATableWithTheirFoodSpots) {
    ContentProblems problems;
    const LevelDesc desc = ContentLoader::ReadLevel(
        Level(kRoom,
              R"([ { "type": "TakeFood", "provider": "Pot" }, { "type": "PutFood", "receiver": "Table" },
                          { "type": "Eat", "receiver": "Table" }, { "type": "Eat", "receiver": "Table", "eatTrigger": "talking" } ])"),
        "t.json", problems, ContentKinds::Standard());
    ASSERT_TRUE(problems.Empty()) << problems.Report();

    // The level holds factories, not commands: each call makes a new command. All four return the
    // same base pointer type, so only the casts below tell which kind was made.
    const auto& commands = desc.bots.at(0).commands;
    ASSERT_EQ(commands.size(), 4u);
    auto take = commands[0](), put = commands[1](), eat = commands[2](), chat = commands[3]();
    // Asserted before the static_cast on the next line, which would be undefined behaviour on a
    // command of another type.
    ASSERT_TRUE(dynamic_cast<TakingFoodCommand*>(take.get()));
    EXPECT_EQ(static_cast<TakingFoodCommand&>(*take).FoodProvider, "Pot");
    ASSERT_TRUE(dynamic_cast<PuttingFoodCommand*>(put.get()));
    EXPECT_EQ(static_cast<PuttingFoodCommand&>(*put).FoodReceiver, "Table");
    ASSERT_TRUE(dynamic_cast<EatingCommand*>(eat.get()) && dynamic_cast<EatingCommand*>(chat.get()));
    EXPECT_EQ(static_cast<EatingCommand&>(*eat).FoodReceiver, "Table");
    // This command leaves out eatTrigger, so the value is the loader's default; the fourth command
    // shows that a written one replaces it.
    EXPECT_EQ(static_cast<EatingCommand&>(*eat).EatAnimationTrigger, "eating")
        << "the humanoid's eating clip";
    EXPECT_EQ(static_cast<EatingCommand&>(*chat).EatAnimationTrigger, "talking");

    Engine::Scene scene;
    // Each prop is built under a root object of its own, so Root(0) and Root(1) below tell the pot
    // from the table. These two kinds build with the other two members of the context left null.
    desc.props.at(0).build(LevelBuildContext{scene.CreateObject("Props"), nullptr, nullptr},
                           desc.props[0].placement);
    desc.props.at(1).build(LevelBuildContext{scene.CreateObject("Props"), nullptr, nullptr},
                           desc.props[1].placement);
    auto* pot = scene.Root(0).GetComponentInChildren<Game::World::FoodProvider>();
    auto* table = scene.Root(1).GetComponentInChildren<Game::World::FoodReceiver>();
    ASSERT_TRUE(pot && table);
    EXPECT_EQ(pot->gameObject().Name(), "Pot");
    EXPECT_EQ(table->gameObject().Name(), "Table");
    EXPECT_EQ(Game::World::AFoodProvider::Named(scene, "Pot"), pot) << "commands find it by its name";
    EXPECT_EQ(Game::World::AFoodReceiver::Named(scene, "Table"), table);
    // The lookup goes by kind as well as name: the pot exists but is no receiver.
    EXPECT_EQ(Game::World::AFoodReceiver::Named(scene, "Pot"), nullptr);
    EXPECT_NE(pot->gameObject().GetComponent<Engine::Physics::Collider>(), nullptr)
        << "the collider the interaction range finds is on the prop's own object";
    EXPECT_NE(table->gameObject().GetComponent<Engine::Physics::Collider>(), nullptr);
    // The pot's size is 1 in y, so anything higher is above its top.
    EXPECT_GT(pot->_foodPosition->Position().y, 1.0f) << "portions appear on the pot, above the counter";
    EXPECT_NEAR(table->FoodPosition().Position().y, 0.76f, 0.01f) << "on the plate spot of the table top";
    EXPECT_EQ(table->Position(), glm::vec3(2, 0, 1));
    // GetFood makes a portion and hangs it under the pot's food position, where it stays until
    // something takes it over.
    Engine::Transform& portion = pot->GetFood();
    EXPECT_EQ(portion.Parent(), pot->_foodPosition.Get());
    EXPECT_NE(portion.gameObject().GetComponentInChildren<Engine::Render::ParticleSystem>(), nullptr)
        << "each portion carries the poison bubbles";
}

TEST(FoodKinds, BadFormsAreReportedWhereTheyAreWritten) {
    // Each case holds one mistake, since exactly one problem is expected: a size with a zero in
    // it, a field the kind does not know, a missing field, a field that belongs to another command
    // and an empty trigger. The location is a path to the field, also when the field is the one
    // that is missing.
    struct Case {
        const char* props;
        const char* commands;
        const char* location;
        const char* message;
    } cases[] = {
        {R"([ { "type": "FoodProvider", "position": [0, 0, 0], "size": [0, 1, 1] } ])",
         R"([ { "type": "Hold", "duration": 1 } ])", "/props/0/size",
         "a piece of furniture needs a positive size"},
        {R"([ { "type": "FoodReceiver", "position": [0, 0, 0], "plateColour": "#fff" } ])",
         R"([ { "type": "Hold", "duration": 1 } ])", "/props/0/plateColour", "unknown field 'plateColour'"},
        {kRoom, R"([ { "type": "TakeFood" } ])", "/spawnPoints/0/bot/commands/0/provider",
         "missing field 'provider'"},
        {kRoom, R"([ { "type": "PutFood", "receiver": "Table", "provider": "Pot" } ])",
         "/spawnPoints/0/bot/commands/0/provider", "unknown field 'provider'"},
        {kRoom, R"([ { "type": "Eat", "receiver": "Table", "eatTrigger": "" } ])",
         "/spawnPoints/0/bot/commands/0/eatTrigger", "eating needs an animation trigger"},
    };
    for (const Case& c : cases) {
        // The cases share the same checks, so the trace tells which of them failed.
        SCOPED_TRACE(c.location);
        ContentProblems problems;
        // The returned level is dropped; only the reported problems matter here.
        ContentLoader::ReadLevel(Level(c.props, c.commands), "t.json", problems, ContentKinds::Standard());
        ASSERT_EQ(problems.Count(), 1u) << problems.Report();
        EXPECT_EQ(problems.All()[0].location, c.location);
        EXPECT_TRUE(problems.Mentions(c.message)) << problems.Report();
    }
}

// Names of providers and receivers are checked against the props of the command's own level.
TEST(FoodKinds, TheContentCheckReportsCommandsNamingNoFoodPropOfTheirLevel) {
    // The failing names cover two mistakes: "Tabel" is no prop at all, while "Table" and "Pot"
    // exist but are of the other kind.
    struct Case {
        const char* commands;
        const char* message;  // empty: no problem
    } cases[] = {
        {R"([ { "type": "TakeFood", "provider": "Pot" }, { "type": "Eat", "receiver": "Table" } ])", ""},
        {R"([ { "type": "TakeFood", "provider": "Table" } ])",
         "no food provider named 'Table' in this level"},
        {R"([ { "type": "PutFood", "receiver": "Tabel" } ])", "no food receiver named 'Tabel' in this level"},
        {R"([ { "type": "Eat", "receiver": "Pot" } ])", "no food receiver named 'Pot' in this level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commands);
        // Loaded anew for each case, so the level added below does not reach the next one. The
        // game's own content has to pass the check without a problem, or the counts below would be
        // off.
        ContentSet set = ContentLoader::Load(std::filesystem::path(QF_ASSETS_DIR) / "catalog.json");
        ContentProblems problems;
        set.levels.push_back(
            ContentLoader::ReadLevel(Level(kRoom, c.commands), "t.json", problems, ContentKinds::Standard()));
        // A wrong name is no problem at this stage, so what CheckSet adds can be counted from
        // zero.
        ASSERT_TRUE(problems.Empty()) << problems.Report();
        ContentLoader::CheckSet(set, problems);
        if (std::string(c.message).empty()) {
            EXPECT_TRUE(problems.Empty()) << problems.Report();
            continue;
        }
        ASSERT_EQ(problems.Count(), 1u) << problems.Report();
        EXPECT_EQ(problems.All()[0].file, "t.json");
        // rfind from position 0 tests for a prefix. The last part is left open because it is
        // "provider" or "receiver" depending on the command.
        EXPECT_EQ(problems.All()[0].location.rfind("/spawnPoints/0/bot/commands/0/", 0), 0u)
            << problems.Report();
        EXPECT_TRUE(problems.Mentions(c.message)) << problems.Report();
    }
}

// A prop kind and a command naming one, both known only to this test: the check counts the
// level's props of the named kind and words the problem with the kind's registered noun.
TEST(FoodKinds, PropReferencesOfAnyRegisteredKindAreCountedAndNamedByTheRegistry) {
    // A copy, so the kinds registered here do not reach the standard set the other tests use.
    ContentKinds kinds = ContentKinds::Standard();
    // Returns an empty builder: reading and checking need only the prop's kind and name, and this
    // level is never built. The last argument is the noun that the messages use.
    kinds.props.Register(
        "Lamp", [](const JsonView&, NameReferences&) -> PropBuilder { return {}; }, "lamp post");
    kinds.commands.Register("SwitchOff", [](const JsonView& v, NameReferences& refs) -> CommandBuilder {
        // Notes the kind asked for, the field that holds the name and the name itself. The field's
        // name becomes the end of the problem's location, here "/lamp".
        Game::Authoring::ReferToProp(refs, "Lamp", v, "lamp", v.String("lamp"));
        return {};
    });
    // One lamp named "L" is fine, none is a problem even if a prop of another kind has that name,
    // and two are ambiguous.
    struct Case {
        const char* props;
        const char* message;  // empty: no problem
    } cases[] = {
        {R"([ { "type": "Lamp", "name": "L", "position": [0, 0, 1] } ])", ""},
        {R"([ { "type": "FoodReceiver", "name": "L", "position": [0, 0, 1] } ])",
         "no lamp post named 'L' in this level"},
        {R"([ { "type": "Lamp", "name": "L", "position": [0, 0, 1] }, { "type": "Lamp", "name": "L", "position": [1, 0, 1] } ])",
         "more than one lamp post is named 'L'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.props);
        ContentSet set = ContentLoader::Load(std::filesystem::path(QF_ASSETS_DIR) / "catalog.json");
        ContentProblems problems;
        // Both stages get the extended kinds: the reader has to know the two types, and the check
        // needs the noun.
        set.levels.push_back(ContentLoader::ReadLevel(
            Level(c.props, R"([ { "type": "SwitchOff", "lamp": "L" } ])"), "t.json", problems, kinds));
        ASSERT_TRUE(problems.Empty()) << problems.Report();
        ContentLoader::CheckSet(set, problems, kinds);
        if (std::string(c.message).empty()) {
            EXPECT_TRUE(problems.Empty()) << problems.Report();
            continue;
        }
        ASSERT_EQ(problems.Count(), 1u) << problems.Report();
        EXPECT_EQ(problems.All()[0].location, "/spawnPoints/0/bot/commands/0/lamp");
        EXPECT_TRUE(problems.Mentions(c.message)) << problems.Report();
    }
}

}  // namespace
