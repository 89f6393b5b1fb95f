/*
 * Plays out the serving of food in a small dining room and checks who is poisoned, when, and what
 * becomes of the food. A portion starts at the pot, moves onto the plate in an actor's hand and
 * from there to a table's food position. The carrier decides the rest: food the player sets down
 * kills the diners subscribed to that table, while a waiter's portion is eaten away and harms
 * nobody. The tests drive this by calling Activate on the props, by standing the player in reach
 * of them, or through bot commands. Bots receive raw pointers to the fixture's states and scripts,
 * so those must stay in place while frames run.
 */
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/nav/path_finder.h"
#include "engine/nav/physics_obstacle_query.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/particle_system.h"
#include "game/actors/actor.h"
#include "game/actors/actor_animator.h"
#include "game/actors/actor_holdable_objects_controller.h"
#include "game/actors/actor_interaction_detector.h"
#include "game/actors/actor_skin_changer.h"
#include "game/actors/dinner_plate.h"
#include "game/bots/actor_ai_controller.h"
#include "game/bots/bot_world_fixture.h"
#include "game/bots/commands/eating_command.h"
#include "game/bots/commands/hold_command.h"
#include "game/bots/commands/move_command.h"
#include "game/bots/commands/putting_food_command.h"
#include "game/bots/commands/taking_food_command.h"
#include "game/bots/emotions_viewer.h"
#include "game/bots/idle_state.h"
#include "game/bots/patrolling_state.h"
#include "game/content/content_loader.h"
#include "game/content/game_content.h"
#include "game/content/level_builder.h"
#include "game/flow/level.h"
#include "game/props/food_provider.h"
#include "game/props/food_receiver.h"

namespace {
using namespace Game::Actors;
using namespace Game::Actors::AI;
using namespace Game::World::Levels::BotCommands;
using Game::World::FoodProvider;
using Game::World::FoodReceiver;
// 50 frames make a second, so 200 frames are 4 s.
constexpr float kDt = 0.02f;

std::unique_ptr<BotCommand> TakeFood(const std::string& provider) {
    auto c = std::make_unique<TakingFoodCommand>();
    c->FoodProvider = provider;
    return c;
}
std::unique_ptr<BotCommand> PutFood(const std::string& receiver) {
    auto c = std::make_unique<PuttingFoodCommand>();
    c->FoodReceiver = receiver;
    return c;
}
std::unique_ptr<BotCommand> Eat(const std::string& receiver) {
    auto c = std::make_unique<EatingCommand>();
    c->FoodReceiver = receiver;
    // Commands made here do not pass through the loader, so the trigger it would fill in by
    // default has to be set by hand.
    c->EatAnimationTrigger = "eating";
    return c;
}
std::unique_ptr<BotCommand> Hold(float seconds) {
    auto c = std::make_unique<HoldCommand>();
    c->Duration = seconds;
    return c;
}
std::unique_ptr<BotCommand> Move(glm::vec3 target) {
    auto c = std::make_unique<MoveCommand>();
    c->Target = target;
    return c;
}

// A dining room built from a level file by the game's own prop kinds: the pot "Pot" at (-3, 0, 3),
// the tables "Table" at (3, 0, 3) and "Corner" at (3, 0, -3), on a 12 x 12 floor scanned by the
// real path finder. The player and bots are the game's own templates, in a registered test world;
// bots play "Patrol" on their command lists.
class FoodTest : public ::testing::Test {
  protected:
    std::unique_ptr<Game::Content::GameContent> content =
        Game::Content::GameContent::Load(std::filesystem::path(QF_ASSETS_DIR) / "catalog.json");
    Engine::Scene scene;
    // Declared after the scene because its initialiser uses it, and members are initialised in the
    // order of declaration.
    QfTest::TestGameWorld& world = QfTest::TestGameWorld::ProvideTo(scene);
    StateDictionary states;
    // Each list is held through its own pointer, so its address stays valid for the bot that plays
    // it when a further bot makes the vector grow.
    std::vector<std::unique_ptr<ActorAIController::BotCommandList>> scripts;
    FoodProvider* pot = nullptr;
    FoodReceiver* table = nullptr;
    FoodReceiver* corner = nullptr;
    Actor* player = nullptr;

