// Bodies, colliders and joints leaving the world in any order: whatever goes, exactly the rest
// stays in the simulation, is hit by queries, and keeps its joints.

#include <string>
#include <vector>

#include "engine/physics/joint.h"
#include "physics_fixture.h"

namespace PhysicsTest {
namespace {

constexpr int kBalls = 8;
constexpr float kHeight = 5.0f;

// Eight dynamic balls in a row. The even ones hang where they are on a joint to the world; the
// odd ones fall.
class Removal : public PhysicsFixture {
  protected:
    void SetUp() override {
        for (int k = 0; k < kBalls; ++k) {
            GameObject& o = Ball(Name(k), X(k), 0.4f);
            if (k % 2 == 0)
                joints.push_back(&o.AddComponent<ConeTwistJoint>());
            else
                joints.push_back(nullptr);
            balls.push_back(&o);
        }
        Steps(1);
    }

    static std::string Name(int k) { return "ball" + std::to_string(k); }
    static glm::vec3 X(int k) { return {3.0f * static_cast<float>(k), kHeight, 0.0f}; }

    // Puts every ball back at its start, at rest.
    void Reset() {
        for (GameObject* o : balls) {
            o->transform().SetPosition(X(Index(*o)));
            if (auto* rb = o->GetComponent<Rigidbody>())
                rb->SetVelocity({0, 0, 0});
        }
    }
    int Index(const GameObject& o) const {
        for (int k = 0; k < kBalls; ++k)
            if (balls[static_cast<std::size_t>(k)] == &o)
                return k;
        return -1;
    }

    // After half a second from rest: the balls in `present` are in the world, hit from above,
    // the held ones still hanging and the free ones falling; the others are gone.
    void ExpectOnly(const std::vector<bool>& present) {
        Reset();
        Steps(25);
        int count = 0;
        for (int k = 0; k < kBalls; ++k) {
            SCOPED_TRACE(Name(k));
            const GameObject& o = *balls[static_cast<std::size_t>(k)];
            auto hit = world().Raycast(X(k) + glm::vec3(0, 20, 0), {0, -1, 0});
            if (!present[static_cast<std::size_t>(k)]) {
                EXPECT_EQ(NameOf(hit), "(none)");
                continue;
            }
            ++count;
            EXPECT_EQ(NameOf(hit), Name(k));
            const float y = o.transform().Position().y;
            if (k % 2 == 0) {
                EXPECT_TRUE(joints[static_cast<std::size_t>(k)]->IsConnected());
                EXPECT_NEAR(y, kHeight, 0.05f) << "held by its joint";
            } else {
                EXPECT_LT(y, kHeight - 1.0f) << "falls";
            }
        }
        EXPECT_EQ(world().BodyCount(), count);
        EXPECT_EQ(world().ColliderCount(), count);
    }

    std::vector<GameObject*> balls;
    std::vector<ConeTwistJoint*> joints;
};

struct Order {
    const char* name;
    std::vector<int> removed;  // in the order they leave
};

const std::vector<Order> kOrders = {
    {"from the front", {0, 1, 2, 3}}, {"from the back", {7, 6, 5, 4}}, {"every other", {1, 3, 5, 7}},
    {"scattered", {5, 0, 6, 3}},      {"middle out", {3, 4, 2, 5}},    {"all", {2, 7, 0, 5, 1, 6, 4, 3}},
};

TEST_F(Removal, WhateverLeavesInWhateverOrderTheRestStaysAndComesBack) {
    for (const Order& order : kOrders) {
        SCOPED_TRACE(order.name);
        std::vector<bool> present(kBalls, true);
        for (int k : order.removed) {
            balls[static_cast<std::size_t>(k)]->SetActive(false);
            present[static_cast<std::size_t>(k)] = false;
        }
        ExpectOnly(present);
        // Back in the reverse order: each takes a new place in the world's lists.
        for (auto it = order.removed.rbegin(); it != order.removed.rend(); ++it)
            balls[static_cast<std::size_t>(*it)]->SetActive(true);
        ExpectOnly(std::vector<bool>(kBalls, true));
    }
}

TEST_F(Removal, ABodyOrJointLeavingAloneTakesOnlyItself) {
    // Joints of balls 0 and 4 go: those two fall; the bodies of 1 and 2 go: their colliders
    // stay as static ones, where they were left.
    joints[4]->SetEnabled(false);
    balls[1]->GetComponent<Rigidbody>()->SetEnabled(false);
    joints[0]->SetEnabled(false);
    balls[2]->GetComponent<Rigidbody>()->SetEnabled(false);
    Reset();
    Steps(25);
    for (int k = 0; k < kBalls; ++k) {
        SCOPED_TRACE(Name(k));
        const bool falls = k == 0 || k == 4 || k == 3 || k == 5 || k == 7;
        const float y = balls[static_cast<std::size_t>(k)]->transform().Position().y;
        if (falls)
            EXPECT_LT(y, kHeight - 1.0f);
        else
            EXPECT_NEAR(y, kHeight, 0.05f);
        EXPECT_EQ(NameOf(world().Raycast(X(k) + glm::vec3(0, 20, 0), {0, -1, 0})), Name(k));
    }
    EXPECT_TRUE(joints[6]->IsConnected());
    EXPECT_FALSE(joints[2]->IsConnected()) << "its body is gone";
    EXPECT_EQ(world().BodyCount(), kBalls - 2);
    EXPECT_EQ(world().ColliderCount(), kBalls);
}

}  // namespace
}  // namespace PhysicsTest
