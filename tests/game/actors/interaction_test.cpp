/*
 * Checks how a player uses nearby props, either by standing close until a timer runs out or by
 * pressing an on-screen button. A trigger sphere around the player feeds the detector's list of
 * props; the detector selects a usable one and counts down, while the displayer shows the
 * countdown as a ring over the prop. The tests move the player or the props, run half-second
 * frames and compare timer, ring and use counts. A second fixture adds a window with the button,
 * and the last test covers the outline drawn on the selected prop.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/material.h"

#include "engine/render/primitives.h"

#include "engine/render/mesh_renderer.h"

#include "engine/core/behaviour.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/element_description.h"
#include "engine/ui/image.h"
#include "game/actors/actor.h"
#include "game/actors/actor_interactable_highlighter.h"
#include "game/actors/actor_interaction_detector.h"
#include "game/actors/actor_interaction_progress_displayer.h"
#include "game/actors/game_world_service.h"
#include "game/actors/i_interactable.h"
#include "game/flow/screens/interact_button.h"
#include "windowed_ui/core/root_ui.h"
#include "windowed_ui/core/window_builder.h"

namespace {

using namespace Game::Actors;
using Engine::GameObject;

// A quarter of the two-second timer set in SetUp, so the countdown goes 2.0, 1.5, 1.0, 0.5, all
// exact as floats.
constexpr float kFrame = 0.5f;

// A prop the player can use: a small box collider, usable until told otherwise.
class TestProp : public Engine::Behaviour, public IInteractable {
  public:
    bool usable = true;
    // Copied into usable by Activate: true leaves the prop ready for another use, false spends it.
    bool usableAfterUse = true;
    int uses = 0;

    // The sense is inverted: a prop that reports itself active is one the detector will not
    // select.
    bool IsActive() const override { return !usable; }
    glm::vec3 Position() const override { return transform().Position(); }
    void Activate() override {
        // Counting here lets a test tell one use from several, even when the prop stays usable.
        ++uses;
        usable = usableAfterUse;
    }
};

// Only the player, for the button's look-up.
class TestWorld : public IGameWorld {
  public:
    explicit TestWorld(Actor* player) : player_(player) {}
    Actor* Player() const override { return player_; }
    const std::vector<Engine::Ref<Actor>>& SpawnedEnemies() const override { return none_; }
    const std::vector<Engine::Ref<Actor>>& AliveEnemies() const override { return none_; }
    bool IsGameActive() const override { return true; }
    void StopGame(Game::Managers::GameResult) override {}
    void NotifyNpcsAboutCrime(bool) override {}

  protected:
    void ForgetAlive(const Actor&) override {}

  private:
    Actor* player_;
    // The enemy accessors return references, so the empty list has to live as long as the world
    // object.
    std::vector<Engine::Ref<Actor>> none_;
};

// A player built like the game's: a kinematic root, the interaction range (a trigger sphere of
// 1.5 on a kinematic body of its own) with the detector and the displayer, and a world canvas
// holding the ring. Props are static boxes on the floor.
struct InteractionTest : ::testing::Test {
    Engine::Scene scene;
    GameObject* player = nullptr;
    Actor* actor = nullptr;
    ActorInteractionDetector* detector = nullptr;
    ActorInteractionProgressDisplayer* display = nullptr;
    Engine::UI::Image* ring = nullptr;
    GameObject* ringCanvas = nullptr;

    void SetUp() override {
        scene.GetOrAddSystem<Engine::Physics::PhysicsWorld>();
        scene.time().maximumDeltaTime = kFrame;  // whole half-second frames reach the game
        player = &scene.CreateObject("player");
        // Far outside the 1.5 range of a prop at the origin, so nothing is listed until a test
        // moves the player.
        player->transform().SetPosition({0.0f, 0.0f, -5.0f});
        actor = &player->AddComponent<Actor>();
        auto& body = player->AddComponent<Engine::Physics::Rigidbody>();
        // Being kinematic and free of gravity, the player stays exactly where StandAt puts it.
        body.SetIsKinematic(true);
        body.SetUseGravity(false);

        GameObject& range = scene.CreateObject("range", &player->transform());
        range.SetLayer(Engine::Layers::IgnoreRaycast);
        auto& rangeBody = range.AddComponent<Engine::Physics::Rigidbody>();
        rangeBody.SetIsKinematic(true);
        rangeBody.SetUseGravity(false);
        range.AddComponent<Engine::Physics::SphereCollider>(1.5f).SetIsTrigger(true);
        detector = &range.AddComponent<ActorInteractionDetector>();
        // Four ticks of kFrame use this up. The frame that selects a prop does not tick, so a use
        // falls on the fifth frame.
        detector->_interactionTimer = 2.0f;

        ringCanvas = &scene.CreateObject("ringCanvas", &player->transform());
        ringCanvas->AddComponent<Engine::UI::Canvas>().renderMode = Engine::UI::RenderMode::WorldSpace;
        // The ring sits inside a holder because the two change separately: the holder's scale
        // shows or hides it, the ring's fill shows progress.
        Engine::UI::ElementDescription holder;
        holder.name = "holder";
        Engine::UI::ElementDescription bar;
        bar.name = "ring";
        bar.image = Engine::UI::ImageDescription{glm::vec4(1.0f), "", Engine::UI::FillMethod::Radial360, 0.0f, false};
        holder.children.push_back(bar);
        GameObject& holderObject = Engine::UI::BuildElement(scene, ringCanvas->transform(), holder);
        // The ring is the holder's only child, hence index 0.
        ring = holderObject.transform().GetChild(0).gameObject().GetComponent<Engine::UI::Image>();
        display = &range.AddComponent<ActorInteractionProgressDisplayer>();
        display->_progressBar = ring;
        display->_progressBarTransform = &ringCanvas->transform();

        // The order matters: components are collected, each is bound to the actor, and only then
        // do Init and StartGame run.
        actor->CollectComponents();
        for (auto& c : actor->AuthoredComponents())
            c->SetMainBehaviour(actor);
        actor->Init();
        actor->StartGame();
    }

    TestProp& Prop(const std::string& name, const glm::vec3& at) {
        GameObject& o = scene.CreateObject(name);
        o.transform().SetPosition(at);
        // There is no Rigidbody here; the bodies on the player's side are what make the trigger
        // notice the prop.
        o.AddComponent<Engine::Physics::BoxCollider>(glm::vec3(0.2f));
        return o.AddComponent<TestProp>();
    }
    void StandAt(const glm::vec3& at) { player->transform().SetPosition(at); }
    void Frames(int n = 1) { scene.RunFrames(n, kFrame); }
    // Reads the scale of the ring's parent, which is zero while the ring is hidden.
    float HolderScale() const { return ring->transform().Parent()->LocalScale().x; }
};

TEST_F(InteractionTest, StayingWithinTheRadiusUsesThePropWhenTheTimerRunsOut) {
    TestProp& prop = Prop("bait", {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(HolderScale(), 0.0f);  // hidden from the start
    StandAt({0.5f, 0.0f, 0.0f});
    // The first frame lists and selects it with a full timer; then it ticks by the frame time.
    const std::vector<float> timers = {2.0f, 1.5f, 1.0f, 0.5f};
    // The ring fills as the timer drains: 2.0 gives 0, 1.5 gives 0.25, 1.0 gives 0.5 and 0.5 gives
    // 0.75.
    for (std::size_t i = 0; i < timers.size(); ++i) {
        Frames();
        SCOPED_TRACE(i);
        EXPECT_EQ(detector->CurrentInteractable(), &prop);
        EXPECT_FLOAT_EQ(detector->CurrentTimer(), timers[i]);
        EXPECT_FLOAT_EQ(ring->fillAmount, 1.0f - timers[i] / 2.0f);
        EXPECT_TRUE(display->IsShown());
        EXPECT_EQ(prop.uses, 0);
    }
    EXPECT_EQ(ringCanvas->transform().Position(), prop.Position());
    EXPECT_GT(HolderScale(), 0.0f);  // scaled in by its tween

    // Set before the frame that uses the prop, so that the use leaves it unusable and the
    // selection is cleared.
    prop.usableAfterUse = false;
    // The timer goes from 0.5 to 0 here, which triggers the use.
    Frames();
    EXPECT_EQ(prop.uses, 1);
    EXPECT_EQ(detector->CurrentInteractable(), nullptr);
    EXPECT_FALSE(display->IsShown());
    EXPECT_EQ(HolderScale(), 0.0f);  // hidden at once
    // Three more frames in the same spot show that a spent prop is not used again.
    Frames(3);
    EXPECT_EQ(prop.uses, 1);
}

TEST_F(InteractionTest, APropStillUsableAfterItsUseIsSelectedAgainWithAFullTimer) {
    TestProp& prop = Prop("provider", {0.0f, 0.0f, 0.0f});
    StandAt({0.5f, 0.0f, 0.0f});
    // One frame selects and four tick 2.0 down to 0. The use and the new selection both happen in
    // the fifth frame, so the timer already reads 2.0 again.
    Frames(5);
    EXPECT_EQ(prop.uses, 1);
    EXPECT_EQ(detector->CurrentInteractable(), &prop);
    EXPECT_FLOAT_EQ(detector->CurrentTimer(), 2.0f);
}

// Inside the trigger but at or beyond the ticking radius, the timer stays full and the ring
// shows an empty fill.
TEST_F(InteractionTest, TheTimerRunsOnlyStrictlyWithinTheRadius) {
    struct Case {
        float distance;
        float timerAfterThreeFrames;
    };
    // Three frames are one selection and two ticks, so a running timer reads 2.0 - 2 * 0.5 = 1.0.
    // The pair 0.99 and 1.0 pins the edge: exactly 1.0 does not tick.
    const Case cases[] = {{0.5f, 1.0f}, {0.99f, 1.0f}, {1.0f, 2.0f}, {1.2f, 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        TestProp& prop = Prop("prop", {0.0f, 0.0f, 0.0f});
        StandAt({c.distance, 0.0f, 0.0f});
        Frames(3);
        EXPECT_EQ(detector->CurrentInteractable(), &prop);
        EXPECT_FLOAT_EQ(detector->CurrentTimer(), c.timerAfterThreeFrames);
        EXPECT_TRUE(display->IsShown());
        EXPECT_FLOAT_EQ(ring->fillAmount, 1.0f - c.timerAfterThreeFrames / 2.0f);
        EXPECT_EQ(prop.uses, 0);
        // Each case needs an empty list to start from, so the prop is destroyed and the player
        // walks away. The assertion stops the test if anything stays listed, since later cases
        // would then select the wrong prop.
        scene.Destroy(&prop.gameObject());
        StandAt({0.0f, 0.0f, -5.0f});
        Frames(2);
        ASSERT_TRUE(detector->Interactables().empty());
    }
}

TEST_F(InteractionTest, SteppingOutRestartsTheTimerFromFull) {
    TestProp& prop = Prop("prop", {0.0f, 0.0f, 0.0f});
    StandAt({0.5f, 0.0f, 0.0f});
    Frames(3);
    ASSERT_FLOAT_EQ(detector->CurrentTimer(), 1.0f);
    // At 1.2 the player is past the ticking radius but still in the trigger, so the prop stays
    // selected while its timer refills.
    StandAt({1.2f, 0.0f, 0.0f});
    Frames(2);
    EXPECT_FLOAT_EQ(detector->CurrentTimer(), 2.0f);
    EXPECT_EQ(detector->CurrentInteractable(), &prop);
    StandAt({0.5f, 0.0f, 0.0f});
    // The prop never lost its selection, so this frame ticks at once, 2.0 to 1.5, with no
    // selecting frame first.
    Frames();
    EXPECT_FLOAT_EQ(detector->CurrentTimer(), 1.5f);
    Frames(3);
    EXPECT_EQ(prop.uses, 1);
}

TEST_F(InteractionTest, PropsAreListedInOrderOfEntryAndTheFirstUsableIsSelected) {
    TestProp& first = Prop("first", {0.0f, 0.0f, 0.0f});
    // This prop and the next start out of reach, so that first is the only one listed during the
    // opening frames.
    TestProp& second = Prop("second", {0.0f, 0.0f, 10.0f});
    TestProp& spent = Prop("spent", {0.0f, 0.0f, 20.0f});
    spent.usable = false;
    StandAt({0.5f, 0.0f, 0.0f});
    Frames(2);
    second.transform().SetPosition({-0.5f, 0.0f, 0.0f});
    spent.transform().SetPosition({0.0f, 0.0f, 0.5f});
    // The third frame for first, whose timer goes from 1.5 to 1.0: newcomers do not disturb the
    // current selection.
    Frames();
    // Entered one after the other; the unusable one is listed but never selected.
    EXPECT_EQ(detector->Interactables(), (std::vector<IInteractable*>{&first, &second, &spent}));
    EXPECT_EQ(detector->CurrentInteractable(), &first);
    EXPECT_FLOAT_EQ(detector->CurrentTimer(), 1.0f);

    // Losing its usability costs first the selection but not its place in the list. The timer does
    // not carry over: second starts from a full 2.0, not from the 1.0 left on first.
    first.usable = false;
    Frames();
    EXPECT_EQ(detector->CurrentInteractable(), &second);
    EXPECT_FLOAT_EQ(detector->CurrentTimer(), 2.0f);

    // Leaving the trigger takes it off the list.
    second.transform().SetPosition({0.0f, 0.0f, 10.0f});
    Frames();
    // The two that remain are both unusable, so nothing is selected and the ring is hidden.
    EXPECT_EQ(detector->Interactables(), (std::vector<IInteractable*>{&first, &spent}));
    EXPECT_EQ(detector->CurrentInteractable(), nullptr);
    EXPECT_FALSE(display->IsShown());
    EXPECT_EQ(first.uses + second.uses + spent.uses, 0);
}

TEST_F(InteractionTest, NothingStepsWhileTheActorIsBlockedButTheListFollows) {
    TestProp& prop = Prop("prop", {0.0f, 0.0f, 0.0f});
    StandAt({0.5f, 0.0f, 0.0f});
    Frames(2);
    ASSERT_FLOAT_EQ(detector->CurrentTimer(), 1.5f);
    // The fixture's address serves as the key, and the same one is passed to UnlockUpdate.
    actor->LockUpdate(this);
    // Six frames are three seconds, more than the 1.5 left, so a timer that kept running would
    // have used the prop.
    Frames(6);
    EXPECT_FLOAT_EQ(detector->CurrentTimer(), 1.5f);
    EXPECT_EQ(prop.uses, 0);
    EXPECT_EQ(detector->Interactables().size(), 1u);
    actor->UnlockUpdate(this);
    // The countdown resumes from where it stopped: 1.0, 0.5, then 0 and the use.
    Frames(3);
    EXPECT_EQ(prop.uses, 1);
}

// The play-time window's button on a root of its own: a view element holding the button.
struct InteractButtonTest : InteractionTest {
    Game::UI::InteractButton* view = nullptr;
    Engine::UI::Button* button = nullptr;
    WindowedUI::Core::RootUI* ui = nullptr;

    void SetUp() override {
        // The base set-up goes first because the world below is given the actor that it creates.
        InteractionTest::SetUp();
        scene.GetOrAddSystem<GameWorldService>().Provide(std::make_unique<TestWorld>(actor));
        WindowedUI::Core::RootDescription root;
        WindowedUI::Core::WindowDescription window;
        window.layout = WindowedUI::Core::StretchedWindowLayout("PlayTimeWindow");
        Engine::UI::ElementDescription control;
        control.name = "InteractControl";
        Engine::UI::ElementDescription buttonElement;
        buttonElement.name = "InteractButton";
        buttonElement.image = Engine::UI::ImageDescription{};
        buttonElement.button = Engine::UI::ButtonDescription{};
        control.children.push_back(buttonElement);
        window.layout.children.push_back(control);
        // The view and button pointers stay null until this callback runs, so tests may rely on
        // them only after the window has been built. It captures the fixture, which outlives the
        // local descriptions.
        window.views.push_back([this](const WindowedUI::Core::WindowBuildContext& ctx) -> WindowedUI::Core::WindowView& {
            view = &ctx.Part("InteractControl").AddComponent<Game::UI::InteractButton>();
            button = ctx.Part("InteractButton").GetComponent<Engine::UI::Button>();
            view->_attachedButton = button;
            view->buttonObject = &ctx.Part("InteractButton");
            return *view;
        });
        // The description is copied into the root, so its layout and views have to be complete by
        // now.
        root.windows.push_back(window);
        ui = &WindowedUI::Core::BuildRootUI(scene, root);
        ui->Init(false);
        ui->OpenWindow("PlayTimeWindow", WindowedUI::Core::OpenMethod::ShowOnTop);
    }
    // ActiveSelf reads the button object's own flag, so the result does not depend on whether its
    // parents are active.
    bool ButtonShown() const { return button->gameObject().ActiveSelf(); }
};

TEST_F(InteractButtonTest, ShownOnlyWhileAUsablePropIsListed) {
    EXPECT_FALSE(view->IsEnabled());
    EXPECT_FALSE(ButtonShown());
    TestProp& prop = Prop("prop", {0.0f, 0.0f, 0.0f});
    prop.usable = false;
    // At 1.2 the prop is listed but its timer does not run, so no automatic use can interfere.
    StandAt({1.2f, 0.0f, 0.0f});
    Frames(2);
    EXPECT_FALSE(ButtonShown());  // listed, but nothing usable
    prop.usable = true;
    Frames();
    EXPECT_TRUE(view->IsEnabled());
    EXPECT_TRUE(ButtonShown());
    StandAt({0.0f, 0.0f, -5.0f});
    Frames();
    EXPECT_FALSE(ButtonShown());
}

TEST_F(InteractButtonTest, APressUsesTheFirstUsableListedPropAtOnce) {
    TestProp& spent = Prop("spent", {0.0f, 0.0f, 0.0f});
    TestProp& later = Prop("later", {0.0f, 0.0f, 10.0f});
    spent.usableAfterUse = false;
    StandAt({1.2f, 0.0f, 0.0f});  // in reach, outside the ticking radius
    Frames(2);
    spent.usable = false;
    // Now 0.5 from the player and so within the ticking radius, but the single frame that follows
    // only selects it. The use counted below therefore comes from the press.
    later.transform().SetPosition({1.2f, 0.0f, 0.5f});
    Frames();
    ASSERT_EQ(detector->Interactables(), (std::vector<IInteractable*>{&spent, &later}));
    ASSERT_TRUE(ButtonShown());
    // No frame runs between the press and the checks, so the use has to happen inside Click. The
    // spent prop comes first in the list and is passed over.
    button->Click();
    EXPECT_EQ(spent.uses, 0);
    EXPECT_EQ(later.uses, 1);

    // Once nothing usable is listed, a press does nothing.
    later.usable = false;
    // No frame has run since the prop became unusable, so the press itself has to look at the
    // current state rather than rely on the button being hidden.
    button->Click();
    EXPECT_EQ(later.uses, 1);
}

TEST_F(InteractButtonTest, ReopeningTheWindowHidesTheButton) {
    Prop("prop", {0.0f, 0.0f, 0.0f});
    StandAt({1.2f, 0.0f, 0.0f});
    Frames(2);
    ASSERT_TRUE(ButtonShown());
    ui->CloseWindow("PlayTimeWindow");
    ui->OpenWindow("PlayTimeWindow", WindowedUI::Core::OpenMethod::ShowOnTop);
    // Checked before any frame: opening the window starts with the button hidden, although the
    // prop is still in reach. The next frame shows it again.
    EXPECT_FALSE(ButtonShown());
    Frames();
    EXPECT_TRUE(ButtonShown());
}

}  // namespace

namespace {

// The selected prop's drawn parts are outlined while it is selected; parts with colliders keep
// their layer, so physics and the path finder see no change.
TEST_F(InteractionTest, TheSelectedPropsDrawnPartsAreOutlinedUntilItIsLeft) {
    // Added after SetUp has already initialised the actor, so the test binds and initialises it by
    // hand and calls OnUpdate itself after each frame.
    auto& highlighter = player->AddComponent<ActorInteractableHighlighter>();
    highlighter.SetMainBehaviour(actor);
    highlighter.Init();
    TestProp& prop = Prop("pot", {0.0f, 0.0f, 0.0f});
    GameObject& lid = scene.CreateObject("lid", &prop.transform());
    // A layer other than the default, so the final check can tell a restored layer from one merely
    // reset.
    lid.SetLayer(Engine::Layers::Obstacle);
    lid.AddComponent<Engine::Render::MeshRenderer>(Engine::Render::Primitives::Box(glm::vec3(0.2f)),
                                                   Engine::Render::Material::Lit(glm::vec4(1.0f)));
    // The prop's own object is drawn too but also carries the collider from Prop, which makes it
    // the counterpart to the lid: only the lid may change layer.
    prop.gameObject().AddComponent<Engine::Render::MeshRenderer>(Engine::Render::Primitives::Box(glm::vec3(0.2f)),
                                                                 Engine::Render::Material::Lit(glm::vec4(1.0f)));
    StandAt({0.5f, 0.0f, 0.0f});
    Frames();
    highlighter.OnUpdate(kFrame);
    EXPECT_EQ(highlighter.Highlighted(), &prop.gameObject());
    EXPECT_EQ(lid.Layer(), Engine::Layers::Outline);
    EXPECT_EQ(prop.gameObject().Layer(), Engine::Layers::Default) << "the collider's object keeps its layer";

    StandAt({0.0f, 0.0f, -6.0f});
    Frames();
    // Nothing is selected any more, so this update has to give the lid back its Obstacle layer.
    highlighter.OnUpdate(kFrame);
    EXPECT_EQ(highlighter.Highlighted(), nullptr);
    EXPECT_EQ(lid.Layer(), Engine::Layers::Obstacle);
}

}  // namespace