    void SetUp() override {
        auto& physics = scene.GetOrAddSystem<Engine::Physics::PhysicsWorld>();
        auto& finder = scene.GetOrAddSystem<Engine::Nav::PathFinder>();
        Engine::Nav::GridSettings grid;
        // 24 cells of 0.5 give 12 units, the size of the floor in the level below.
        grid.width = 24;
        grid.depth = 24;
        grid.cellSize = 0.5f;
        finder.SetGridSettings(grid);
        finder.SetObstacleQuery(std::make_unique<Engine::Nav::PhysicsObstacleQuery>(physics));
        Game::Content::ContentProblems problems;
        const Game::Content::LevelDesc desc = Game::Content::ContentLoader::ReadLevel(
            R"({ "name": "Dining", "maxLevelTime": 60, "floor": { "size": [12, 12] },
                 "finish": { "position": [0, 0, -5] }, "player": { "position": [0, 0, 0] }, "spawnPoints": [],
                 "props": [ { "type": "FoodProvider", "name": "Pot", "position": [-3, 0, 3] },
                            { "type": "FoodReceiver", "name": "Table", "position": [3, 0, 3] },
                            { "type": "FoodReceiver", "name": "Corner", "position": [3, 0, -3] } ] })",
            "dining.json", problems, Game::Content::ContentKinds::Standard());
        ASSERT_TRUE(problems.Empty()) << problems.Report();
        Game::Content::LevelBuilder builder([this](const std::string& n) { return content->FindSkin(n); });
        Engine::GameObject& level = scene.Instantiate(builder.Make(desc)->LevelTemplate());
        // The scan asks the physics world for obstacles, so it has to come after the level's
        // furniture is in the scene.
        finder.Scan();
        pot = level.GetComponentInChildren<FoodProvider>();
        // Whatever is not called "Table" becomes the corner table, so a third receiver in the
        // level would overwrite one of the two.
        for (FoodReceiver* r : level.GetComponentsInChildren<FoodReceiver>())
            (r->gameObject().Name() == "Table" ? table : corner) = r;
        ASSERT_TRUE(pot && table && corner);

        auto patrol = std::make_unique<PatrollingState>();
        patrol->SetMoveStopDistance(0.3f);
        states.Add("Patrol", std::move(patrol));
        // Not part of a script: it gives a test a state to pull a diner into, away from its meal.
        states.Add("Idle", std::make_unique<IdleState>());

