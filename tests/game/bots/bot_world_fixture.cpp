/*
 * Assembles the small game the bot tests run in and plays the part of its game world. SetUp lays
 * and scans the floor and prepares the skin and the states, which the spawn functions rely on, so
 * it has to run before them. MakeActor then builds a player or a bot piece by piece, and the spawn
 * functions enter it in the world and start it. When the game stops, the world records the result
 * and finishes the player and the spawned bots.
 */
#include "game/bots/bot_world_fixture.h"

#include <algorithm>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/nav/path_agent.h"
#include "engine/nav/path_finder.h"
#include "engine/nav/physics_obstacle_query.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/actors/actor_holdable_objects_controller.h"
#include "game/actors/actor_skin_changer.h"
#include "game/actors/game_world_service.h"
#include "game/actors/holdable_object.h"
#include "game/base/skin.h"
#include "game/bots/chase_player_state.h"
#include "game/bots/disarm_bait_state.h"
#include "game/bots/follow_bait_state.h"
#include "game/bots/idle_state.h"
#include "game/bots/looking_at_player_state.h"
#include "game/bots/terrified_state.h"

namespace QfTest {

using namespace Game::Actors;
using namespace Game::Actors::AI;

// Ownership passes to the scene's service and the caller keeps a plain reference. The fixture
// calls this while its members initialise, so the world exists before SetUp runs.
TestGameWorld& TestGameWorld::ProvideTo(Engine::Scene& scene) {
    return scene.GetOrAddSystem<GameWorldService>().Provide(std::make_unique<TestGameWorld>());
}

void TestGameWorld::ForgetAlive(const Actor& bot) {
    // Matches by address and leaves the list of spawned bots alone, so a dead bot that still
    // exists is finished with the others when the game stops.
    std::erase_if(alive, [&bot](const Engine::Ref<Actor>& a) { return a.Get() == &bot; });
}

void TestGameWorld::StopGame(Game::Managers::GameResult result) {
    // The first result wins: later calls record nothing and finish nobody.
    if (!active)
        return;
    // Cleared before the actors are told, so a stop requested from within OnFinish returns at
    // once.
    active = false;
    stops.push_back(result);
    if (Actor* p = player.Get())
        p->OnFinish(result);
    // Goes over the spawned bots rather than the living ones and skips references whose bot is
    // gone.
    for (const Engine::Ref<Actor>& bot : spawned)
        if (bot)
            bot->OnFinish(result);
}

namespace {

// The least a skin needs here: an animator to receive triggers and a hand for held objects to hang
// from.
Engine::Prefab Model(const std::string& name) {
    return Engine::Prefab(name, [](Engine::GameObject& root) {
        Skin& s = root.AddComponent<Skin>();
        s.Animator = root.AddComponent<Engine::Anim::Animator>();
        s.RightHand = &root.scene().CreateObject("hand", &root.transform()).transform();
    });
}

}  // namespace

void BotWorld::SetUp() {
    auto& physics = scene.GetOrAddSystem<Engine::Physics::PhysicsWorld>();
    auto& finder = scene.GetOrAddSystem<Engine::Nav::PathFinder>();
    Engine::Nav::GridSettings grid;
    grid.center = {0.0f, 0.0f, 0.0f};
    // 20 cells of 1 unit around the origin cover -10 to 10 on both axes, the same area as the
    // floor.
    grid.width = 20;
    grid.depth = 20;
    grid.cellSize = 1.0f;
    grid.clearance = 0.3f;
    finder.SetGridSettings(grid);
    finder.SetObstacleQuery(std::make_unique<Engine::Nav::PhysicsObstacleQuery>(physics));
    Engine::GameObject& floor = scene.CreateObject("floor");
    floor.SetLayer(Engine::Layers::Ground);
    floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<Engine::Physics::BoxCollider>(glm::vec3(20.0f, 1.0f, 20.0f));
    // Comes last because the scan needs the grid settings, the obstacle query and the floor in
    // place.
    finder.Scan();

    skin.Name = "guard";
    skin.NpcSkin = Model("guard");
    skin.PlayerSkin = Model("agent");
    RegisterStates(BotTuning{});
}

void BotWorld::RegisterStates(const BotTuning& tuning) {
    states.Add("Patrol", std::make_unique<IdleState>());
    auto chase = std::make_unique<ChasePlayerState>();
    // The tuning is written before the move, which leaves the local pointer null. Chase and bait
    // have separate values, so a chaseSpeed of 5 leaves baitSpeed at 3.
    chase->moveSpeed = tuning.chaseSpeed;
    chase->catchDistance = tuning.chaseCatchDistance;
    states.Add("ChasePlayer", std::move(chase));
    states.Add("LookingAtPlayer", std::make_unique<LookingAtPlayerState>());
    states.Add("Terrified", std::make_unique<TerrifiedState>());
    auto follow = std::make_unique<FollowBaitState>();
    follow->moveSpeed = tuning.baitSpeed;
    follow->catchDistance = tuning.baitCatchDistance;
    follow->confusedTime = tuning.confusedTime;
    states.Add("FollowBait", std::move(follow));
    states.Add("DisarmBait", std::make_unique<DisarmBaitState>());
}

bool BotWorld::Played(Actor& a, const std::string& trigger) {
    // Triggers stay pending because MakeActor disables the animator, so this also finds one set
    // many frames ago.
    const auto& t = Triggers(a);
    return std::find(t.begin(), t.end(), trigger) != t.end();
}

Actor& BotWorld::MakeActor(const std::string& name, glm::vec3 at, bool bot) {
    Engine::GameObject& root = scene.CreateObject(name);
    root.transform().SetPosition(at);
    Actor& actor = root.AddComponent<Actor>();
    // The actor's parts live on a child object, while the actor itself and the path agent sit on
    // the root that moves.
    Engine::GameObject& parts = scene.CreateObject("Components", &root.transform());
    auto& skins = parts.AddComponent<ActorSkinChanger>();
    skins.SetIsBot(bot);
    if (bot) {
        auto& agent = root.AddComponent<Engine::Nav::PathAgent>();
        auto& movement = parts.AddComponent<ActorPathMovement>();
        // The agent is on another object than the movement, so the link is made by hand.
        movement.agent = Engine::Ref<Engine::Nav::PathAgent>(&agent);
        movement.nextWaypointDistance = 0.1f;
        movement.chaseRecalculateDistance = 0.5f;
    }
    parts.AddComponent<ActorAnimator>();
    if (bot) {
        auto& viewer = parts.AddComponent<EmotionsViewer>();
        Engine::GameObject& marker = scene.CreateObject("marker", &root.transform());
        auto& group = marker.AddComponent<Engine::UI::CanvasGroup>();
        auto& i0 = scene.CreateObject("image0", &marker.transform()).AddComponent<Engine::UI::Image>();
        auto& i1 = scene.CreateObject("image1", &marker.transform()).AddComponent<Engine::UI::Image>();
        viewer.SetMarker(group, i0, i1);
        auto& hands = parts.AddComponent<ActorHoldableObjectsController>();
        DropableTemplatesDictionary templates;
        templates[HoldableObjectType::Phone] =
            Engine::Prefab("phone", [](Engine::GameObject& o) { o.AddComponent<HoldableObject>(); });
        hands.SetDropableTemplates(std::move(templates));
        auto& ai = parts.AddComponent<ActorAIController>();
        // Bots are handed the fixture's one dictionary by address, not a copy each.
        ai.SetStates(&states);
    }
    // The order matters: the parts are collected, then given their actor, and only then
    // initialised.
    actor.CollectComponents();
    for (auto& c : actor.AuthoredComponents())
        c->SetMainBehaviour(&actor);
    actor.Init();
    skins.SetSkin(skin);
    // The animator belongs to the model, so it can be reached only once the skin is on. Disabled,
    // it does not consume its triggers.
    actor.Component<ActorAnimator>().Animator()->SetEnabled(false);
    return actor;
}

Actor& BotWorld::SpawnPlayer(glm::vec3 at) {
    Actor& p = MakeActor("player", at, false);
    player = Engine::Ref<Actor>(&p);
    // Set before the start, so that parts asking the world for its player while starting find this
    // one.
    world.player = player;
    p.StartGame();
    return p;
}

Actor& BotWorld::SpawnBot(glm::vec3 at, const std::string& startState, bool holding) {
    // Named by the count so far, bot0, bot1 and so on, which is why the name is built before the
    // bot is listed.
    Actor& bot = MakeActor("bot" + std::to_string(world.spawned.size()), at, true);
    world.spawned.emplace_back(&bot);
    world.alive.emplace_back(&bot);
    // Has to precede StartGame, which enters the default state.
    Ai(bot).SetDefaultState(startState);
    // MakeActor has already put the skin on, so there is a hand to take the phone.
    if (holding)
        bot.Component<ActorHoldableObjectsController>().AddDropable(HoldableObjectType::Phone);
    bot.StartGame();
    return bot;
}

}  // namespace QfTest
