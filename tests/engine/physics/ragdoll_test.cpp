#include <algorithm>
#include <cmath>
#include <utility>

#include <stdexcept>

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/joint.h"
#include "physics_fixture.h"

namespace PhysicsTest {
namespace {

using Engine::Layers;

// A small humanoid of limbs nested like a skeleton: hips > spine > head, hips > two legs.
// Every limb has its own body and collider and is jointed to its parent limb.
class Ragdolls : public PhysicsFixture {
  protected:
    // Plain pointers to objects and components that the scene keeps. The joint is null for the
    // hips, the root of the chain.
    struct Limb {
        GameObject* object;
        Rigidbody* body;
        Joint* joint;
    };

    void SetUp() override {
        Box("ground", {0, -0.5f, 0}, {40, 1, 40}, Layers::Ground);
        root = &scene.CreateObject("bot");
        root->transform().SetPosition({0, 1.0f, 0});
        // A limb must be made after the one it hangs from, because MakeLimb reads the parent's
        // body at once. Anchors are in the limb's own space: a leg's centre is 0.45 below the hips
        // and its anchor 0.35 above that, so the joint sits 0.1 below the hips' centre, at their
        // underside.
        hips = MakeLimb("hips", &root->transform(), {0, 0, 0}, {0.4f, 0.2f, 0.2f}, nullptr, {0, 0, 0});
        spine = MakeLimb("spine", &hips.object->transform(), {0, 0.35f, 0}, {0.35f, 0.4f, 0.2f}, &hips,
                         {0, -0.2f, 0});
        head = MakeLimb("head", &spine.object->transform(), {0, 0.4f, 0}, {0.25f, 0.25f, 0.25f}, &spine,
                        {0, -0.15f, 0});
        legL = MakeLimb("legL", &hips.object->transform(), {-0.12f, -0.45f, 0}, {0.15f, 0.7f, 0.15f}, &hips,
                        {0, 0.35f, 0}, true);
        legR = MakeLimb("legR", &hips.object->transform(), {0.12f, -0.45f, 0}, {0.15f, 0.7f, 0.15f}, &hips,
                        {0, 0.35f, 0}, true);
    }

    // With no connectTo the limb gets a body but no joint. Otherwise hinge picks a one-axis joint,
    // used for the legs, over a cone for the spine and head.
    Limb MakeLimb(const char* name, Engine::Transform* parent, const glm::vec3& local, const glm::vec3& size,
                  Limb* connectTo, const glm::vec3& anchor, bool hinge = false) {
        GameObject& o = scene.CreateObject(name, parent);
        o.SetLayer(Layers::Enemy);
        o.transform().SetLocalPosition(local);
        o.AddComponent<BoxCollider>(size);
        auto& rb = o.AddComponent<Rigidbody>();
        // As worn by a living bot: inert until death.
        rb.SetIsKinematic(true);
        rb.SetUseGravity(false);
        Joint* j = nullptr;
        if (connectTo) {
            if (hinge) {
                auto& h = o.AddComponent<HingeJoint>();
                h.SetLimits(-60, 90);
                j = &h;
            } else {
                auto& c = o.AddComponent<ConeTwistJoint>();
                c.SetLimits(40, 40, 20);
                c.SetAxis({0, 1, 0});
                j = &c;
            }
            j->SetConnectedBody(connectTo->body);
            j->SetAnchor(anchor);
        }
        return {&o, &rb, j};
    }

    // What death visuals do: every limb dynamic, at rest, gravity on, and pushed.
    void Die() {
        // A fixed seed gives the same pushes on every run, so the bounds checked after the fall
        // are met or missed repeatably.
        Engine::Random::InitState(7);
        for (Limb* l : Limbs()) {
            l->body->SetIsKinematic(false);
            // Old motion is cleared before the push; clearing it afterwards would wipe the push
            // out.
            l->body->SetVelocity({0, 0, 0});
            l->body->SetAngularVelocity({0, 0, 0});
            l->body->SetUseGravity(true);
            l->body->AddForce({Engine::Random::Range(-3.0f, 3.0f), 10.0f, Engine::Random::Range(-3.0f, 3.0f)},
                              ForceMode::VelocityChange);
        }
    }