        player = &MakePlayer();
        // The props' IsActive and Activate take no actor although they deal with the player's
        // plate, so the player is registered with the world before a test uses them.
        world.player = Engine::Ref<Actor>(player);
        player->StartGame();
        Frames(1);
    }

    /// The player as the game builds it, without input (it needs the play-time window): a body,
    /// the game's held objects and an interaction range of radius 1.5 with a 2 s timer.
    Actor& MakePlayer() {
        Engine::GameObject& root = scene.CreateObject("Player");
        root.SetLayer(Engine::Layers::Player);
        Actor& actor = root.AddComponent<Actor>();
        root.AddComponent<Engine::Physics::Rigidbody>().SetIsKinematic(true);
        root.AddComponent<Engine::Physics::CapsuleCollider>().SetCenter({0.0f, 0.9f, 0.0f});
        Engine::GameObject& parts = scene.CreateObject("Components", &root.transform());
        parts.AddComponent<ActorSkinChanger>();
        parts.AddComponent<ActorAnimator>();
        parts.AddComponent<ActorHoldableObjectsController>().SetDropableTemplates(content->HoldableTemplates());
        Engine::GameObject& range = scene.CreateObject("InteractionRange", &root.transform());
        range.SetLayer(Engine::Layers::IgnoreRaycast);
        auto& body = range.AddComponent<Engine::Physics::Rigidbody>();
        body.SetIsKinematic(true);
        body.SetUseGravity(false);
        range.AddComponent<Engine::Physics::SphereCollider>(1.5f).SetIsTrigger(true);
        range.AddComponent<ActorInteractionDetector>()._interactionTimer = 2.0f;
        // Has to follow the last AddComponent, and to precede the loop, which goes through the
        // collected components and gives them their actor before Init.
        actor.CollectComponents();
        for (auto& c : actor.AuthoredComponents())
            c->SetMainBehaviour(&actor);
        actor.Init();
        actor.Component<ActorSkinChanger>().SetSkin(*content->FindSkin("agent"));
        return actor;
    }

    /// A started bot at `at` playing `commands`; `plate` puts a dinner plate in its hand.
    Actor& Bot(glm::vec3 at, std::vector<std::unique_ptr<BotCommand>> commands, bool plate = false) {
        // Stored first, because the bot is given only a pointer to the list.
        scripts.push_back(std::make_unique<ActorAIController::BotCommandList>(std::move(commands)));
        // The quaternion's first argument is w, so this is no rotation.
        Engine::GameObject& made = scene.Instantiate(content->BotTemplate(), at, glm::quat(1, 0, 0, 0));
        Actor& bot = *made.GetComponent<Actor>();
        bot.Init();
        bot.Component<ActorSkinChanger>().SetSkin(*content->FindSkin("guard"));
        auto& ai = bot.Component<ActorAIController>();
        ai.SetStates(&states);
        ai.SetPatrolCommands(scripts.back().get());
        ai.SetDefaultState("Patrol");
        // The plate has to be in the hand before StartGame, which activates the first command: a
        // waiter's TakeFood looks for the plate right there, before a frame has run.
        if (plate)
            bot.Component<ActorHoldableObjectsController>().AddDropable(HoldableObjectType::FoodPlate);
        // The fixture does by hand what spawning would do for these lists; a bot that dies is
        // later taken out of the second one.
        world.spawned.emplace_back(&bot);
        world.alive.emplace_back(&bot);
        bot.StartGame();
        return bot;
    }

    void Frames(int n) { scene.RunFrames(n, kDt); }
    Engine::GameObject* Find(const char* name) { return scene.Find(name); }
    ActorHoldableObjectsController& Hands(Actor& a) { return a.Component<ActorHoldableObjectsController>(); }
    // Null when the hand is empty or holds something other than a plate, such as a glass.
    DinnerPlate* Plate(Actor& a) { return dynamic_cast<DinnerPlate*>(Hands(a).CurrentHoldable()); }
    /// The player holds an empty dinner plate, as after taking one over from a waiter.
    DinnerPlate& GivePlayerAPlate() {
        Hands(*player).AddDropable(HoldableObjectType::FoodPlate);
        return *Plate(*player);
    }
    /// The player stands beside `prop`, towards the room's centre, within its use radius.
    void StandAt(const Game::Actors::IInteractable& prop) {
        // The pot at x = -3 puts the player at x = -2.15 and a table at x = 3 at 2.15. Either way
        // the prop is 0.85 away, inside the interaction range of 1.5.
        const glm::vec3 p = prop.Position();
        player->transform().SetPosition(p + glm::vec3(p.x > 0 ? -0.85f : 0.85f, 0.0f, 0.0f));
    }
    // Asks the world's list, not the actor: the tests check both, as a dead bot has to be gone
    // from the list too.
    bool Alive(Actor& a) const {
        return std::find(world.alive.begin(), world.alive.end(), Engine::Ref<Actor>(&a)) != world.alive.end();
    }
    static bool Pending(Actor& a, const std::string& trigger) {
        // Sees a trigger that was set and is still waiting, so it is asked right after the
        // delivery, before another frame runs.
        const auto& t = a.Component<ActorAnimator>().Animator()->PendingTriggers();
        return std::find(t.begin(), t.end(), trigger) != t.end();
    }
    /// Frames until `done` holds, at most `limit`; the frames run.
    template <class F>
    int FramesUntil(F done, int limit) {
        // The condition is tested before each frame, so the result is 0 if it already holds. After
        // the last permitted frame it is not tested again, so a result equal to the limit does not
        // tell whether it holds; callers check the condition itself afterwards.
        int n = 0;
        for (; n < limit && !done(); ++n)
            Frames(1);
        return n;
    }
    // Counts children, as a portion is parented to the spot it lies on.
    int Portions(Engine::Transform& at) const { return at.ChildCount(); }
};

