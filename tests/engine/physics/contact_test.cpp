/*
 * Checks which pairs of colliders report contacts, how often, and what the reports contain.
 * Journals attached to objects append text to one shared list and also keep the full Collision
 * records, so a test can check both the set of events and the details of one hit. An entry reads
 * as the journal's label, the event and the other object's name, and a contact between two
 * journalled objects gives one entry from each side. Where both sides matter, the list is sorted
 * first, so the order of delivery plays no part.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/layers.h"
#include "physics_fixture.h"

namespace PhysicsTest {
namespace {

using Engine::Layers;
using Lines = std::vector<std::string>;

// Kills what it strikes only while moving faster than a threshold, like a falling chandelier.
class Striker : public Engine::Behaviour, public ICollisionListener {
  public:
    // The speed test uses the length of the relative velocity, so the direction of approach
    // doesn't matter. Hits on other layers, such as landing on the ground, are dropped before it.
    void OnCollisionEnter(const Collision& c) override {
        if (c.gameObject().Layer() != Layers::Enemy)
            return;
        if (glm::length(c.relativeVelocity) > 0.5f)
            struck.push_back(c.gameObject().Name());
    }
    Lines struck;
};

// The ground carries a journal labelled G in every test here, so expected lists have to include
// its entries.
class Contacts : public PhysicsFixture {
  protected:
    void SetUp() override {
        ground = &Box("ground", {0, -0.5f, 0}, {20, 1, 20}, Layers::Ground);
        groundJournal = &ground->AddComponent<Journal>(lines, "G");
    }
    Lines lines;
    GameObject* ground = nullptr;
    Journal* groundJournal = nullptr;
};

TEST_F(Contacts, ALandingReportsOneContactWithTheImpactSpeed) {
    struct Case {
        float dropHeight;  // of the ball's lowest point above the ground
    };
    for (Case c : {Case{0.01f}, Case{1.0f}, Case{3.0f}}) {
        SCOPED_TRACE(c.dropHeight);
        // The list and the ground's journal outlive each ball, so they are emptied to make the
        // counts below belong to this drop alone.
        lines.clear();
        groundJournal->collisions.clear();
        GameObject& ball = Ball("ball", {0, 0.25f + c.dropHeight, 0}, 0.25f);
        Journal& journal = ball.AddComponent<Journal>(lines, "B");
        Steps(150);  // long enough to land and settle
        EXPECT_EQ(lines.size(), 2u) << "one enter each side, however long it rests";
        ASSERT_EQ(journal.collisions.size(), 1u);
        ASSERT_EQ(groundJournal->collisions.size(), 1u);
        const Collision& hit = journal.collisions[0];
        // Speed after a free fall is the root of 2gh: 0.44 for a drop of 0.01, 4.43 for 1 and 7.67
        // for 3. The tolerance grows with it because a single step of gravity already adds about
        // 0.2.
        float expected = std::sqrt(2.0f * 9.81f * c.dropHeight);
        EXPECT_NEAR(-hit.relativeVelocity.y, expected, 0.05f + 0.05f * expected);
        EXPECT_EQ(hit.collider, ground->GetComponent<BoxCollider>());
        EXPECT_EQ(hit.rigidbody, nullptr);
        EXPECT_GT(hit.normal.y, 0.9f) << "the normal points from the ground to the ball";
        EXPECT_NEAR(hit.point.y, 0.0f, 0.1f) << "within a step's travel of the surface";
        const Collision& other = groundJournal->collisions[0];
        EXPECT_EQ(other.collider, ball.GetComponent<SphereCollider>());
        EXPECT_EQ(other.rigidbody, ball.GetComponent<Rigidbody>());
        // Each side sees the other's motion relative to its own, so the two velocities are
        // opposite.
        EXPECT_NEAR(other.relativeVelocity.y, -hit.relativeVelocity.y, 1e-5f);
        EXPECT_NEAR(ball.transform().Position().y, 0.25f, 0.02f) << "rests on the ground";
        // Removed at once so that the next ball doesn't start in, or land on, this one.
        scene.DestroyImmediate(&ball);
    }
}

TEST_F(Contacts, ImpactSpeedDecidesWhatAStrikerKills) {
    // Two guards stand in a row under a falling weight; a third is only brushed.
    auto guard = [&](const char* name, const glm::vec3& p) -> GameObject& {
        GameObject& g = Box(name, p, {0.6f, 1.8f, 0.6f}, Layers::Enemy);
        // Kinematic, so the guards stay in place when struck; the falling ball is the dynamic half
        // of the pair.
        g.AddComponent<Rigidbody>().SetIsKinematic(true);
        return g;
    };
    guard("low", {0, 0.9f, 0});
    guard("brushed", {3, 0.9f, 0});
    // It falls 4 - 0.3 - 1.8 = 1.9 before touching the guard, arriving at about 6.1 units per
    // second.
    GameObject& weight = Ball("weight", {0, 4, 0}, 0.3f);
    Striker& striker = weight.AddComponent<Striker>();
    // The gap is 0.02, so at 0.4 units per second without gravity it touches within three steps,
    // still below the threshold.
    GameObject& slow = Ball("slow", {3, 1.8f + 0.3f + 0.02f, 0}, 0.3f);
    slow.GetComponent<Rigidbody>()->SetUseGravity(false);
    slow.GetComponent<Rigidbody>()->SetVelocity({0, -0.4f, 0});
    Striker& slowStriker = slow.AddComponent<Striker>();
    Steps(100);
    EXPECT_EQ(striker.struck, Lines{"low"});
    EXPECT_EQ(slowStriker.struck, Lines{}) << "0.4 units per second is not above 0.5";
}

TEST_F(Contacts, OnlyPairsWithADynamicBodyMakeContacts) {
    GameObject& crate = Box("crate", {0, 0.4f, 0}, {0.5f, 0.5f, 0.5f});  // static, touching the ground
    crate.AddComponent<Journal>(lines, "C");
    GameObject& lift = Box("lift", {3, 0.4f, 0}, {0.5f, 0.5f, 0.5f});
    lift.AddComponent<Rigidbody>().SetIsKinematic(true);
    lift.AddComponent<Journal>(lines, "L");
    Steps(5);
    // Half the lift's height is 0.25, so its underside goes to -0.05, a real overlap with the
    // ground.
    lift.transform().SetPosition({3, 0.2f, 0});  // a kinematic body driven into the ground
    Steps(5);
    EXPECT_EQ(lines, Lines{});

    // A dynamic ball dropped on the kinematic lift reports on both.
    GameObject& ball = Ball("ball", {3, 1.2f, 0}, 0.2f);
    ball.AddComponent<Journal>(lines, "B");
    Steps(40);
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (Lines{"B:hit:lift", "L:hit:ball"}));
}

TEST_F(Contacts, TriggersMakeNoContactsAndSolidContactsNoTriggerEvents) {
    // The pad spans y from 0.4 to 0.6, and the resting ball's top is at 0.4. A thicker pad or a
    // larger ball would still overlap at rest, and the exit entries would not come.
    GameObject& pad = Box("pad", {0, 0.5f, 0}, {2, 0.2f, 2}, Layers::Default, true);
    pad.AddComponent<Journal>(lines, "P");
    GameObject& ball = Ball("ball", {0, 2, 0}, 0.2f);
    ball.AddComponent<Journal>(lines, "B");
    Steps(100);
    std::sort(lines.begin(), lines.end());
    // The ball meets the pad through enter and exit alone and the ground through hit alone.
    EXPECT_EQ(lines, (Lines{"B:enter:pad", "B:exit:pad", "B:hit:ground", "G:hit:ball", "P:enter:ball",
                            "P:exit:ball"}));
}

}  // namespace
}  // namespace PhysicsTest
