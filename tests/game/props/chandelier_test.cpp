#include "game/props/chandelier.h"

#include <ostream>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/actors/actor.h"
#include "game/actors/actor_skin_changer.h"
#include "game/actors/actor_visuals.h"
#include "game/base/skin.h"
#include "game/bots/bot_world_fixture.h"
#include "game/props/chandelier_holder.h"

namespace {
using namespace QfTest;
using namespace Game::Actors;
using Engine::Physics::Rigidbody;
using Game::World::Chandelier;
using Game::World::ChandelierHolder;

// Bots as the game builds them for physics: on the "Enemy" layer with a kinematic body and a
// capsule on the actor's object (standing from `at` to 2 units above it), and a model with one
// kinematic limb that becomes a ragdoll part when the bot dies.
class ChandelierTest : public BotWorld {
  protected:
    ActorSkinData ragdoll;
    Rigidbody* body = nullptr;  // the chandelier's
    ChandelierHolder* holder = nullptr;

    void SetUp() override {
        BotWorld::SetUp();
        ragdoll.Name = "guard";
        ragdoll.NpcSkin = Engine::Prefab("guard", [](Engine::GameObject& root) {
            Skin& s = root.AddComponent<Skin>();
            s.Animator = root.AddComponent<Engine::Anim::Animator>();
            Engine::GameObject& limb = root.scene().CreateObject("limb", &root.transform());
            limb.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
            limb.SetLayer(Engine::Layers::Enemy);
            limb.AddComponent<Rigidbody>().SetIsKinematic(true);
            limb.AddComponent<Engine::Physics::SphereCollider>(0.2f);
        });
    }

    // A held chandelier: a 1 x 0.4 x 1 box whose centre hangs at `at`, and its holder at (3, 0, 0).
    void Hang(glm::vec3 at) {
        Engine::GameObject& ring = scene.CreateObject("chandelier");
        ring.SetLayer(Engine::Layers::IgnoreRaycast);
        ring.transform().SetPosition(at);
        body = &ring.AddComponent<Rigidbody>();
        body->SetIsKinematic(true);
        body->SetMass(20.0f);
        ring.AddComponent<Engine::Physics::BoxCollider>(glm::vec3(1.0f, 0.4f, 1.0f));
        ring.AddComponent<Chandelier>();
        Engine::GameObject& post = scene.CreateObject("holder");
        post.transform().SetPosition({3.0f, 0.0f, 0.0f});
        holder = &post.AddComponent<ChandelierHolder>();
        holder->_chandelier = Engine::Ref<Rigidbody>(body);
    }

    Actor& Bot(glm::vec3 at) {
        Engine::GameObject& root = scene.CreateObject("bot" + std::to_string(world.spawned.size()));
        root.SetLayer(Engine::Layers::Enemy);
        root.transform().SetPosition(at);
        Actor& actor = root.AddComponent<Actor>();
        auto& own = root.AddComponent<Rigidbody>();
        own.SetIsKinematic(true);
        auto& capsule = root.AddComponent<Engine::Physics::CapsuleCollider>();
        capsule.SetCenter({0.0f, 1.0f, 0.0f});
        Engine::GameObject& parts = scene.CreateObject("Components", &root.transform());
        auto& skins = parts.AddComponent<ActorSkinChanger>();
        skins.SetIsBot(true);
        parts.AddComponent<ActorVisuals>().SetBody(own, capsule);
        actor.CollectComponents();
        for (auto& c : actor.AuthoredComponents())
            c->SetMainBehaviour(&actor);
        actor.Init();
        skins.SetSkin(ragdoll);
        world.spawned.emplace_back(&actor);
        world.alive.emplace_back(&actor);
        actor.StartGame();
        return actor;
    }