    // Points at the fixture's own members, so callers act on the real limbs and not on copies.
    std::vector<Limb*> Limbs() { return {&hips, &spine, &head, &legL, &legR}; }

    GameObject* root = nullptr;
    Limb hips, spine, head, legL, legR;
};

TEST_F(Ragdolls, ADeadBodyFallsAsOneAndComesToRestOnTheGround) {
    Steps(10);
    // Alive: the limbs are kinematic and ride along with the bot.
    root->transform().SetPosition({2, 1.0f, 0});
    // The limbs' transforms are nested under the root, so moving the root alone must bring the
    // head to x = 2.
    Steps(5);
    EXPECT_NEAR(head.object->transform().Position().x, 2.0f, 1e-4f);
    for (Limb* l : Limbs())
        EXPECT_TRUE(!l->joint || l->joint->IsConnected()) << l->object->Name();

    // Pairwise distances between jointed limbs, to compare after the fall.
    auto distance = [](const Limb& a, const Limb& b) {
        return glm::length(a.object->transform().Position() - b.object->transform().Position());
    };
    float hipsToSpine = distance(hips, spine), spineToHead = distance(spine, head),
          hipsToLeg = distance(hips, legL);

    Die();
    Steps(20);
    // 20 steps are 0.4 s. The hips started at y = 1.0, so they must still be well above their
    // start.
    EXPECT_GT(hips.object->transform().Position().y, 1.2f) << "thrown up";
    Steps(400);  // eight seconds

    for (Limb* l : Limbs()) {
        SCOPED_TRACE(l->object->Name());
        // The head began at 1 + 0.35 + 0.4 = 1.75 and the hips at 1.0, so a figure still upright
        // would fail this bound.
        EXPECT_LT(l->object->transform().Position().y, 0.6f) << "lies on the ground";
        EXPECT_GT(l->object->transform().Position().y, 0.0f) << "not through it";
        EXPECT_LT(glm::length(l->body->Velocity()), 0.1f) << "at rest";
        EXPECT_TRUE(!l->joint || l->joint->IsConnected());
    }
    // Still one body: the joints kept the limbs at their distances.
    EXPECT_NEAR(distance(hips, spine), hipsToSpine, 0.1f);
    EXPECT_NEAR(distance(spine, head), spineToHead, 0.1f);
    EXPECT_NEAR(distance(hips, legL), hipsToLeg, 0.1f);
    // The legs mirror each other at x = -0.12 and 0.12, so the left leg's starting distance serves
    // for both.
    EXPECT_NEAR(distance(hips, legR), hipsToLeg, 0.1f);
}

TEST_F(Ragdolls, DeathAsTheGameDoesItKeepsThePushWhileTheCollidersComeBack) {
    // The living bot: its own dynamic body and capsule on the root, the limbs inert with their
    // colliders off.
    root->AddComponent<CapsuleCollider>(0.3f, 1.8f);
    Rigidbody& mainBody = root->AddComponent<Rigidbody>();
    // Without free rotation the capsule cannot topple, so the root settles at half its height, 1.8
    // / 2 = 0.9.
    mainBody.SetFreezeRotation(true);
    for (Limb* l : Limbs())
        l->object->GetComponent<BoxCollider>()->SetEnabled(false);
    Steps(30);
    EXPECT_NEAR(root->transform().Position().y, 0.9f + 0.0f, 0.15f) << "stands on its capsule";

    // Death: main body destroyed, own collider off, limbs dynamic and pushed, colliders on.
    scene.Destroy(&mainBody);
    root->GetComponent<CapsuleCollider>()->SetEnabled(false);
    // The order matters here: the limbs are pushed while their colliders are still off, and the
    // colliders are enabled only afterwards. The velocity must survive that change of shape.
    for (Limb* l : Limbs()) {
        l->body->SetIsKinematic(false);
        l->body->SetUseGravity(true);
        l->body->AddForce({0, 10, 0}, ForceMode::VelocityChange);
    }
    for (Limb* l : Limbs())
        l->object->GetComponent<BoxCollider>()->SetEnabled(true);
    float before = head.object->transform().Position().y;
    // 15 steps are 0.3 s, and the head must have risen by more than 1 in that time. A lost push
    // would let it fall instead.
    Steps(15);
    EXPECT_GT(head.object->transform().Position().y, before + 1.0f) << "the push survived the rebuild";
    Steps(400);
    for (Limb* l : Limbs()) {
        SCOPED_TRACE(l->object->Name());
        EXPECT_LT(l->object->transform().Position().y, 0.6f);
        EXPECT_GT(l->object->transform().Position().y, 0.0f);
        EXPECT_LT(glm::length(l->body->Velocity()), 0.1f);
    }
    // The five limbs are left. The main body was destroyed, and the ground has no Rigidbody to
    // count.
    EXPECT_EQ(world().BodyCount(), 5);
}

TEST_F(Ragdolls, AJointLetsGoWhenItsBodyGoesAway) {
    Die();
    Steps(5);
    ASSERT_TRUE(head.joint->IsConnected());
    // The spine's body is an end of both joints: the head's joint connects to it and the spine's
    // own joint sits on it. Both let go at once, but reconnecting is checked only after a step.
    spine.body->SetEnabled(false);
    EXPECT_FALSE(head.joint->IsConnected());
    EXPECT_FALSE(spine.joint->IsConnected());
    spine.body->SetEnabled(true);
    Steps(1);
    EXPECT_TRUE(head.joint->IsConnected());
    EXPECT_TRUE(spine.joint->IsConnected());
    head.joint->SetEnabled(false);
    EXPECT_FALSE(head.joint->IsConnected());
}

// A kinematic anchor without colliders, a box hung from it: while the box is kinematic too,
// the anchor meets nothing and its moves wait. Once the box turns dynamic the anchor is where
// its transform says, and the joint holds the box there from that step on.
TEST(Joints, AnAnchorMovedWhileNothingDynamicHungFromItHoldsWhatTurnsDynamicWhereItNowIs) {
    Scene scene;
    GameObject& anchor = scene.CreateObject("anchor");
    anchor.transform().SetPosition({0, 5, 0});
    Rigidbody& held = anchor.AddComponent<Rigidbody>();
    held.SetIsKinematic(true);
    GameObject& box = scene.CreateObject("box");
    box.transform().SetPosition({0, 4, 0});
    box.AddComponent<BoxCollider>(glm::vec3(0.4f));
    Rigidbody& body = box.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    auto& joint = box.AddComponent<ConeTwistJoint>();
    joint.SetConnectedBody(&held);
    joint.SetAnchor({0, 1, 0});  // at the anchor
    scene.RunFrames(5, 0.02f);

    anchor.transform().SetPosition({3, 5, 0});
    box.transform().SetPosition({3, 4, 0});
    scene.RunFrames(5, 0.02f);
    body.SetIsKinematic(false);
    scene.RunFrames(1, 0.02f);
    EXPECT_TRUE(joint.IsConnected());
    scene.RunFrames(50, 0.02f);
    // Hung a joint's length from the anchor's new place (swinging, as a kinematic moved by its
    // transform lends the joint its jump), not fallen free or left at the old place.
    EXPECT_NEAR(glm::distance(box.transform().Position(), glm::vec3(3, 5, 0)), 1.0f, 0.15f);
}

TEST(Joints, AJointWithoutItsOwnBodyIsReportedOnceAndHoldsNothing) {
    Engine::LogCapture log;
    Scene scene;
    GameObject& arm = scene.CreateObject("arm");
    arm.AddComponent<BoxCollider>();
    auto& joint = arm.AddComponent<ConeTwistJoint>();
    scene.RunFrames(3, 0.02f);
    EXPECT_FALSE(joint.IsConnected());
    // Three frames ran, yet the warning appears once, so it is not repeated each frame.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "joint on 'arm' has no Rigidbody on its object; it holds nothing"));
    Rigidbody& rb = arm.AddComponent<Rigidbody>();
    // The arm now has a body, but naming it as the other end too leaves nothing to hold it
    // against, which is a separate warning.
    joint.SetConnectedBody(&rb);
    scene.RunFrames(1, 0.02f);
    EXPECT_FALSE(joint.IsConnected());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "joint on 'arm' is connected to its own body; it holds nothing"));
    // A null connected body pins the joint to the world, so a single body is enough.
    joint.SetConnectedBody(nullptr);  // to the world
    scene.RunFrames(1, 0.02f);
    EXPECT_TRUE(joint.IsConnected());
}