TEST_F(FoodTest, OnlyAnEmptyPlateUsesThePotAndOnlyFoodOnAPlateUsesATableThatCanStillKill) {
    // IsActive reads the other way round from what one may expect: true means that the prop cannot
    // be used now, and false that it is open for use.
    EXPECT_TRUE(pot->IsActive()) << "nothing held";
    EXPECT_TRUE(table->IsActive());
    Hands(*player).AddDropable(HoldableObjectType::Glass);
    EXPECT_TRUE(pot->IsActive()) << "a glass is no plate";
    EXPECT_TRUE(table->IsActive());
    // Empties the hand again, so that the plate added next is the current object.
    Hands(*player).Drop();

    DinnerPlate& plate = GivePlayerAPlate();
    EXPECT_FALSE(pot->IsActive());
    EXPECT_TRUE(table->IsActive()) << "nothing to set down";
    pot->Activate();
    EXPECT_TRUE(plate.HasFood());
    EXPECT_TRUE(pot->IsActive()) << "the plate is full";
    EXPECT_FALSE(table->IsActive());
    EXPECT_FALSE(corner->IsActive());

    table->Activate();
    EXPECT_FALSE(plate.HasFood());
    EXPECT_FALSE(table->CanKill());
    EXPECT_TRUE(table->IsActive());
    // Fills the plate again, so that the table's refusal can only come from having been served
    // once and not from an empty plate.
    pot->Activate();
    EXPECT_TRUE(table->IsActive()) << "a spent table stays unusable with food on the plate";
    EXPECT_FALSE(corner->IsActive()) << "another table still takes the same plate's food";
}

TEST_F(FoodTest, ThePlayerFillsAPlateAtThePotAndSetsItDownThroughTheInteractionTimer) {
    DinnerPlate& plate = GivePlayerAPlate();
    auto& detector = player->Component<ActorInteractionDetector>();
    StandAt(*pot);
    // The limit of 4 s is twice the 2 s interaction timer.
    FramesUntil([&] { return plate.HasFood(); }, 200);
    ASSERT_TRUE(plate.HasFood()) << "the timer used the pot";
    // The full plate closes the pot, and the nearest table is more than 5 units away.
    EXPECT_EQ(detector.CurrentInteractable(), nullptr) << "nothing else usable in reach";
    // A Ref shows whether the object still exists, which a plain pointer could not; the check
    // after the wait on the table relies on that.
    Engine::Ref<Engine::Transform> food(plate.Food());
    ASSERT_TRUE(food);
    EXPECT_TRUE(plate.IsPoisoned()) << "food the player takes is poisoned at once";
    auto* bubbles = food->gameObject().GetComponentInChildren<Engine::Render::ParticleSystem>();
    ASSERT_NE(bubbles, nullptr);
    EXPECT_TRUE(bubbles->IsEmitting());
    // 1.2 s for the portion to glide from the pot to the plate.
    Frames(60);
    EXPECT_LT(glm::distance(food->Position(), plate.transform().Position()), 0.1f) << "glided onto the plate";

    StandAt(*table);
    FramesUntil([&] { return !plate.HasFood(); }, 200);
    ASSERT_FALSE(plate.HasFood()) << "the timer used the table";
    EXPECT_FALSE(table->CanKill());
    // 3 s, twice the time in which a waiter's portion is gone from a table, so food still there
    // and still at full scale is not being eaten.
    Frames(150);
    ASSERT_TRUE(food) << "poisoned food is not eaten away";
    EXPECT_EQ(food->Parent(), &table->FoodPosition());
    EXPECT_LT(glm::length(food->LocalPosition()), 1e-3f) << "it rests on the plate spot";
    EXPECT_GT(food->LocalScale().x, 0.9f);
}