    bool Listed(Actor& bot) const {
        for (const auto& a : world.alive)
            if (a.Get() == &bot)
                return true;
        return false;
    }
    static Rigidbody& Limb(Actor& bot) {
        return *bot.Component<ActorSkinChanger>().CurrentSkin()->gameObject().GetComponentInChildren<Rigidbody>(true);
    }
    static bool Dead(Actor& bot) {
        return !bot.IsAlive() && !bot.gameObject().GetComponent<Engine::Physics::CapsuleCollider>()->Enabled() &&
               !Limb(bot).IsKinematic();
    }
};

struct BrushCase {
    float speed;
    bool kills;
};
std::ostream& operator<<(std::ostream& os, const BrushCase& c) { return os << c.speed << " units/s"; }

class ChandelierBrush : public ChandelierTest, public ::testing::WithParamInterface<BrushCase> {};

// A chandelier drifting sideways (no gravity) into a standing bot: the threshold is on the
// speed of impact.
TEST_P(ChandelierBrush, KillsOnlyAboveHalfAUnitPerSecond) {
    const BrushCase c = GetParam();
    Actor& bot = Bot({0, 0, 0});
    Hang({-1.2f, 1.0f, 0});
    holder->Activate();
    body->SetUseGravity(false);
    body->SetVelocity({c.speed, 0.0f, 0.0f});
    Frames(150);
    EXPECT_GT(body->Position().x, -1.1f) << "it reached the bot";
    EXPECT_EQ(Dead(bot), c.kills);
    EXPECT_EQ(Listed(bot), !c.kills);
    EXPECT_EQ(bot.IsAlive(), !c.kills);
}

INSTANTIATE_TEST_SUITE_P(Speeds, ChandelierBrush, ::testing::Values(BrushCase{0.4f, false}, BrushCase{0.6f, true}));

// One bot on a gallery 2 units up, one on the floor beneath: the chandelier stops on the first,
// which drops as a ragdoll, then falls on to the second. The solver has stopped the chandelier
// by the time each contact is reported, so only the speed of impact can tell a strike.
TEST_F(ChandelierTest, OneFallKillsTwoBotsInTurn) {
    Actor& upper = Bot({0.3f, 2.0f, 0});
    Actor& lower = Bot({-0.2f, 0.0f, 0});
    Actor& aside = Bot({4.0f, 0.0f, 0});
    Hang({0, 6.5f, 0});
    Frames(30);
    EXPECT_EQ(body->Position().y, 6.5f) << "held until released";

    holder->Activate();
    const int first = FramesUntil([&] { return !upper.IsAlive(); }, 120);
    ASSERT_LT(first, 120);
    EXPECT_TRUE(lower.IsAlive()) << "the lower bot is struck later";
    const int second = FramesUntil([&] { return !lower.IsAlive(); }, 120);
    ASSERT_LT(second, 120);
    EXPECT_GT(second, 3);
    EXPECT_TRUE(Dead(upper));
    EXPECT_TRUE(Dead(lower));
    EXPECT_EQ(world.alive, std::vector<Engine::Ref<Actor>>{&aside});
    EXPECT_EQ(world.spawned.size(), 3u) << "the dead stay spawned";
}

// Released with no bot below: it lands and lies still, and the holder stays used and is spent
// once the fall is over. A bot that
// walks into the fallen chandelier is not hurt.
TEST_F(ChandelierTest, AReleasedHolderCannotBeUsedAgainAndTheFallenChandelierIsHarmless) {
    Hang({0, 3.0f, 0});
    EXPECT_FALSE(holder->IsActive());
    EXPECT_FALSE(holder->IsSpent());
    EXPECT_EQ(holder->Position(), glm::vec3(3, 0, 0));
    holder->Activate();
    EXPECT_TRUE(holder->IsActive());
    EXPECT_FALSE(body->IsKinematic());
    Frames(90);
    EXPECT_FALSE(holder->IsSpent()) << "still settling";
    Frames(30);
    EXPECT_TRUE(holder->IsSpent()) << "fallen and still: it can take out nobody now";
    EXPECT_NEAR(body->Position().y, 0.2f, 0.05f) << "lying on the floor";
    EXPECT_LT(glm::length(body->Velocity()), 0.05f);
    const glm::vec3 lying = body->Position();

    holder->Activate();
    Frames(30);
    EXPECT_TRUE(holder->IsActive());
    EXPECT_LT(glm::distance(body->Position(), lying), 0.01f);

    Actor& bot = Bot({1.5f, 0, 0});
    auto& own = *bot.gameObject().GetComponent<Rigidbody>();
    for (int i = 0; i < 60; ++i) {
        bot.transform().SetPosition(bot.transform().Position() - glm::vec3(0.02f, 0, 0));
        Frames(1);
    }
    EXPECT_TRUE(own.IsKinematic());
    EXPECT_TRUE(bot.IsAlive());
    EXPECT_TRUE(Listed(bot));
}

// A chandelier falling on a bot killed already, or on an "Enemy" object with no actor, does
// nothing to either.
TEST_F(ChandelierTest, DeadBotsAndEnemyObjectsWithoutAnActorAreIgnored) {
    Actor& dead = Bot({0, 0, 0});
    dead.Kill();
    world.alive.clear();
    Engine::GameObject& crate = scene.CreateObject("crate");
    crate.SetLayer(Engine::Layers::Enemy);
    crate.transform().SetPosition({0, 2.5f, 0});
    crate.AddComponent<Engine::Physics::BoxCollider>(glm::vec3(0.4f));
    Hang({0, 4.0f, 0});
    holder->Activate();
    Frames(60);
    EXPECT_LT(body->Position().y, 3.0f) << "landed on the crate";
    EXPECT_TRUE(Limb(dead).IsKinematic()) << "no death visuals for a dead bot";
    EXPECT_TRUE(dead.gameObject().GetComponent<Engine::Physics::CapsuleCollider>()->Enabled());
}

}  // namespace