TEST(LayerMatrix, IgnoringIsSymmetricAndRejectsLayersOutOfRange) {
    LayerCollisionMatrix m;
    EXPECT_TRUE(m.Collides(3, 9));
    m.IgnoreLayerCollision(9, 3);
    EXPECT_FALSE(m.Collides(3, 9));
    EXPECT_FALSE(m.Collides(9, 3));
    EXPECT_TRUE(m.Collides(9, 9));
    // All bits are set except bit 9: the mask lists the layers that layer 3 still meets.
    EXPECT_EQ(m.CollisionMask(3), ~Engine::Layers::Mask(9));
    // False restores the pair, given here in the opposite order to show that the order does not
    // matter.
    m.IgnoreLayerCollision(3, 9, false);
    EXPECT_TRUE(m.Collides(9, 3));
    // Changing a pair outside 0 to 31 throws, while asking about one just answers false.
    EXPECT_THROW(m.IgnoreLayerCollision(32, 1), std::out_of_range);
    EXPECT_THROW(m.IgnoreLayerCollision(1, -1), std::out_of_range);
    EXPECT_FALSE(m.Collides(-1, 0));
}

TEST(Hinges, ADoorTurnsAboutItsAxisOnlyAndStopsAtItsLimits) {
    Scene scene;
    GameObject& door = scene.CreateObject("door");
    door.transform().SetPosition({0.5f, 1, 0});
    door.AddComponent<BoxCollider>(glm::vec3(1, 2, 0.1f));
    auto& rb = door.AddComponent<Rigidbody>();
    rb.SetUseGravity(false);
    auto& hinge = door.AddComponent<HingeJoint>();
    hinge.SetAxis({0, 1, 0});
    // The door's centre is at x = 0.5, so this anchor puts the hinge line at x = 0, the point the
    // edge check below measures from.
    hinge.SetAnchor({-0.5f, 0, 0});  // the door's left edge, fixed to the world
    hinge.SetLimits(-30, 80);
    scene.RunFrames(2, 0.02f);
    ASSERT_TRUE(hinge.IsConnected());
    // Swing it hard about y and try to tip it about x as well; follow how far it opens.
    auto yaw = [&] {
        glm::vec3 length = door.transform().Right();
        return glm::degrees(std::atan2(-length.z, length.x));  // turning about +y takes +x to -z
    };
    // Sets the spin once, runs two seconds and returns the lowest and highest yaw seen. The door
    // is not reset, so a second call continues from where the first left it.
    auto swing = [&](const glm::vec3& angularVelocity) {
        rb.SetAngularVelocity(angularVelocity);
        float lo = 1e9f, hi = -1e9f, tipped = 1.0f;
        for (int i = 0; i < 100; ++i) {
            scene.Frame(0.02f);
            lo = std::min(lo, yaw());
            hi = std::max(hi, yaw());
            tipped = std::min(tipped, door.transform().Up().y);
        }
        // Up().y is the cosine of the tilt, so 0.99 allows about 8 degrees.
        EXPECT_GT(tipped, 0.99f) << "never tips";
        glm::vec3 edge = door.transform().TransformPoint({-0.5f, 0, 0});
        EXPECT_LT(glm::length(edge - glm::vec3(0, 1, 0)), 0.02f) << "the hinge edge stays put";
        return std::pair{lo, hi};
    };
    // The x part of the spin is the attempt to tip the door, which the hinge must absorb. Starting
    // from yaw 0 with a positive turn, the door should hardly go below zero.
    auto [lo1, hi1] = swing({2, 3, 0});
    EXPECT_GT(lo1, -1.0f);
    EXPECT_NEAR(hi1, 80.0f, 3.0f) << "opens to its upper limit and no further";
    // Starting on the open side, the door must swing back through zero to reach -30, so the low
    // end is the one that tells.
    auto [lo2, hi2] = swing({0, -6, 0});
    EXPECT_NEAR(lo2, -30.0f, 3.0f) << "and back to its lower limit";
    (void)hi2;
}

}  // namespace
}  // namespace PhysicsTest
