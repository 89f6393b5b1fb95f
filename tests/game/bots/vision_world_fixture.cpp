/*
 * Builds the world in which bots see, chase and are caught: a scanned floor, the root UI, a shared
 * dictionary of bot states and a manager that receives crime reports. SetUp() has to run first, as
 * the spawn helpers use the loaded catalog and the state dictionary. SpawnPlayer() and SpawnBot()
 * register their actors with the test world, and the crime callback passes that same player and
 * list of living bots on to the detection manager. Walls and areas are plain boxes placed by their
 * centre on the floor.
 */
#include "vision_world_fixture.h"

#include <filesystem>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/random.h"
#include "engine/core/rotation.h"
#include "engine/nav/path_finder.h"
#include "engine/nav/physics_obstacle_query.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/bots/chase_player_state.h"
#include "game/bots/dark_area.h"
#include "game/bots/idle_state.h"
#include "game/bots/looking_at_player_state.h"
#include "game/bots/private_area.h"
#include "game/bots/terrified_state.h"
#include "game/content/screen_builder.h"
#include "windowed_ui/core/root_ui.h"

namespace QfTest {

using namespace Game::Actors;
using namespace Game::Actors::AI;

void VisionWorld::SetUp() {
    Engine::Random::InitState(11);
    content = Game::Content::GameContent::Load(std::filesystem::path(QF_ASSETS_DIR) / "catalog.json");
    auto& physics = scene.GetOrAddSystem<Engine::Physics::PhysicsWorld>();
    auto& finder = scene.GetOrAddSystem<Engine::Nav::PathFinder>();
    Engine::Nav::GridSettings grid;
    // 48 cells of 1 unit cover the 48 x 48 floor created below; the two sizes have to change
    // together.
    grid.width = 48;
    grid.depth = 48;
    grid.cellSize = 1.0f;
    grid.clearance = 0.3f;
    finder.SetGridSettings(grid);
    finder.SetObstacleQuery(std::make_unique<Engine::Nav::PhysicsObstacleQuery>(physics));
    Engine::GameObject& floor = scene.CreateObject("floor");
    floor.SetLayer(Engine::Layers::Ground);
    // A box 1 unit thick centred at y = -0.5 has its top at y = 0, the level the wall and area
    // helpers build up from.
    floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<Engine::Physics::BoxCollider>(glm::vec3(48.0f, 1.0f, 48.0f));
    // Runs once the floor exists. Wall() does not scan again, so a test that needs paths round a
    // wall has to see to that itself.
    finder.Scan();
    WindowedUI::Core::BuildRootUI(scene, Game::Content::ScreenBuilder::Describe(*content),
                                  &content->Sprites());

    // "Patrol" is an idle state here, and SpawnBot() makes it the default, so bots stay where a
    // test puts them until something changes their state.
    states.Add("Patrol", std::make_unique<IdleState>());
    auto chase = std::make_unique<ChasePlayerState>();
    chase->moveSpeed = 3.0f;
    chase->catchDistance = 1.0f;
    states.Add("ChasePlayer", std::move(chase));
    states.Add("LookingAtPlayer", std::make_unique<LookingAtPlayerState>());
    states.Add("Terrified", std::make_unique<TerrifiedState>());

    detection = &scene.CreateObject("managers").AddComponent<Game::Managers::PlayerDetectionManager>();
    // Reads `player` and world.alive at the moment of the crime, so actors spawned later are
    // included. A crime before SpawnPlayer() has been called is ignored.
    world.onCrime = [this](bool chase) {
        if (player)
            detection->Report(*player, world.alive, chase);
    };
}

const ActorSkinData& VisionWorld::Skin(const std::string& name) const {
    const ActorSkinData* s = content->FindSkin(name);
    // The result refers to the catalog's own object, not a copy, which lets Private() store its
    // address.
    EXPECT_NE(s, nullptr) << name;
    return *s;
}

Actor& VisionWorld::SpawnPlayer(glm::vec3 at, const std::string& skin) {
    Engine::GameObject& o = scene.Instantiate(content->PlayerTemplate(), at, glm::quat(1, 0, 0, 0));
    o.GetComponent<Engine::Physics::Rigidbody>()->SetIsKinematic(true);
    player = o.GetComponent<Actor>();
    world.player = Engine::Ref<Actor>(player);
    player->Init();
    Of<ActorSkinChanger>(*player).SetSkin(Skin(skin));
    player->StartGame();
    return *player;
}

Actor& VisionWorld::SpawnBot(glm::vec3 at, float heading, const std::string& skin, bool civilian) {
    Engine::GameObject& o = scene.Instantiate(content->BotTemplate(), at, Engine::Euler(0.0f, heading, 0.0f));
    Actor& bot = *o.GetComponent<Actor>();
    bot.Init();
    world.spawned.emplace_back(&bot);
    world.alive.emplace_back(&bot);
    // All bots are given the same dictionary, which belongs to the fixture.
    Ai(bot).SetStates(&states);
    Ai(bot).SetDefaultState("Patrol");
    Ai(bot).SetIsCivilian(civilian);
    Of<ActorSkinChanger>(bot).SetSkin(Skin(skin));
    bot.StartGame();
    return bot;
}

Engine::GameObject& VisionWorld::Wall(glm::vec3 center, glm::vec3 size) {
    Engine::GameObject& o = scene.CreateObject("wall");
    o.SetLayer(Engine::Layers::Obstacle);
    // `center` is meant at floor level. Lifting it by 1 makes a box 2 high stand from y = 0 to y =
    // 2; size.y is not used.
    o.transform().SetPosition(center + glm::vec3(0.0f, 1.0f, 0.0f));
    o.AddComponent<Engine::Physics::BoxCollider>(glm::vec3(size.x, 2.0f, size.z));
    return o;
}

namespace {

// Same placement as Wall(), but a trigger: it reports overlaps without blocking movement. The
// caller adds the component that gives the volume its meaning.
Engine::GameObject& Volume(Engine::Scene& scene, const char* name, int layer, glm::vec3 center,
                           glm::vec3 size) {
    Engine::GameObject& o = scene.CreateObject(name);
    o.SetLayer(layer);
    o.transform().SetPosition(center + glm::vec3(0.0f, 1.0f, 0.0f));
    o.AddComponent<Engine::Physics::BoxCollider>(glm::vec3(size.x, 2.0f, size.z)).SetIsTrigger(true);
    return o;
}

}  // namespace

Engine::GameObject& VisionWorld::Private(glm::vec3 center, glm::vec3 size, const std::string& skin) {
    Engine::GameObject& o = Volume(scene, "private", Engine::Layers::PrivateArea, center, size);
    o.AddComponent<PrivateArea>().SkinRequired = skin.empty() ? nullptr : &Skin(skin);
    return o;
}

Engine::GameObject& VisionWorld::Dark(glm::vec3 center, glm::vec3 size) {
    // On the default layer, so the DarkArea component is what marks it, while a private area also
    // has a layer of its own.
    Engine::GameObject& o = Volume(scene, "dark", Engine::Layers::Default, center, size);
    o.AddComponent<DarkArea>();
    return o;
}

void VisionWorld::MovePlayer(glm::vec3 to) {
    player->transform().SetPosition(to);
    // Moving the transform does not by itself move the body in the physics world; without this,
    // queries before the next step could still find the player at the old place.
    scene.GetSystem<Engine::Physics::PhysicsWorld>()->SyncTransforms();
}

}  // namespace QfTest
