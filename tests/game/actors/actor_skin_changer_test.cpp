/*
 * Checks who a required skin admits, and how an actor's model is swapped. The helpers build skins
 * whose bot and player models carry different names, so a test can tell from the object's name
 * which one was created. In the swap tests the actor is wired up first, then the kind is chosen,
 * then a skin is set; a frame is run where a test needs destroyed objects to be really gone. The
 * failure tests check that a rejected skin leaves the current one in place.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/rotation.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/actors/actor.h"
#include "game/actors/actor_skin_changer.h"
#include "game/base/actor_skin_data.h"

namespace {
using Game::Actors::Actor;
using Game::Actors::ActorSkinChanger;
using Game::Actors::ActorSkinData;
using Game::Actors::Skin;

// A model: a root with a `Skin` and a right-hand bone.
Engine::Prefab Model(const std::string& name) {
    // The name is captured by value because the builder can run long after this function returns,
    // and callers pass temporaries such as name + "-bot" that end with their statement.
    return Engine::Prefab(name, [name](Engine::GameObject& root) {
        root.SetName(name);
        Skin& skin = root.AddComponent<Skin>();
        skin.Animator = root.AddComponent<Engine::Anim::Animator>();
        Engine::GameObject& hand = root.scene().CreateObject("hand", &root.transform());
        hand.transform().SetLocalPosition({0.3f, 1.0f, 0.0f});
        skin.RightHand = &hand.transform();
        // A ragdoll limb, live as authored.
        Engine::GameObject& limb = root.scene().CreateObject("arm", &root.transform());
        // Starts with physics on, so the swap test can see when the changer turns it off.
        limb.AddComponent<Engine::Physics::Rigidbody>();
        limb.AddComponent<Engine::Physics::BoxCollider>(glm::vec3(0.1f, 0.4f, 0.1f));
    });
}

ActorSkinData Asset(const std::string& name) {
    ActorSkinData data;
    data.Name = name;
    data.NpcSkin = Model(name + "-bot");
    data.PlayerSkin = Model(name + "-player");
    return data;
}

TEST(SkinAdmission, OnlyTheRequiredSkinsOwnListCountsAndNothingChains) {
    ActorSkinData guard = Asset("guard"), cook = Asset("cook"), waiter = Asset("waiter"),
                  naked = Asset("naked");
    // The lists hold addresses, so these skins must stay where they are while the cases run.
    guard.IncludesPremissionsFrom = {&cook};
    cook.IncludesPremissionsFrom = {&waiter};
    naked.IncludesPremissionsFrom = {&guard};
    struct Case {
        const ActorSkinData* required;
        const ActorSkinData* worn;
        bool admitted;
    };
    const Case cases[] = {
        {nullptr, &naked, true},   // no requirement admits anyone
        {nullptr, nullptr, true},  //
        {&guard, &guard, true},    // the required skin itself
        {&guard, &cook, true},     // listed by the required skin
        {&cook, &guard, false},    // the worn skin's list does not count
        {&guard, &waiter, false},  // guard lists cook, cook lists waiter: no chaining
        {&guard, &naked, false},   // naked lists guard: not the other way round
        {&guard, nullptr, false},  // no skin at all where one is required
    };
    // Traced: guard required and cook worn passes, as cook is in guard's list. Guard required and
    // waiter worn fails, as waiter is only in cook's list, and that list is not followed.
    for (const Case& c : cases)
        EXPECT_EQ(ActorSkinData::Admits(c.required, c.worn), c.admitted)
            << (c.required ? c.required->Name : "none") << " <- " << (c.worn ? c.worn->Name : "none");
}

struct SkinChangerTest : ::testing::Test {
    Engine::Scene scene;
    Engine::GameObject& root = scene.CreateObject("bot");
    Actor& actor = root.AddComponent<Actor>();
    ActorSkinChanger& changer = root.AddComponent<ActorSkinChanger>();
    ActorSkinData guard = Asset("guard"), cook = Asset("cook");

    void SetUp() override {
        // Away from the origin and turned, so a model placed in world space instead of relative to
        // the actor would show up in the placement checks.
        root.transform().SetPosition({2.0f, 0.0f, -1.0f});
        root.transform().SetRotation(Engine::Euler(0.0f, 90.0f, 0.0f));
        changer.SetMainBehaviour(&actor);
        actor.CollectComponents();
        actor.Init();
    }
};

TEST_F(SkinChangerTest, TheModelKindFollowsTheActorKindAndSitsOnTheActor) {
    for (bool bot : {true, false}) {
        // The kind is read when a skin is set, so it is chosen first. The second round sets the
        // same skin again and still has to produce a new model, now the player one.
        changer.SetIsBot(bot);
        changer.SetSkin(guard);
        // Fetched again in each round, because the previous model was replaced.
        Skin* worn = changer.CurrentSkin();
        ASSERT_NE(worn, nullptr);
        EXPECT_EQ(worn->gameObject().Name(), bot ? "guard-bot" : "guard-player");
        EXPECT_EQ(worn->transform().Parent(), &root.transform());
        EXPECT_NEAR(glm::length(worn->transform().LocalPosition()), 0.0f, 1e-5f);
        EXPECT_NEAR(Engine::AngleBetween(worn->transform().Rotation(), root.transform().Rotation()), 0.0f,
                    1e-3f);
        EXPECT_EQ(changer.CurrentSkinData(), &guard);
    }
}

TEST_F(SkinChangerTest, SkinChangedIsRaisedOnceWithTheNewModelInPlace) {
    changer.SetIsBot(true);
    changer.SetSkin(guard);
    Skin* old = changer.CurrentSkin();
    std::vector<std::string> seen;
    // Records the state as a subscriber sees it: the new model is already current, the old one is
    // already marked destroyed, and the limb still has its collider on. The old model is read here
    // after its destruction, which relies on removal being put off until the frame.
    changer.SkinChanged.Subscribe([&](const ActorSkinData* data) {
        Engine::Transform* arm = changer.CurrentSkin()->transform().Find("arm");
        seen.push_back(
            "first:" + data->Name + ":" + changer.CurrentSkin()->gameObject().Name() +
            (old->gameObject().IsDestroyed() ? ":old-gone" : ":old-worn") +
            (arm->gameObject().GetComponent<Engine::Physics::BoxCollider>()->Enabled() ? ":live" : ":inert"));
    });
    changer.SkinChanged.Subscribe([&](const ActorSkinData* data) { seen.push_back("second:" + data->Name); });
    // The guard skin was set before anyone subscribed, so this change alone is recorded. One entry
    // per subscriber, in order of subscription, shows that the event is raised once.
    changer.SetSkin(cook);
    EXPECT_EQ(seen, (std::vector<std::string>{"first:cook:cook-bot:old-gone:live", "second:cook"}));
    Engine::GameObject& arm = changer.CurrentSkin()->transform().Find("arm")->gameObject();
    EXPECT_FALSE(arm.GetComponent<Engine::Physics::BoxCollider>()->Enabled())
        << "inert once the change is announced";
    EXPECT_TRUE(arm.GetComponent<Engine::Physics::Rigidbody>()->IsKinematic());
    EXPECT_FALSE(arm.GetComponent<Engine::Physics::Rigidbody>()->UseGravity());

    scene.Frame(0.02f);
    // Counts the children that carry a Skin, so other objects under the actor would not matter.
    int models = 0;
    for (int i = 0; i < root.transform().ChildCount(); ++i)
        models += root.transform().GetChild(i).gameObject().GetComponent<Skin>() ? 1 : 0;
    EXPECT_EQ(models, 1) << "the old model is gone after the frame";
}

TEST_F(SkinChangerTest, ObjectsOnTheOldModelGoWithIt) {
    changer.SetIsBot(true);
    changer.SetSkin(guard);
    Engine::GameObject& held = scene.CreateObject("phone", changer.CurrentSkin()->RightHand.Get());
    // Turns false once the object is gone, where the plain reference above would dangle.
    Engine::Ref<Engine::GameObject> heldRef(held);
    changer.SetSkin(cook);
    scene.Frame(0.02f);
    EXPECT_FALSE(heldRef);
}

TEST_F(SkinChangerTest, AMissingModelIsAClearError) {
    ActorSkinData broken;
    broken.Name = "ghost";
    // A player model exists but the actor is a bot: the changer has to fail and not fall back to
    // the other kind.
    broken.PlayerSkin = Model("ghost-player");
    changer.SetIsBot(true);
    try {
        changer.SetSkin(broken);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "ActorSkinChanger on 'bot': skin 'ghost' has no bot model");
    }
    // No skin was worn before, so the failed call must leave none recorded.
    EXPECT_EQ(changer.CurrentSkinData(), nullptr);

    // Now the bot model exists but has no Skin component, which is an error too.
    broken.NpcSkin = Engine::Prefab("bare", [](Engine::GameObject&) {});
    EXPECT_THROW(changer.SetSkin(broken), std::runtime_error);
}

TEST_F(SkinChangerTest, AModelWithoutSkinLeavesTheActorAsItWas) {
    changer.SetIsBot(true);
    changer.SetSkin(guard);
    Skin* worn = changer.CurrentSkin();
    ActorSkinData bare;
    bare.Name = "bare";
    bare.NpcSkin = Engine::Prefab("bare", [](Engine::GameObject&) {});
    EXPECT_THROW(changer.SetSkin(bare), std::runtime_error);
    // Lets the destruction of the rejected model finish, so that the child count below no longer
    // includes it.
    scene.Frame(0.02f);
    EXPECT_EQ(changer.CurrentSkin(), worn);
    EXPECT_EQ(changer.CurrentSkinData(), &guard);
    ASSERT_EQ(root.transform().ChildCount(), 1) << "the broken model is gone, the worn one stays";
    EXPECT_EQ(root.transform().GetChild(0).gameObject().Name(), "guard-bot");
}

}  // namespace
