/*
 * Checks the rotation helpers and then the Transform hierarchy, with +z as forward, +y as up and
 * angles in degrees. The rotation tests turn those two axes by a quaternion and compare them with
 * expected directions, or go from angles to a quaternion and back. The Transform tests build small
 * hierarchies in a Scene of their own, move or reparent them, and check world poses and version
 * numbers. Where staleness matters, order counts: a world position is read first to bring the
 * cached pose up to date, then the version is noted, and only then is something moved.
 */
#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/rotation.h"
#include "engine/core/scene.h"

namespace {
using glm::vec3;

// Compares each component on its own, so eps bounds the error per axis and not the distance. A NaN
// component fails.
void ExpectNear(const vec3& a, const vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// The expected images of +z and +y under the rotation. Two axes are enough to fix it, since the
// third follows from them.
struct EulerCase {
    vec3 euler;
    vec3 forward;
    vec3 up;
};

TEST(Rotation, EulerAnglesTurnTheAxesAsTheGameExpects) {
    // The last row fixes the order, pitch before yaw. Forward pitched by 30 becomes (0, -0.5,
    // 0.87), and heading 90 then carries z onto x, giving (0.87, -0.5, 0). Yaw first would leave
    // forward at (1, 0, 0), which a pitch about x cannot change.
    const EulerCase cases[] = {
        {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},  // heading 90 looks along +x
        {{0, 180, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 270, 0}, {-1, 0, 0}, {0, 1, 0}},
        {{0, -90, 0}, {-1, 0, 0}, {0, 1, 0}},
        {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},  // positive pitch looks down
        {{-90, 0, 0}, {0, 1, 0}, {0, 0, -1}},
        {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},  // positive roll tips up towards -x
        {{30, 90, 0}, {std::cos(glm::radians(30.f)), -0.5f, 0}, {0.5f, std::cos(glm::radians(30.f)), 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        const glm::quat q = Engine::Euler(c.euler);
        ExpectNear(q * vec3(0, 0, 1), c.forward);
        ExpectNear(q * vec3(0, 1, 0), c.up);
    }
}

TEST(Rotation, HeadingDirectionMatchesYaw) {
    for (float h : {0.f, 37.f, 90.f, 135.f, 200.f, 359.f}) {
        ExpectNear(Engine::HeadingDirection(h), Engine::Euler(0, h, 0) * vec3(0, 0, 1));
        // Checked against plain trigonometry as well, so an error shared by HeadingDirection and
        // Euler cannot hide.
        ExpectNear(Engine::HeadingDirection(h), {std::sin(glm::radians(h)), 0, std::cos(glm::radians(h))});
    }
}

TEST(Rotation, EulerAnglesReadBackInRange) {
    // Pairs of the angles put in and the angles read back, wrapped into [0, 360): 725 - 720 = 5
    // and -10 + 360 = 350.
    const vec3 cases[][2] = {
        {{0, -90, 0}, {0, 270, 0}}, {{0, 360, 0}, {0, 0, 0}},     {{0, 725, 0}, {0, 5, 0}},
        {{-10, 0, 0}, {350, 0, 0}}, {{20, 30, 40}, {20, 30, 40}}, {{350, 10, 355}, {350, 10, 355}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c[0].x << "," << c[0].y << "," << c[0].z);
        const vec3 back = Engine::EulerAngles(Engine::Euler(c[0]));
        // A heading of 360 has to come back close to 0. A result just under 360 would pass the
        // range check below but fail here.
        ExpectNear(back, c[1], 2e-3f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
}

TEST(Rotation, EulerRoundTripOfRandomRotations) {
    for (int i = 0; i < 200; ++i) {
        // Fixed multiples spread the angles and give the same ones on each run. Pitch stays in
        // [-89, 89), clear of straight up and down, where yaw and roll turn about the same axis.
        // For i = 1 the angles are (-51.7, 91.7, 53.1).
        const vec3 e(std::fmod(i * 37.3f, 178.f) - 89.f, std::fmod(i * 91.7f, 360.f),
                     std::fmod(i * 53.1f, 360.f));
        const glm::quat q = Engine::Euler(e);
        // Compares the rotations and not the angles, because different angle triples can describe
        // the same rotation.
        const glm::quat back = Engine::Euler(Engine::EulerAngles(q));
        EXPECT_LT(Engine::AngleBetween(q, back), 0.05f) << e.x << "," << e.y << "," << e.z;
    }
}

TEST(Rotation, LookRotation) {
    struct Case {
        vec3 forward, up, expectForward, expectUp;
    };
    // Forward need not have unit length, as (0, 0, -3) shows, and up is only a hint: for forward
    // (1, 1, 0) it is tilted within their common plane to (-1, 1, 0) normalized, at right angles
    // to forward.
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, -3}, {0, 1, 0}, {0, 0, -1}, {0, 1, 0}},
        {{1, 1, 0}, {0, 1, 0}, glm::normalize(vec3(1, 1, 0)), glm::normalize(vec3(-1, 1, 0))},
        {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 0, -1}},  // parallel to up: some valid up
        {{0, 0, 1}, {1, 0, 0}, {0, 0, 1}, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        const glm::quat q = Engine::LookRotation(c.forward, c.up);
        ExpectNear(q * vec3(0, 0, 1), c.expectForward);
        const vec3 up = q * vec3(0, 1, 0);
        EXPECT_NEAR(glm::dot(up, q * vec3(0, 0, 1)), 0.0f, 1e-4f);
        // The cross product is zero when forward and up are parallel. The hint then picks no
        // single answer, so only the right angle checked above is required.
        if (glm::length(glm::cross(c.forward, c.up)) > 1e-3f)
            ExpectNear(up, c.expectUp);
    }
    ExpectNear(Engine::LookRotation(vec3(0)) * vec3(0, 0, 1), {0, 0, 1});  // zero forward: identity
    ExpectNear(Engine::EulerAngles(Engine::LookRotation({1, 0, 0})), {0, 90, 0});
}

TEST(Transform, HierarchyComposesAndSetParentKeepsTheWorldPose) {
    Engine::Scene scene;
    auto& parent = scene.CreateObject("parent").transform();
    auto& child = scene.CreateObject("child", &parent).transform();
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale(vec3(2));
    child.SetLocalPosition({0, 0, 1});
    // Scale, then turn, then shift: local (0, 0, 1) becomes (0, 0, 2), heading 90 makes it (2, 0,
    // 0), and the parent's position brings it to (12, 0, 0).
    ExpectNear(child.Position(), {12, 0, 0});
    ExpectNear(child.Forward(), {1, 0, 0});
    ExpectNear(parent.InverseTransformPoint(child.Position()), {0, 0, 1});

    // Keeping the world pose means that the parent's scale and heading move into the child's own
    // local values.
    child.SetParent(nullptr, true);
    ExpectNear(child.Position(), {12, 0, 0});
    ExpectNear(child.LossyScale(), vec3(2));
    ExpectNear(child.EulerAngles(), {0, 90, 0}, 1e-3f);
    // Without keeping the world pose, the local position (12, 0, 0) it had as a root stays as it
    // is and is now read in the parent's space.
    child.SetParent(&parent, false);
    ExpectNear(child.LocalPosition(), {12, 0, 0});
    EXPECT_EQ(parent.ChildCount(), 1);
    EXPECT_EQ(parent.Find("child"), &child);
}

TEST(Transform, MovingAParentMovesChildrenAndBumpsTheirVersion) {
    Engine::Scene scene;
    auto& parent = scene.CreateObject("p").transform();
    auto& child = scene.CreateObject("c", &parent).transform();
    child.SetLocalPosition({1, 0, 0});
    (void)child.Position();
    // Taken after the read above, so the child's pose is up to date when the parent moves.
    const auto v = child.Version();
    parent.Translate({0, 5, 0}, Engine::Space::World);
    EXPECT_GT(child.Version(), v);
    ExpectNear(child.Position(), {1, 5, 0});
    // Turns the parent about its own position (0, 5, 0), so the child's offset (1, 0, 0) becomes
    // (-1, 0, 0).
    parent.Rotate({0, 1, 0}, 180.f, Engine::Space::World);
    ExpectNear(child.Position(), {-1, 5, 0});
}

// A chain root > mid > leaf with a side branch under mid. Each case moves one transform a
// number of times with no reads in between (the later moves find the subtree stale already),
// then checks which versions moved and that every world position is right.
TEST(Transform, RepeatedMovesKeepDescendantsMovedAndTheirVersionsGrowing) {
    struct Case {
        const char* moved;
        int moves;
        bool readBetween;  // world positions read between the moves
    };
    const Case cases[] = {{"root", 1, false}, {"root", 3, false}, {"mid", 2, false},
                          {"mid", 2, true},   {"leaf", 2, false}, {"side", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.moved << " x" << c.moves << (c.readBetween ? " read" : ""));
        Engine::Scene scene;
        auto& root = scene.CreateObject("root").transform();
        auto& mid = scene.CreateObject("mid", &root).transform();
        auto& leaf = scene.CreateObject("leaf", &mid).transform();
        auto& side = scene.CreateObject("side", &mid).transform();
        Engine::Transform* all[] = {&root, &mid, &leaf, &side};
        // One unit along x per level puts the world x at 1, 2, 3 and 3, which the final check
        // relies on.
        for (auto* t : all)
            t->SetLocalPosition({1, 0, 0});
        // Only the leaves read: mid and root are brought up to date through them.
        (void)leaf.Position();
        (void)side.Position();
        // Each move, even of a stale subtree, grows the versions under the moved transform and
        // only those: a cache that looked between two moves must see the second.
        std::uint64_t before[4];
        for (int i = 0; i < 4; ++i)
            before[i] = all[i]->Version();
        Engine::Transform& moved = scene.Find(c.moved)->transform();
        for (int m = 1; m <= c.moves; ++m) {
            // The height is set, not added, and differs for each m, so each pass is a real change
            // and the last one leaves y equal to the number of moves.
            moved.SetLocalPosition({1, static_cast<float>(m), 0});
            for (int i = 0; i < 4; ++i) {
                SCOPED_TRACE(testing::Message() << all[i]->gameObject().Name() << " after move " << m);
                const std::uint64_t now = all[i]->Version();
                // IsChildOf has to count the moved transform as under itself, since its own
                // version and height change too.
                if (all[i]->IsChildOf(moved))
                    EXPECT_GT(now, before[i]);
                else
                    EXPECT_EQ(now, before[i]);
                // Moves the baseline forward. Measured against the first value, a second move that
                // left the version alone would go unnoticed.
                before[i] = now;
            }
            if (c.readBetween)
                (void)leaf.Position();
        }
        const float lift = static_cast<float>(c.moves);
        // With mid moved twice, root stays at y = 0 while mid, leaf and side are all at y = 2.
        const float x[] = {1, 2, 3, 3};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(all[i]->gameObject().Name());
            const bool under = all[i]->IsChildOf(moved);
            ExpectNear(all[i]->Position(), {x[i], under ? lift : 0.0f, 0});
        }
    }
}

// A child parented under a stale parent, or with its local pose kept, is moved with it.
TEST(Transform, ReparentingUnderAStaleParentMovesTheChild) {
    Engine::Scene scene;
    auto& a = scene.CreateObject("a").transform();
    auto& b = scene.CreateObject("b").transform();
    auto& child = scene.CreateObject("c").transform();
    child.SetLocalPosition({0, 0, 1});
    (void)child.Position();
    b.SetLocalPosition({5, 0, 0});  // stale, never read
    const auto v = child.Version();
    // The local (0, 0, 1) is kept, so the new world position depends on b's latest move, although
    // nothing has read b since.
    child.SetParent(&b, false);
    EXPECT_GT(child.Version(), v);
    ExpectNear(child.Position(), {5, 0, 1});
    a.SetLocalPosition({0, 3, 0});
    const auto w = child.Version();
    // Keeping the world position (5, 0, 1) under a at height 3 needs a local position of (5, -3,
    // 1). The version must grow even though the world pose stays the same.
    child.SetParent(&a, true);
    EXPECT_GT(child.Version(), w);
    ExpectNear(child.Position(), {5, 0, 1});
    a.SetLocalPosition({0, 4, 0});
    // Shows that the local offset was right: -3 + 4 gives y = 1.
    ExpectNear(child.Position(), {5, 1, 1});
}

TEST(Transform, LookAtAndParentingCycles) {
    Engine::Scene scene;
    auto& a = scene.CreateObject("a").transform();
    auto& b = scene.CreateObject("b", &a).transform();
    a.LookAt(vec3(0, 0, -5));
    ExpectNear(a.Forward(), {0, 0, -1});
    // b is already a child of a, so this would close a loop; it must throw.
    EXPECT_THROW(a.SetParent(&b), std::invalid_argument);
}

}  // namespace
