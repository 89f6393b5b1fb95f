/*
 * Checks how touches on an on-screen joystick become motion of a player actor. SetUp leaves the
 * actor initialised but not started, so a test calls StartGame itself when it wants the stick to
 * count. Stick queues touches, frames of 0.02 s carry them through the joystick to the input
 * sample, and the movement turns the sample into body velocity and facing. Because touches are
 * queued, each test runs frames before it checks their effect.
 */
#include <gtest/gtest.h>

#include "engine/core/rotation.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/joystick.h"
#include "game/actors/actor.h"
#include "game/actors/actor_input.h"
#include "game/actors/actor_movement.h"
#include "game/actors/actor_skin_changer.h"
#include "game/base/actor_skin_data.h"
#include "game/base/skin.h"
#include "game/base/skin_model.h"
#include "game/base/joystick_view.h"
#include "windowed_ui/core/root_ui.h"
#include "windowed_ui/core/ui_window.h"
#include "windowed_ui/core/window_builder.h"

namespace {
using namespace Game::Actors;
using Engine::Physics::Rigidbody;

// A main root UI with the play-time window and its joystick, a floor, and a player actor with
// its input, movement and physics-step input on a capsule body.
struct PlayerInputTest : ::testing::Test {
    Engine::Scene scene;
    // Non-owning pointers into the scene, filled by SetUp; the joystick's is set by the window's
    // view callback.
    Engine::UI::Joystick* stick = nullptr;
    Actor* actor = nullptr;
    ActorInput* input = nullptr;
    ActorMovement* movement = nullptr;
    Rigidbody* body = nullptr;
    ActorSkinChanger* skins = nullptr;

    void SetUp() override {
        WindowedUI::Core::RootDescription root;
        root.isMain = true;
        WindowedUI::Core::WindowDescription window;
        window.layout = WindowedUI::Core::StretchedWindowLayout("PlayTimeWindow");
        Engine::UI::ElementDescription stickElement;
        stickElement.name = "Joystick";
        stickElement.size = {400, 400};
        stickElement.joystick = Engine::UI::JoystickDescription{};
        window.layout.children.push_back(stickElement);
        // Runs when the window builder calls it, not here. The joystick component is looked up
        // through the build context by the name given to its element above, so the two strings
        // must match.
        window.views.push_back(
            [this](const WindowedUI::Core::WindowBuildContext& ctx) -> WindowedUI::Core::WindowView& {
                auto& view = ctx.WindowObject().AddComponent<Game::UI::JoystickView>();
                stick = ctx.Part("Joystick").GetComponent<Engine::UI::Joystick>();
                view.Joystick = Engine::Ref<Engine::UI::Joystick>(stick);
                return view;
            });
        root.windows.push_back(window);
        auto& ui = WindowedUI::Core::BuildRootUI(scene, root);
        ui.Init(false);
        ui.OpenWindow("PlayTimeWindow", WindowedUI::Core::OpenMethod::ShowOnTop);

        Engine::GameObject& floor = scene.CreateObject("Floor");
        // The box is 1 unit thick, so a centre at y = -0.5 puts its top face at y = 0.
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<Engine::Physics::BoxCollider>().SetSize({50, 1, 50});

        Engine::GameObject& root_ = scene.CreateObject("Player");
        scene.Build([&] {
            actor = &root_.AddComponent<Actor>();
            body = &root_.AddComponent<Rigidbody>();
            // Contacts can then not tip or spin the capsule, so a change of facing comes from the
            // actor's own code.
            body->SetFreezeRotation(true);
            root_.AddComponent<Engine::Physics::CapsuleCollider>();
            root_.transform().SetPosition({0, 1, 0});
            Engine::GameObject& parts = scene.CreateObject("Parts", &root_.transform());
            input = &parts.AddComponent<ActorInput>();
            movement = &parts.AddComponent<ActorMovement>();
            movement->maxSpeed = 4.0f;
            movement->rigidbody = Engine::Ref<Rigidbody>(body);
            parts.AddComponent<ActorPlayerInput>();
            skins = &parts.AddComponent<ActorSkinChanger>();
            // Comes after the last AddComponent so that the collection finds them all. The loop
            // then gives each collected component its main behaviour, before Init runs.
            actor->CollectComponents();
            for (auto& c : actor->AuthoredComponents())
                c->SetMainBehaviour(actor);
        });
        actor->Init();
        scene.RunFrames(20, 0.02f);  // settle on the floor
    }

