/*
 * Runs rigid bodies in a scene with a ground box and checks where they end up, how fast they move
 * and what raycasts find. Poses travel both ways: a step moves dynamic bodies and writes the
 * result to their transforms, while a pose set by code on a transform is taken up by the body.
 * Most tests therefore follow one order: build the objects, set up their bodies, run a number of
 * steps, then read back. Exact comparisons are used where physics must leave a value alone,
 * tolerances where it computes one.
 */
#include <cmath>
#include <cstdint>

#include "engine/core/layers.h"
#include "engine/core/rotation.h"
#include "physics_fixture.h"

namespace PhysicsTest {
namespace {

using Engine::Layers;

class Bodies : public PhysicsFixture {
  protected:
    // Runs before each test. The box is 1 high and centred at y = -0.5, so its top is y = 0 and a
    // resting ball's centre height equals its radius. It reaches 20 each way in x and z.
    void SetUp() override { Box("ground", {0, -0.5f, 0}, {40, 1, 40}, Layers::Ground); }
};

TEST_F(Bodies, GravityPullsDynamicBodiesOnlyWhileOn) {
    GameObject& a = Ball("a", {0, 20, 0}, 0.25f);
    GameObject& b = Ball("b", {2, 20, 0}, 0.25f);
    b.GetComponent<Rigidbody>()->SetUseGravity(false);
    Steps(50);  // one second
    // Free fall over one second is 4.905. Summing it in 50 steps of 0.02, speed before position,
    // would give about 5.0, and the tolerance leaves room for that. The balls are still about 15
    // above the ground.
    EXPECT_NEAR(a.transform().Position().y, 20.0f - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(a.GetComponent<Rigidbody>()->Velocity().y, -9.81f, 0.05f);
    EXPECT_FLOAT_EQ(b.transform().Position().y, 20.0f);
    // Swaps the two in mid-air: b must start to fall from rest, and a must keep the speed it has
    // gained.
    b.GetComponent<Rigidbody>()->SetUseGravity(true);
    a.GetComponent<Rigidbody>()->SetUseGravity(false);
    float aSpeed = a.GetComponent<Rigidbody>()->Velocity().y;
    Steps(10);
    EXPECT_LT(b.transform().Position().y, 20.0f);
    EXPECT_NEAR(a.GetComponent<Rigidbody>()->Velocity().y, aSpeed, 1e-4f) << "coasts without gravity";
}

// The world keeps small contact pools; contacts beyond them must still be made (from the heap).
TEST_F(Bodies, MoreRestingBodiesThanTheContactPoolsHoldAllLandOnTheGround) {
    // The balls have radius 0.25 and stand 1 apart, so they do not touch each other and each one
    // needs its own contact with the ground.
    std::vector<GameObject*> balls;
    for (int x = 0; x < 30; ++x)
        for (int z = 0; z < 30; ++z)
            balls.push_back(&Ball("b", {x - 15.0f, 1.0f, z - 15.0f}, 0.25f));
    // The drop of 0.75 takes about 0.4 seconds; the rest of the 1.5 seconds lets the balls settle.
    Steps(75);
    // Counts centres within 0.02 of the radius, so a ball that sank through the ground is not
    // counted.
    int resting = 0;
    for (GameObject* b : balls)
        resting += std::abs(b->transform().Position().y - 0.25f) < 0.02f ? 1 : 0;
    EXPECT_EQ(resting, 900);
}

TEST_F(Bodies, ForceModesTreatMassAsDocumented) {
    struct Case {
        ForceMode mode;
        float mass;
        float expectedSpeed;  // after one step, from a push of 10 along x
    };
    // Only Impulse and Force divide by the mass, and only Force and Acceleration scale with the
    // step. For mass 10 the speeds are 10 for VelocityChange, 10 / 10 = 1 for Impulse, 1 * 0.02 =
    // 0.02 for Force and 10 * 0.02 = 0.2 for Acceleration.
    const Case cases[] = {
        {ForceMode::VelocityChange, 1.0f, 10.0f},
        {ForceMode::VelocityChange, 10.0f, 10.0f},
        {ForceMode::Impulse, 10.0f, 1.0f},
        {ForceMode::Force, 10.0f, 10.0f / 10.0f * kStep},
        {ForceMode::Acceleration, 10.0f, 10.0f * kStep},
    };
    // The balls of earlier cases stay in the scene and drift on. At speed 10 a ball covers 0.2 a
    // step, at most 1.0 over the five cases, so a spacing of 3 keeps them apart.
    float x = 0.0f;
    for (const Case& c : cases) {
        GameObject& o = Ball("o", {x, 10, 0}, 0.25f);
        x += 3.0f;
        Rigidbody& rb = *o.GetComponent<Rigidbody>();
        rb.SetUseGravity(false);
        rb.SetMass(c.mass);
        rb.AddForce({10, 0, 0}, c.mode);
        Steps(1);
        EXPECT_NEAR(rb.Velocity().x, c.expectedSpeed, 1e-4f)
            << static_cast<int>(c.mode) << " mass " << c.mass;
    }
}

TEST_F(Bodies, AVelocityChangeBeforeTheFirstStepIsKept) {
    // Bodies made and pushed in the same frame, as death visuals do.
    GameObject& o = Ball("o", {0, 10, 0}, 0.25f);
    Rigidbody& rb = *o.GetComponent<Rigidbody>();
    rb.SetVelocity({1, 0, 0});
    rb.AddForce({0, 10, 0}, ForceMode::VelocityChange);
    // Read before any step: the push must show in the velocity at once, added to what SetVelocity
    // gave.
    EXPECT_EQ(rb.Velocity(), glm::vec3(1, 10, 0));
    Steps(1);
    // One step of gravity takes off 9.81 * 0.02, about 0.196, so the push was neither lost nor
    // applied twice.
    EXPECT_NEAR(rb.Velocity().y, 10.0f - 9.81f * kStep, 1e-3f);
    EXPECT_NEAR(rb.Velocity().x, 1.0f, 1e-4f);
}

// Drives the body like a joystick: horizontal velocity set each step, vertical left alone.
class Walker : public Engine::Behaviour {
  public:
    // Full deflection is 1 and gives a speed of 4; y drives the world z axis.
    glm::vec2 stick{0.0f};

  protected:
    // Passes the current v.y back in, or each step would cancel gravity. The object needs a
    // Rigidbody, because the pointer is used unchecked.
    void FixedUpdate(float) override {
        auto* rb = GetComponent<Rigidbody>();
        glm::vec3 v = rb->Velocity();
        rb->SetVelocity({4.0f * stick.x, v.y, 4.0f * stick.y});
    }
};

TEST_F(Bodies, ALockedCapsuleWalksWithoutTipping) {
    GameObject& player = scene.CreateObject("player");
    player.transform().SetPosition({0, 1.0f, 0});
    // With the centre lowered by 0.1 and half the height being 0.9, the capsule's lowest point is
    // 1.0 - 0.1 - 0.9 = 0, so it starts just on the ground.
    player.AddComponent<CapsuleCollider>(0.3f, 1.8f).SetCenter({0, -0.1f, 0});
    auto& rb = player.AddComponent<Rigidbody>();
    rb.SetFreezeRotation(true);
    Walker& walker = player.AddComponent<Walker>();
    // A wall to walk into: it would tip an unlocked capsule.
    Box("kerb", {2, 0.5f, 0}, {0.4f, 1.0f, 4});
    Steps(25);
    walker.stick = {1, 0};
    // One second at speed 4 would reach x = 4, well past the kerb, so the stop at 1.5 comes from
    // the contact.
    Steps(50);
    EXPECT_LT(Engine::AngleBetween(player.transform().Rotation(), glm::quat(1, 0, 0, 0)), 0.01f);
    EXPECT_NEAR(player.transform().Position().y, 1.0f, 0.05f) << "stands on the ground";
    EXPECT_NEAR(player.transform().Position().x, 2.0f - 0.2f - 0.3f, 0.05f) << "the kerb stops it";
    walker.stick = {0, -1};
    Steps(50);
    EXPECT_NEAR(player.transform().Position().z, -4.0f, 0.2f);
    EXPECT_LT(Engine::AngleBetween(player.transform().Rotation(), glm::quat(1, 0, 0, 0)), 0.01f);

    // Sets a spin directly, without a contact: the frozen rotation has to hold against this too.
    rb.SetAngularVelocity({0, 0, 5});
    Steps(10);
    EXPECT_LT(Engine::AngleBetween(player.transform().Rotation(), glm::quat(1, 0, 0, 0)), 0.01f);
}

TEST_F(Bodies, HeldObjectsFollowTheHandUntilDropped) {
    GameObject& hand = scene.CreateObject("hand");
    hand.transform().SetPosition({0, 1.5f, 0});
    GameObject& glass = scene.CreateObject("glass", &hand.transform());
    glass.transform().SetLocalPosition({0, 0, 0.2f});
    glass.AddComponent<BoxCollider>(glm::vec3(0.1f, 0.2f, 0.1f));
    auto& rb = glass.AddComponent<Rigidbody>();
    rb.SetIsKinematic(true);
    rb.SetUseGravity(false);
    Steps(5);
    // Twenty moves of 0.05 bring the hand to x = 1. The glass is moved only through its parent.
    for (int i = 1; i <= 20; ++i) {
        hand.transform().SetPosition({0.05f * static_cast<float>(i), 1.5f, 0});
        Steps(1);
    }
    EXPECT_NEAR(glass.transform().Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(glass.transform().Position().y, 1.5f, 1e-4f);
    // A query sees the glass where the hand carried it.
    auto hit = world().Raycast({1, 3, 0.2f}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject().Name(), "glass");

    // Drop: dynamic, gravity on, detached; it falls from where it was and lands.
    rb.SetIsKinematic(false);
    rb.SetUseGravity(true);
    glass.transform().SetParent(nullptr, true);
    // The hand carried it at 0.05 per step, a speed of 2.5, and none of that may remain. Checked
    // before a step, while gravity has not acted yet.
    EXPECT_EQ(rb.Velocity(), glm::vec3(0.0f)) << "starts from rest";
    Steps(100);
    EXPECT_NEAR(glass.transform().Position().x, 1.0f, 0.05f);
    // Half of the glass's height of 0.2, so it stands upright on the ground.
    EXPECT_NEAR(glass.transform().Position().y, 0.1f, 0.03f);

    // And back: a kinematic body stays where code puts it.
    rb.SetIsKinematic(true);
    glass.transform().SetPosition({5, 3, 0});
    Steps(20);
    EXPECT_EQ(glass.transform().Position(), glm::vec3(5, 3, 0));
    EXPECT_EQ(rb.Velocity(), glm::vec3(0.0f));
}

TEST_F(Bodies, KinematicBodiesPushDynamicOnesAndCodeTeleportsDynamicOnes) {
    GameObject& ball = Ball("ball", {0, 0.25f, 0}, 0.25f);
    GameObject& pusher = Box("pusher", {-1, 0.5f, 0}, {0.5f, 1, 1});
    pusher.AddComponent<Rigidbody>().SetIsKinematic(true);
    Steps(10);
    // Forty moves of 0.05 take the pusher from x = -1 to x = 1, through the place where the ball
    // started.
    for (int i = 0; i < 40; ++i) {
        pusher.transform().Translate({0.05f, 0, 0}, Engine::Space::World);
        Steps(1);
    }
    EXPECT_GT(ball.transform().Position().x, 0.7f) << "pushed ahead of the pusher";
    EXPECT_NEAR(pusher.transform().Position().x, 1.0f, 1e-4f) << "never pushed back";

    // Placing a dynamic body by its transform must win over the pose the physics holds, or the
    // step would write the old place back. The ball may keep its speed, hence the tolerance of
    // 0.1.
    ball.transform().SetPosition({10, 0.25f, 10});
    Steps(1);
    EXPECT_NEAR(ball.transform().Position().x, 10.0f, 0.1f);
    EXPECT_NEAR(ball.transform().Position().z, 10.0f, 0.1f);
}

// The step writes only dynamic bodies back to their transforms: a kinematic one, made so
// before it was registered or after, keeps the very pose the game gave it and its transform
// is not touched at all (its version stays), however long it stands or moves.
TEST_F(Bodies, TheStepWritesNothingBackToAKinematicBody) {
    struct Case {
        const char* name;
        bool beforeRegistered;
        bool withCollider;
    };
    for (const Case c :
         {Case{"kinematic before registered", true, true}, Case{"turned kinematic", false, true},
          Case{"a bare limb, kinematic before registered", true, false},
          Case{"a bare limb turned kinematic", false, false}}) {
        SCOPED_TRACE(c.name);
        GameObject& o = scene.CreateObject(c.name);
        // An inactive object is not registered yet, so its body can be made kinematic first;
        // SetActive(true) below then registers it that way.
        o.SetActive(!c.beforeRegistered);
        o.transform().SetPositionAndRotation({1, 2, 3}, Engine::Euler(10.0f, 33.3f, 0.0f));
        if (c.withCollider)
            o.AddComponent<SphereCollider>(0.3f);
        Rigidbody& rb = o.AddComponent<Rigidbody>();
        if (c.beforeRegistered) {
            rb.SetIsKinematic(true);
            o.SetActive(true);
        } else {
            Steps(2);  // registered and stepped as a dynamic body first
            rb.SetIsKinematic(true);
            // The two dynamic steps have let the body fall, so the pose is set again to start both
            // kinds of case alike.
            o.transform().SetPositionAndRotation({1, 2, 3}, Engine::Euler(10.0f, 33.3f, 0.0f));
        }
        const glm::quat rotation = o.transform().Rotation();
        // Noted after the last write by the test, so any later growth would come from the step.
        // The version also reveals a write that stores an equal pose.
        const std::uint64_t version = o.transform().Version();
        Steps(5);
        EXPECT_EQ(o.transform().Version(), version);
        EXPECT_EQ(o.transform().Position(), glm::vec3(1, 2, 3));
        EXPECT_EQ(o.transform().Rotation(), rotation);
        // A move by code must survive the next step unchanged, and the rotation must not pick up
        // rounding from a trip through the physics.
        o.transform().SetPosition({2, 2, 3});
        Steps(1);
        EXPECT_EQ(o.transform().Position(), glm::vec3(2, 2, 3));
        EXPECT_EQ(o.transform().Rotation(), rotation);
        // Removes the object at once, because the next case puts its own in the same place.
        scene.DestroyImmediate(&o);
    }
}

TEST_F(Bodies, DestroyingTheBodyLeavesItsCollidersStatic) {
    GameObject& actor = scene.CreateObject("actor");
    actor.transform().SetPosition({0, 3, 0});
    actor.AddComponent<SphereCollider>(0.3f);
    Rigidbody& rb = actor.AddComponent<Rigidbody>();
    Steps(10);
    EXPECT_LT(actor.transform().Position().y, 3.0f);
    // Destroys the component and not the object, so the actor and its collider stay in the scene.
    scene.Destroy(&rb);
    Steps(1);  // the body still takes this frame's step; it is gone at the frame's end
    float y = actor.transform().Position().y;
    Steps(10);
    EXPECT_FLOAT_EQ(actor.transform().Position().y, y) << "nothing moves it any more";
    EXPECT_EQ(actor.GetComponent<SphereCollider>()->AttachedRigidbody(), nullptr);
    // The collider must still be found by queries, at the height where the fall ended.
    auto hit = world().Raycast({0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject().Name(), "actor");
    // The ground has no Rigidbody, so the actor's was the only one to count.
    EXPECT_EQ(world().BodyCount(), 0);
}

}  // namespace
}  // namespace PhysicsTest
