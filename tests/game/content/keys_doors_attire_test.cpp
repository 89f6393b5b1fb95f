/*
 * Plays keys, doors and attire pick-ups in a test room that replaces the first level in a private
 * copy of the assets. Each test builds the room with Play, places the player on pick-ups or in
 * door triggers and lets a few frames pass so that physics reports the contacts. Results are read
 * from the player's components, the door's parts and the children of the skin's bones. The last
 * test also asks the path finder for a route before and after a door is opened. Doors react to
 * being entered, so the order of the moves matters.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "engine/nav/path_finder.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/actors/actor.h"
#include "game/actors/actor_attire_controller.h"
#include "game/actors/actor_door_controller.h"
#include "game/actors/actor_skin_changer.h"
#include "game/content/game_content.h"
#include "game/content/main_scene_builder.h"
#include "game/flow/game_manager.h"
#include "game/flow/player_manager.h"
#include "game/props/attire_object.h"
#include "game/props/door.h"
#include "game/props/key_object.h"

namespace {
namespace fs = std::filesystem;
using Engine::Anim::HumanBodyBones;
using Game::Actors::AttireType;
using Game::World::Door;

// A room of 20 x 20 with the pick-ups and doors the cases use, spread out so that standing at
// one touches nothing else. Doors face along z; their trigger reaches 0.8 to each side.
const char* kItems = R"(
    { "type": "Key", "name": "Key3", "position": [-6, 0, -6], "number": 3 },
    { "type": "Door", "name": "Door3", "position": [-6, 0, -2], "number": 3 },
    { "type": "Door", "name": "Door4", "position": [-2, 0, -2], "number": 4 },
    { "type": "Key", "name": "Key5a", "position": [2, 0, -6], "number": 5 },
    { "type": "Key", "name": "Key5b", "position": [5, 0, -6], "number": 5 },
    { "type": "Door", "name": "Door5a", "position": [2, 0, -2], "number": 5 },
    { "type": "Door", "name": "Door5b", "position": [5, 0, -2], "number": 5 },
    { "type": "Key", "name": "SolidKey", "position": [-6, 0, 6], "number": 7, "solid": true },
    { "type": "Attire", "name": "Cap", "position": [2, 0, 6], "attire": "cap" },
    { "type": "Attire", "name": "TopHat", "position": [5, 0, 6], "attire": "tophat" },
    { "type": "Attire", "name": "Boots", "position": [8, 0, 6], "attire": "boots" },
    { "type": "Attire", "name": "SolidCap", "position": [-2, 0, 6], "attire": "cap" })";

// A wall across the room at z = 2 with a doorway of 1.6 at x = 0, closed by door 3.
const char* kDoorway = R"(
    "walls": [ { "from": [-10, 2], "to": [-0.95, 2] }, { "from": [0.95, 2], "to": [10, 2] } ],)";
// The gate fills the gap left between the two walls. Its key lies at z = -6, on the player's side
// of the wall, so it can be fetched while the gate is closed.
const char* kDoorwayProps = R"(
    { "type": "Door", "name": "Gate", "position": [0, 0, 2], "number": 3 },
    { "type": "Key", "name": "Key3", "position": [-6, 0, -6], "number": 3 })";

// The shipped content with the first level replaced by a test room, played headless from its
// first frame; the player is moved by placing it (its body is dynamic, so that is a jump).
class KeysDoorsAttire : public testing::Test {
  protected:
    // A folder of its own per case: ctest runs the cases side by side.
    void SetUp() override {
        // The test's own name makes the folder unique within this fixture.
        dir = fs::temp_directory_path() /
              ("qf_items_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        // A copy is needed because Play overwrites the first level's file; the shipped assets stay
        // as they are.
        fs::copy(QF_ASSETS_DIR, dir / "assets", fs::copy_options::recursive);
    }
    void TearDown() override {
        // The scene was built from the content, so it goes first, and the folder both were given
        // goes last.
        scene.reset();
        content.reset();
        fs::remove_all(dir);
    }

    // The walls text is placed between two JSON fields and must therefore end with a comma, as
    // kDoorway does; an empty text leaves the room open.
    void Play(const std::string& props, const std::string& walls = "") {
        // The stream is a temporary and closes at the end of this statement, so the level is fully
        // on disk before the content is loaded below.
        std::ofstream(dir / "assets" / "levels" / "level01.json")
            << R"({ "name": "Items", "maxLevelTime": 600, "floor": { "size": [20, 20] },)" << walls
            << R"( "finish": { "position": [8, 0, -9], "size": [1, 1, 1] }, "player": { "position": [0, 0, -8] },
                   "spawnPoints": [], "props": [ )"
            << props << " ] }";
        content = Game::Content::GameContent::Load(dir / "assets" / "catalog.json");
        Engine::SceneSettings settings;
        settings.dataDirectory = dir / "data";
        scene = std::make_unique<Engine::Scene>(settings);
        scene->screen() = {540, 960};
        Game::Content::MainSceneBuilder::Build(*scene, *content);
        scene->RunFrames(1, 0.02f);
        Game::Managers::GameManager::StartGame();
        scene->RunFrames(2, 0.02f);
        player = Game::Managers::GameManager::Manager<Game::Managers::PlayerManager>().SpawnedActor();
        // A failure leaves only Play, so a test would go on with a null player.
        ASSERT_NE(player, nullptr);
    }

    // Puts the player at `at` and lets the physics report what it touches.
    void StandAt(glm::vec3 at) {
        player->transform().SetPosition(at);
        // Without this the body would keep its speed from before the jump and could drift off the
        // spot during the three frames.
        player->GetComponent<Engine::Physics::Rigidbody>()->SetVelocity(glm::vec3(0.0f));
        scene->RunFrames(3, 0.02f);
    }
    // In a door's trigger, on the near side of its panel.
    void AtDoor(const char* name) {
        // 0.65 lies inside the trigger's reach of 0.8 but short of the panel. For Door3 at z = -2
        // the player stands at z = -2.65.
        StandAt(Find(name)->transform().Position() + glm::vec3(0.0f, 0.0f, -0.65f));
    }
    // Back at the start position, outside all the triggers, so that the next AtDoor counts as a
    // new entry.
    void Away() { StandAt({0.0f, 0.0f, -8.0f}); }

    Engine::GameObject* Find(const char* name) const { return scene->Find(name); }
    // An opened door can still be looked up, since opening hides its panel and not the object that
    // carries the Door.
    Door& DoorNamed(const char* name) const { return *Find(name)->GetComponent<Door>(); }
    std::vector<int> Keys() const { return player->Component<Game::Actors::ActorDoorController>().KeyIDs(); }
    // The bone is looked up through the current skin on each call, so after a skin change it
    // belongs to the new model. Don't keep the reference across such a change.
    Engine::Transform& Bone(HumanBodyBones bone) const {
        auto* skin = player->Component<Game::Actors::ActorSkinChanger>().CurrentSkin();
        return *skin->Animator->GetBoneTransform(bone);
    }
    // Adds up what hangs on the head, hips and spine. The count works because these bones have no
    // children of their own: with nothing worn it is 0.
    int Attached() const {
        return Bone(HumanBodyBones::Head).ChildCount() + Bone(HumanBodyBones::Hips).ChildCount() +
               Bone(HumanBodyBones::Spine).ChildCount();
    }
    static void ExpectClosed(Door& door) {
        EXPECT_FALSE(door.IsOpen());
        EXPECT_TRUE(door.doorObject->gameObject().ActiveSelf());
        EXPECT_TRUE(door.doorCollider->Enabled());
    }
    static void ExpectOpen(Door& door) {
        EXPECT_TRUE(door.IsOpen());
        EXPECT_FALSE(door.doorObject->gameObject().ActiveSelf()) << "the panel is hidden";
        EXPECT_FALSE(door.doorCollider->Enabled()) << "the way is free";
    }

    fs::path dir;
    std::unique_ptr<Game::Content::GameContent> content;
    std::unique_ptr<Engine::Scene> scene;
    // Owned by the scene and valid only until TearDown resets it.
    Game::Actors::Actor* player = nullptr;
};

TEST_F(KeysDoorsAttire, AKeyOpensTheDoorOfItsNumberAndIsUsedUp) {
    Play(kItems);
    ExpectClosed(DoorNamed("Door3"));
    AtDoor("Door3");
    ExpectClosed(DoorNamed("Door3"));  // no key yet
    StandAt({-6.0f, 0.0f, -6.0f});
    // The key is collected by touch alone and is stored under its number.
    EXPECT_EQ(Keys(), std::vector<int>{3});
    EXPECT_EQ(Find("Key3"), nullptr) << "the key is gone from the level";
    // Collected after entering: the door opens only when entered again.
    ExpectClosed(DoorNamed("Door3"));
    AtDoor("Door4");
    ExpectClosed(DoorNamed("Door4"));
    EXPECT_EQ(Keys(), std::vector<int>{3}) << "a door of another number takes nothing";
    AtDoor("Door3");
    ExpectOpen(DoorNamed("Door3"));
    EXPECT_TRUE(Keys().empty());
}

TEST_F(KeysDoorsAttire, TwoKeysOfOneNumberOpenTwoDoorsAndAnOpenDoorTakesNoKey) {
    Play(kItems);
    StandAt({2.0f, 0.0f, -6.0f});
    StandAt({5.0f, 0.0f, -6.0f});
    // Equal numbers are kept as separate entries, so each key pays for one door.
    EXPECT_EQ(Keys(), (std::vector<int>{5, 5}));
    AtDoor("Door5a");
    ExpectOpen(DoorNamed("Door5a"));
    EXPECT_EQ(Keys(), std::vector<int>{5});
    // Leaving first makes the next visit a real second entry; staying in the trigger would not
    // test whether an open door takes a key.
    Away();
    AtDoor("Door5a");
    ExpectOpen(DoorNamed("Door5a"));
    EXPECT_EQ(Keys(), std::vector<int>{5}) << "entering an open door keeps the key";
    AtDoor("Door5b");
    ExpectOpen(DoorNamed("Door5b"));
    EXPECT_TRUE(Keys().empty());
}

TEST_F(KeysDoorsAttire, ShoesAreTakenButNotWornAndASecondHatReplacesTheFirst) {
    Play(kItems);
    StandAt({8.0f, 0.0f, 6.0f});
    EXPECT_EQ(Find("Boots"), nullptr) << "the shoes' pick-up is consumed";
    EXPECT_EQ(Attached(), 0) << "shoes are not put on";

    StandAt({2.0f, 0.0f, 6.0f});
    EXPECT_EQ(Find("Cap"), nullptr);
    ASSERT_EQ(Bone(HumanBodyBones::Head).ChildCount(), 1);
    EXPECT_EQ(Bone(HumanBodyBones::Head).GetChild(0).gameObject().Name(), "cap");
    StandAt({5.0f, 0.0f, 6.0f});
    ASSERT_EQ(Bone(HumanBodyBones::Head).ChildCount(), 1) << "the first hat is destroyed";
    Engine::Transform& hat = Bone(HumanBodyBones::Head).GetChild(0);
    EXPECT_EQ(hat.gameObject().Name(), "tophat");
    EXPECT_NEAR(glm::length(hat.LocalPosition()), 0.0f, 1e-5f) << "at the bone's origin";
    // The total over the three bones stays at one, so the first hat was not moved to another bone.
    EXPECT_EQ(Attached(), 1);
}

TEST_F(KeysDoorsAttire, AHatStaysOnThroughASkinChange) {
    Play(kItems);
    StandAt({2.0f, 0.0f, 6.0f});
    ASSERT_EQ(Bone(HumanBodyBones::Head).ChildCount(), 1);
    // The skin change swaps the model and its bones, so the hat has to be put on the new head for
    // the checks below to pass.
    player->Component<Game::Actors::ActorSkinChanger>().SetSkin(*content->FindSkin("guard"));
    scene->RunFrames(1, 0.02f);
    ASSERT_EQ(Bone(HumanBodyBones::Head).ChildCount(), 1) << "the new model wears it too";
    EXPECT_EQ(Bone(HumanBodyBones::Head).GetChild(0).gameObject().Name(), "cap");
}

TEST_F(KeysDoorsAttire, AKeyIsTakenBySolidContactAndAnAttireIsNot) {
    Play(kItems);
    // Makes the pick-up solid, so the player can touch it but no longer overlaps it as a trigger.
    Find("SolidCap")->GetComponent<Engine::Physics::Collider>()->SetIsTrigger(false);
    StandAt({-6.0f, 0.0f, 5.4f});  // the capsule reaches into the key's ball
    EXPECT_EQ(Keys(), std::vector<int>{7});
    EXPECT_EQ(Find("SolidKey"), nullptr);
    // The same distance of 0.6 as with the key above, so the different outcome comes from the kind
    // of item and not from the reach.
    StandAt({-2.0f, 0.0f, 5.4f});
    ASSERT_NE(Find("SolidCap"), nullptr) << "attire is taken by trigger overlap only";
    EXPECT_TRUE(Find("SolidCap")->GetComponent<Game::World::AttireObject>()->IsActive());
    EXPECT_EQ(Attached(), 0);
}

// The grid of the built level: a closed door blocks the doorway for bots' paths; once the
// player opens it, the cells it covered are walkable and paths go through.
TEST_F(KeysDoorsAttire, AClosedDoorBlocksPathsAndAnOpenOneLetsThemThrough) {
    Play(kDoorwayProps, kDoorway);
    auto& paths = scene->GetOrAddSystem<Engine::Nav::PathFinder>();
    // The two points lie on opposite sides of the wall at z = 2, which spans the room, so a route
    // has to use the doorway.
    const glm::vec3 south{-5.0f, 0.0f, -5.0f}, north{-5.0f, 0.0f, 8.0f};
    Engine::Nav::Path got;
    auto ask = [&] {
        // Cleared so that the previous answer cannot pass for the new one. The answer comes
        // through the callback while the two frames run, and got must outlive it.
        got = {};
        paths.StartPath(south, north, [&](Engine::Nav::Path p) { got = std::move(p); });
        scene->RunFrames(2, 0.02f);
    };
    ask();
    EXPECT_TRUE(got.error);
    EXPECT_EQ(got.errorText, "no path");

    StandAt({-6.0f, 0.0f, -6.0f});
    AtDoor("Gate");
    ExpectOpen(DoorNamed("Gate"));
    ask();
    ASSERT_FALSE(got.error) << got.errorText;
    bool throughDoorway = false;
    for (std::size_t i = 1; i < got.waypoints.size(); ++i) {
        const glm::vec3 a = got.waypoints[i - 1], b = got.waypoints[i];
        // The product of the two signed distances to z = 2 is zero or negative when the segment's
        // ends lie on different sides of the wall line or touch it.
        if ((a.z - 2.0f) * (b.z - 2.0f) <= 0.0f) {
            // Interpolates x where the segment meets z = 2. From (-1, 0) to (1, 4) in x and z this
            // gives -1 + 2 * 2 / 4 = 0, the middle of the doorway.
            const float x = a.x + (b.x - a.x) * (2.0f - a.z) / (b.z - a.z);
            throughDoorway = std::abs(x) < 0.8f;
        }
    }
    EXPECT_TRUE(throughDoorway);
    // The route has to arrive at the far point and not end somewhere short of it.
    EXPECT_NEAR(got.waypoints.back().z, north.z, 1e-4f);
}

}  // namespace