    // Moves a finger on the stick: the joystick sits at the screen's centre with a radius of
    // 200 pixels; (0, 0) lifts the finger.
    bool touching = false;
    // x and y are fractions of the radius: (0.6, 0.8) lands 120 and 160 pixels off the centre,
    // which is 200 pixels away in all. The first call sends Began, later ones Moved, and a release
    // with no finger down queues nothing.
    void Stick(float x, float y) {
        const glm::vec2 centre(scene.screen().width / 2.0f, scene.screen().height / 2.0f);
        const glm::vec2 at = centre + glm::vec2(x, y) * 200.0f;
        if (x == 0.0f && y == 0.0f) {
            if (touching)
                scene.input().QueueTouch(0, Engine::TouchPhase::Ended, centre);
            touching = false;
        } else {
            scene.input().QueueTouch(0, touching ? Engine::TouchPhase::Moved : Engine::TouchPhase::Began, at);
            touching = true;
        }
    }
};

TEST_F(PlayerInputTest, VerticalStickMovesAlongWorldZAndFacesIt) {
    actor->StartGame();
    Stick(0, 1);
    scene.RunFrames(2, 0.02f);
    EXPECT_NEAR(body->Velocity().z, 4.0f, 0.1f);  // set before the step, then floor friction acts
    EXPECT_NEAR(body->Velocity().x, 0.0f, 1e-3f);
    EXPECT_NEAR(actor->transform().Forward().z, 1.0f, 1e-3f);
    EXPECT_NEAR(input->GetSpeedPercentage(), 1.0f, 1e-5f);
}

// Heading 0 looks along +z, so a stick held to the right gives 90 degrees. A released stick has no
// direction to face, so the last heading must stay.
TEST_F(PlayerInputTest, ReleasedStickStopsButKeepsTheFacing) {
    actor->StartGame();
    Stick(1, 0);
    scene.RunFrames(3, 0.02f);
    EXPECT_NEAR(actor->transform().EulerAngles().y, 90.0f, 1e-2f);
    Stick(0, 0);
    scene.RunFrames(2, 0.02f);
    EXPECT_NEAR(body->Velocity().x, 0.0f, 1e-3f);
    EXPECT_NEAR(body->Velocity().z, 0.0f, 1e-3f);
    EXPECT_NEAR(actor->transform().EulerAngles().y, 90.0f, 1e-2f);
}

// StartGame is never called, so the sample itself must stay 0, not only the body's velocity.
TEST_F(PlayerInputTest, BeforeTheGameTheStickIsIgnored) {
    Stick(1, 1);
    scene.RunFrames(3, 0.02f);
    EXPECT_EQ(input->XMovement(), 0.0f);
    EXPECT_NEAR(body->Velocity().x, 0.0f, 1e-3f);
}

TEST_F(PlayerInputTest, ABlockerStopsThePlayerButKeepsTheSample) {
    actor->StartGame();
    Stick(0.6f, 0.8f);
    scene.RunFrames(2, 0.02f);
    // sqrt(0.36 + 0.64) = 1, so this slanted stick is already at full speed.
    EXPECT_NEAR(input->GetSpeedPercentage(), 1.0f, 1e-5f);
    int token = 0;
    // The address of the token tells the lock who holds it. The velocity must drop to zero while
    // the sample still reads 0.6: a blocker holds back the movement, not the input's stored
    // values.
    actor->LockUpdate(&token);
    scene.RunFrames(2, 0.02f);
    EXPECT_NEAR(body->Velocity().x, 0.0f, 1e-3f);
    EXPECT_NEAR(input->XMovement(), 0.6f, 1e-5f);
    EXPECT_NEAR(input->GetSpeedPercentage(), 1.0f, 1e-5f);
}

TEST_F(PlayerInputTest, ACaughtPlayerNeverMovesAgainAndRaisesItsHands) {
    ActorSkinData agent;
    agent.Name = "agent";
    agent.PlayerSkin = SkinModelPrefab("agent", {});
    skins->SetSkin(agent);
    actor->StartGame();
    input->BlockPlayer();
    // Ten frames, 0.2 s, give the animator time to enter the state. The stick is pushed only
    // afterwards, to show that the block outlasts new input.
    scene.RunFrames(10, 0.02f);
    EXPECT_EQ(skins->CurrentSkin()->Animator->CurrentStateName(), "handsUp");
    EXPECT_TRUE(input->Locked());
    Stick(1, 0);
    scene.RunFrames(5, 0.02f);
    EXPECT_NEAR(body->Velocity().x, 0.0f, 1e-3f);
    EXPECT_TRUE(actor->UpdateBlocked());
}

TEST_F(PlayerInputTest, FinishZeroesTheSample) {
    actor->StartGame();
    Stick(1, 0);
    scene.RunFrames(2, 0.02f);
    actor->OnFinish(Game::Managers::GameResult::Win);
    // No frame runs after OnFinish and the finger is still down, so the zeros must come from that
    // call itself.
    EXPECT_EQ(input->XMovement(), 0.0f);
    EXPECT_EQ(input->GetSpeedPercentage(), 0.0f);
}

}  // namespace