TEST_F(FoodTest, FoodThePlayerTookOverUnpoisonedIsPoisonedWhenSetDown) {
    DinnerPlate& plate = GivePlayerAPlate();
    // Goes round pot->Activate, which would poison the portion at once.
    plate.AddFood(pot->GetFood());  // a waiter's portion, on the plate the player took from him
    ASSERT_FALSE(plate.IsPoisoned());
    Actor& diner = Bot({4.0f, 0.0f, 3.0f}, [] {
        std::vector<std::unique_ptr<BotCommand>> c;
        c.push_back(Eat("Table"));
        return c;
    }());
    Frames(2);
    // Taken before the table is used, since the plate no longer has the food afterwards.
    Engine::Ref<Engine::Transform> food(plate.Food());
    table->Activate();
    EXPECT_TRUE(plate.IsPoisoned());
    // 4 s, beyond the 3 s that poisoned diners have left.
    Frames(200);
    EXPECT_TRUE(food) << "it stays on the table";
    EXPECT_FALSE(diner.IsAlive());
}

TEST_F(FoodTest, DinersAtTheServedTableDieThreeSecondsLaterWhereverTheyAreAndNoOneElseDoes) {
    auto eatAt = [](const char* receiver) {
        std::vector<std::unique_ptr<BotCommand>> c;
        c.push_back(Eat(receiver));
        return c;
    };
    Actor& first = Bot({4.0f, 0.0f, 3.5f}, eatAt("Table"));
    Actor& drawnOff = Bot({4.0f, 0.0f, 2.5f}, eatAt("Table"));
    Actor& elsewhere = Bot({4.0f, 0.0f, -3.0f}, eatAt("Corner"));
    Actor& standing = Bot({2.0f, 0.0f, 4.0f}, [] {
        std::vector<std::unique_ptr<BotCommand>> c;
        c.push_back(Hold(100.0f));
        return c;
    }());
    Frames(5);
    for (Actor* diner : {&first, &drawnOff, &elsewhere}) {
        EXPECT_TRUE(diner->Component<ActorAnimator>().ManualControl());
        EXPECT_EQ(diner->Component<ActorAnimator>().Animator()->CurrentStateName(), "idle");
    }
    // The two bots eating at this table; the diner at the corner table and the bot holding still
    // are not among them.
    EXPECT_EQ(table->PoisonedFoodSubscribers(), 2u);
    // Changing state does not end the subscription: this bot still gets the poison, although it no
    // longer eats when the food arrives.
    drawnOff.Component<ActorAIController>().SetState("Idle");  // as a bait would
    Frames(25);

    GivePlayerAPlate();
    pot->Activate();
    table->Activate();
    EXPECT_TRUE(Pending(first, "eating")) << "eats at once";
    EXPECT_TRUE(Pending(drawnOff, "eating"));
    EXPECT_FALSE(Pending(elsewhere, "eating"));
    const int markerFrames = FramesUntil([&] { return first.Component<EmotionsViewer>().IsShown(); }, 200);
    // About 50 frames of 0.02 s; the tolerance allows two frames either way.
    EXPECT_NEAR(markerFrames * kDt, 1.0f, 0.05f) << "the poison marker after 1 s";
    EXPECT_TRUE(drawnOff.Component<EmotionsViewer>().IsShown());
    // The second wait starts when the marker appears, so the first is added to measure from the
    // delivery: about 50 + 100 frames make 3 s.
    const int deathFrames = markerFrames + FramesUntil([&] { return !first.IsAlive(); }, 400);
    EXPECT_NEAR(deathFrames * kDt, 3.0f, 0.05f) << "dead 3 s after the delivery";

    for (Actor* dead : {&first, &drawnOff}) {
        EXPECT_FALSE(dead->IsAlive());
        EXPECT_FALSE(Alive(*dead)) << "left the alive bots";
    }
    for (Actor* spared : {&elsewhere, &standing}) {
        EXPECT_TRUE(spared->IsAlive());
        EXPECT_TRUE(Alive(*spared));
    }
    // Four bots less the two dead; the player was never entered in this list.
    EXPECT_EQ(world.alive.size(), 2u);
    // Another 6 s, twice the time poison takes, in which the other table's diner must not be
    // affected late.
    Frames(300);
    EXPECT_TRUE(elsewhere.IsAlive()) << "an unserved diner waits for good";
}

TEST_F(FoodTest, AWaiterCarriesAPortionFromThePotToTheTableWhereItIsEatenAway) {
    Actor& waiter = Bot({-2.0f, 0.0f, 3.0f}, [] {
        std::vector<std::unique_ptr<BotCommand>> c;
        c.push_back(TakeFood("Pot"));
        c.push_back(Move({1.75f, 0.0f, 2.75f}));  // a free cell beside the table
        c.push_back(PutFood("Table"));
        c.push_back(Hold(100.0f));
        return c;
    }(), true);
    Actor& diner = Bot({4.0f, 0.0f, 3.0f}, [] {
        std::vector<std::unique_ptr<BotCommand>> c;
        c.push_back(Eat("Table"));
        return c;
    }());
    DinnerPlate* plate = Plate(waiter);
    ASSERT_NE(plate, nullptr);
    // No frame has run since the bot was started, so the portion was taken when the command was
    // activated and not in an update.
    ASSERT_TRUE(plate->HasFood()) << "took a portion at activation";
    Engine::Ref<Engine::Transform> portion(plate->Food());
    ASSERT_TRUE(portion);
    EXPECT_FALSE(plate->IsPoisoned());
    EXPECT_FALSE(portion->gameObject().GetComponentInChildren<Engine::Render::ParticleSystem>()->IsEmitting());
    auto& patrol = *dynamic_cast<PatrollingState*>(waiter.Component<ActorAIController>().CurrentState());
    Frames(1);
    EXPECT_EQ(patrol.CurrentCommandIndex(), 1) << "taking food is done on its first update";

    bool rode = true;
    // The flag is tested before each frame and stays false after one failure. It asks about the
    // plate only while command 1, the walk, is running, because setting the food down rightly
    // takes it off. The wait ends at index 3, when the Hold command has been reached.
    FramesUntil([&] {
        rode = rode && (patrol.CurrentCommandIndex() != 1 || (plate->HasFood() && portion->Parent() != nullptr &&
                                                               &portion->Parent()->gameObject() == &plate->gameObject()));
        return patrol.CurrentCommandIndex() == 3;
    }, 600);
    EXPECT_TRUE(rode) << "the portion rode on the plate all the way";
    ASSERT_EQ(patrol.CurrentCommandIndex(), 3) << "walked to the table and put the food down";
    EXPECT_FALSE(plate->HasFood());
    ASSERT_TRUE(portion);
    EXPECT_EQ(portion->Parent(), &table->FoodPosition());
    // Accepts an object already marked as destroyed as well as an emptied Ref, so the count does
    // not depend on when destruction is carried out.
    const int gone = FramesUntil([&] { return !portion || portion->gameObject().IsDestroyed(); }, 200);
    // 1.5 s are 75 frames, with three frames of tolerance; the time includes the glide.
    EXPECT_NEAR(gone * kDt, 1.5f, 0.06f) << "glides onto the table, then is eaten away";
    EXPECT_TRUE(table->CanKill()) << "a waiter's food poisons nobody";
    EXPECT_TRUE(diner.IsAlive());
}

TEST_F(FoodTest, AWaiterWithoutAPlateLogsItAndGoesOnWithTheScript) {
    // Set up before the bot, since starting the bot already activates TakeFood, which logs the
    // first error.
    Engine::LogCapture log;
    Actor& waiter = Bot({-2.0f, 0.0f, 3.0f}, [] {
        std::vector<std::unique_ptr<BotCommand>> c;
        c.push_back(TakeFood("Pot"));
        c.push_back(PutFood("Table"));
        c.push_back(Hold(100.0f));
        return c;
    }());
    Frames(3);
    // One error from taking the food and one from putting it down; neither command holds up the
    // script, which has reached Hold at index 2.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "npc doesn't have dinner plate"));
    EXPECT_EQ(dynamic_cast<PatrollingState*>(waiter.Component<ActorAIController>().CurrentState())->CurrentCommandIndex(),
              2);
    // The portion was made before the missing plate was noticed, so it is left lying at the pot's
    // food position.
    EXPECT_EQ(Portions(*pot->_foodPosition), 1) << "the portion stays at the pot";
}

}  // namespace
