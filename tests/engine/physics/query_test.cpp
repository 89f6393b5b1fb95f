/*
 * Runs rays, lines, overlaps and yes-or-no checks through the physics world against a short row of
 * boxes with known faces, so the expected names and distances can be worked out by hand. The
 * fixture lays the row out afresh for each test. Later tests change poses, layers, sizes or
 * enabled states and query again, which shows which changes count at once and which wait for a
 * step or SyncTransforms. Triggers stay out of the results unless a query passes
 * QueryTriggerInteraction::Collide.
 */
#include "engine/core/layers.h"
#include "physics_fixture.h"

namespace PhysicsTest {
namespace {

using Engine::Layers;

// Box takes full sizes, so along x the area spans 1.5 to 2.5, the wall 4.5 to 5.5 and the enemy
// 7.5 to 8.5, each reaching 2 units either way in y and z. The distances and gaps expected below
// follow from these faces, so moving a box means reworking them.
class Queries : public PhysicsFixture {
  protected:
    void SetUp() override {
        // Along +x from the origin: a trigger at 2, a wall at 5 on "Wall", a box at 8 on "Enemy".
        Box("area", {2, 0, 0}, {1, 4, 4}, Layers::PrivateArea, true);
        Box("wall", {5, 0, 0}, {1, 4, 4}, Layers::Wall);
        Box("enemy", {8, 0, 0}, {1, 4, 4}, Layers::Enemy);
    }
    // Keeps the order of the hits, so comparing the result with a list checks the sorting as well
    // as the content.
    static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> n;
        for (auto& h : hits)
            n.push_back(h.gameObject().Name());
        return n;
    }
};

TEST_F(Queries, RaycastReportsTheNearestHitWithPointNormalAndDistance) {
    auto hit = world().Raycast({0, 0, 0}, {3, 0, 0});  // direction need not be unit
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject().Name(), "wall");
    // Distance is in world units, not in multiples of the direction given: the near face is at 5 -
    // 0.5 = 4.5, where a multiple of {3, 0, 0} would be 1.5.
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->point.x, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);
    EXPECT_EQ(hit->rigidbody, nullptr);
}

TEST_F(Queries, RaycastRespectsDistanceMaskAndDirection) {
    struct Case {
        const char* what;
        glm::vec3 direction;
        float maxDistance;
        std::uint32_t mask;
        const char* expected;  // null: no hit
    };
    // The first ray ends at 4, half a unit before the wall's face. In the second, a collider
    // outside the mask does not block: the ray passes through the wall and reports the enemy
    // behind it.
    const Case cases[] = {
        {"too short", {1, 0, 0}, 4.0f, Layers::AllLayers, nullptr},
        {"wall masked out", {1, 0, 0}, 100.0f, Layers::Mask(Layers::Enemy), "enemy"},
        {"only default layer", {1, 0, 0}, 100.0f, Layers::Mask(Layers::Default), nullptr},
        {"away from everything", {-1, 0, 0}, 100.0f, Layers::AllLayers, nullptr},
        {"zero direction", {0, 0, 0}, 100.0f, Layers::AllLayers, nullptr},
    };
    for (const Case& c : cases) {
        auto hit = world().Raycast({0, 0, 0}, c.direction, c.maxDistance, c.mask);
        // A missing hit is named "(none)", so a null expectation is turned into the same text and
        // one comparison serves both outcomes.
        EXPECT_EQ(NameOf(hit), c.expected ? c.expected : "(none)") << c.what;
    }
}

TEST_F(Queries, RaycastAllSortsByDistanceWithTriggersOnlyWhenAsked) {
    auto solid = world().RaycastAll({0, 0, 0}, {1, 0, 0}, 100.0f);
    EXPECT_EQ(Names(solid), (std::vector<std::string>{"wall", "enemy"}));
    auto all =
        world().RaycastAll({0, 0, 0}, {1, 0, 0}, 100.0f, Layers::AllLayers, QueryTriggerInteraction::Collide);
    EXPECT_EQ(Names(all), (std::vector<std::string>{"area", "wall", "enemy"}));
    // The name check above does not end the test when it fails, so the size is asserted before
    // indexing.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_LT(all[0].distance, all[1].distance);
    EXPECT_LT(all[1].distance, all[2].distance);
    // From the far side the order turns round.
    auto back = world().RaycastAll({20, 0, 0}, {-1, 0, 0}, 100.0f, Layers::AllLayers,
                                   QueryTriggerInteraction::Collide);
    EXPECT_EQ(Names(back), (std::vector<std::string>{"enemy", "wall", "area"}));
}

TEST_F(Queries, RayStartingInsideAShapeDoesNotHitIt) {
    // The ray starts at the centre of the area and asks for triggers, so the area is missing
    // because the ray begins inside it, not because triggers were filtered out.
    auto hits =
        world().RaycastAll({2, 0, 0}, {1, 0, 0}, 100.0f, Layers::AllLayers, QueryTriggerInteraction::Collide);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"wall", "enemy"}));
}

TEST_F(Queries, LinecastStopsAtTheEndPointAndHonoursTheMask) {
    struct Case {
        glm::vec3 end;
        std::uint32_t mask;
        const char* expected;
    };
    const Case cases[] = {
        {{4, 0, 0}, Layers::AllLayers, nullptr},                  // ends before the wall
        {{6, 0, 0}, Layers::AllLayers, "wall"},                   // through the wall
        {{10, 0, 0}, Layers::GetMask({"Enemy"}), "enemy"},        // the wall is not an obstacle
        {{10, 0, 0}, Layers::GetMask({"PrivateArea"}), nullptr},  // triggers ignored by default
        {{10, 0, 0}, Layers::GetMask({"Ground", "Water"}), nullptr},
    };
    for (const Case& c : cases) {
        auto hit = world().Linecast({0, 0, 0}, c.end, c.mask);
        EXPECT_EQ(NameOf(hit), c.expected ? c.expected : "(none)") << c.end.x;
    }
    auto trigger = world().Linecast({0, 0, 0}, {10, 0, 0}, Layers::GetMask({"PrivateArea"}),
                                    QueryTriggerInteraction::Collide);
    ASSERT_TRUE(trigger);
    EXPECT_EQ(trigger->gameObject().Name(), "area");
    // Measured from the start of the line to the area's near face, 2 - 0.5.
    EXPECT_NEAR(trigger->distance, 1.5f, 1e-3f);
}

TEST_F(Queries, OverlapsFindTouchingCollidersByLayer) {
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> n;
        for (auto* c : cs)
            n.push_back(c->gameObject().Name());
        return n;
    };
    // The sphere lies wholly inside the wall without reaching its surface, and still counts as an
    // overlap.
    EXPECT_EQ(names(world().OverlapSphere({5, 0, 0}, 0.2f)), (std::vector<std::string>{"wall"}));
    // Centred between the two boxes, the sphere is 1 unit from the wall's face at 5.5 and from the
    // enemy's at 7.5: a radius of 1.2 reaches both, 0.9 neither.
    EXPECT_EQ(names(world().OverlapSphere({6.5f, 0, 0}, 1.2f)), (std::vector<std::string>{"wall", "enemy"}));
    EXPECT_TRUE(world().OverlapSphere({6.5f, 0, 0}, 0.9f).empty());
    // OverlapBox takes half extents: 4 around x = 5 covers 1 to 9 and so meets all three boxes,
    // where a full size of 4 would cover only 3 to 7. The quaternion is written w first, so this
    // one is no rotation.
    EXPECT_EQ(names(world().OverlapBox({5, 0, 0}, {4, 0.5f, 0.5f}, glm::quat(1, 0, 0, 0), Layers::AllLayers,
                                       QueryTriggerInteraction::Collide)),
              (std::vector<std::string>{"area", "wall", "enemy"}));
    EXPECT_EQ(names(world().OverlapBox({5, 0, 0}, {4, 0.5f, 0.5f}, glm::quat(1, 0, 0, 0),
                                       Layers::GetMask({"Enemy"}))),
              (std::vector<std::string>{"enemy"}));
    // A box turned 45 degrees about y reaches further along x than its half extent.
    glm::quat turned = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
    // Unturned, the box reaches 6.9 + 0.5 = 7.4, just short of the enemy's face at 7.5. Turned,
    // its corner reaches 6.9 + 0.707 = 7.607.
    EXPECT_FALSE(world().CheckBox({6.9f, 0, 0}, {0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(world().CheckBox({6.9f, 0, 0}, {0.5f, 0.5f, 0.5f}, turned));
    // The wall's top is at y = 2: the first sphere reaches down to 1.9, the second only to 2.1.
    EXPECT_TRUE(world().CheckSphere({5, 2.2f, 0}, 0.3f));
    EXPECT_FALSE(world().CheckSphere({5, 2.4f, 0}, 0.3f));
    EXPECT_FALSE(world().CheckBox({2, 0, 0}, {0.1f, 0.1f, 0.1f}));
    EXPECT_TRUE(world().CheckBox({2, 0, 0}, {0.1f, 0.1f, 0.1f}, glm::quat(1, 0, 0, 0), Layers::AllLayers,
                                 QueryTriggerInteraction::Collide));
}

TEST_F(Queries, StaticCollidersFollowTheirTransformsAndLayers) {
    // Takes in the starting poses, so that the move below is a change the queries have yet to see.
    Steps(1);
    GameObject* wall = scene.Find("wall");
    wall->transform().SetPosition({5, 10, 0});
    // Queries see the last step's poses until the next step or an explicit sync.
    EXPECT_TRUE(world().Raycast({0, 0, 0}, {1, 0, 0}, 100.0f, Layers::Mask(Layers::Wall)));
    world().SyncTransforms();
    // The moved wall covers y from 8 to 12, so the ray at height 0 now misses it and the one at 10
    // meets it.
    EXPECT_FALSE(world().Raycast({0, 0, 0}, {1, 0, 0}, 100.0f, Layers::Mask(Layers::Wall)));
    EXPECT_TRUE(world().Raycast({0, 10, 0}, {1, 0, 0}, 100.0f, Layers::Mask(Layers::Wall)));

    wall->transform().SetPosition({5, 0, 0});
    wall->SetLayer(Layers::Obstacle);
    Steps(1);
    EXPECT_FALSE(world().Raycast({0, 0, 0}, {1, 0, 0}, 100.0f, Layers::Mask(Layers::Wall)));
    auto hit = world().Raycast({0, 0, 0}, {1, 0, 0}, 100.0f, Layers::Mask(Layers::Obstacle));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject().Name(), "wall");

    // Scale and centre shape the collider: a double-size wall centred 1 unit further out.
    wall->transform().SetLocalScale({2, 1, 1});
    wall->GetComponent<BoxCollider>()->SetCenter({0.5f, 0, 0});
    Steps(1);
    hit = world().Raycast({0, 0, 0}, {1, 0, 0}, 100.0f, Layers::Mask(Layers::Obstacle));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 5.0f, 1e-3f);  // centre 5 + 0.5*2, half width 1
}

// A body moved to another layer during play is found on that layer from the next step on,
// whatever other layer changes came before it and were already taken in.
TEST_F(Queries, ABodyMovedToAnotherLayerIsHitOnItsNewLayer) {
    struct Case {
        const char* what;
        bool wallFirst;  // the wall changes layer, and a step runs, before the guard does
        int stepsBefore;
    };
    const Case cases[] = {{"at once", false, 1},
                          {"after steps without changes", false, 5},
                          {"after another object's change", true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& guard = scene.CreateObject("guard");
        guard.SetLayer(Layers::Enemy);
        guard.transform().SetPosition({0, 0, 3});
        guard.AddComponent<CapsuleCollider>(0.5f, 2.0f);
        guard.AddComponent<Rigidbody>().SetIsKinematic(true);
        Steps(c.stepsBefore);
        GameObject* wall = scene.Find("wall");
        if (c.wallFirst) {
            wall->SetLayer(Layers::Obstacle);
            Steps(1);
        }
        const std::uint32_t obstacles = Layers::Mask(Layers::Obstacle);
        // The wall may be on Obstacle by now, but it starts at x = 4.5 and this ray runs along z
        // at x = 0, so only the guard could be hit.
        EXPECT_FALSE(world().Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, obstacles));
        guard.SetLayer(Layers::Obstacle);
        Steps(1);
        auto hit = world().Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, obstacles);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->gameObject().Name(), "guard");
        // The guard must also have left its old layer, not just been added to the new one.
        EXPECT_FALSE(world().Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, Layers::Mask(Layers::Enemy)));
        // Each case makes its own guard and expects the wall on its first layer, so both are put
        // back and a step takes that in before the next case.
        scene.DestroyImmediate(&guard);
        wall->SetLayer(Layers::Wall);
        Steps(1);
    }
}

TEST_F(Queries, DisabledAndDestroyedCollidersAreNotHit) {
    GameObject* wall = scene.Find("wall");
    wall->GetComponent<BoxCollider>()->SetEnabled(false);
    // No step runs between switching the collider and casting: enabling, disabling and
    // deactivating the object count at once.
    EXPECT_EQ(world().Raycast({0, 0, 0}, {1, 0, 0})->gameObject().Name(), "enemy");
    wall->GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_EQ(world().Raycast({0, 0, 0}, {1, 0, 0})->gameObject().Name(), "wall");
    wall->SetActive(false);
    EXPECT_EQ(world().Raycast({0, 0, 0}, {1, 0, 0})->gameObject().Name(), "enemy");
    scene.Destroy(scene.Find("enemy"));
    Steps(1);
    EXPECT_FALSE(world().Raycast({0, 0, 0}, {1, 0, 0}));
    // Only the area is left: the wall is inactive and the enemy destroyed. The ray above misses it
    // because it is a trigger, but it still counts as a collider.
    EXPECT_EQ(world().ColliderCount(), 1);
}

TEST_F(Queries, BodiesAndCapsulesAreHitThroughTheirOwnColliders) {
    GameObject& guard = scene.CreateObject("guard");
    guard.SetLayer(Layers::Enemy);
    guard.transform().SetPosition({0, 0, 3});
    guard.AddComponent<CapsuleCollider>(0.5f, 2.0f);
    guard.AddComponent<Rigidbody>().SetIsKinematic(true);
    // A child collider on another layer belongs to the same body but keeps its own layer.
    GameObject& hat = scene.CreateObject("hat", &guard.transform());
    // The capsule spans y from -1 to 1 and the hat 1.2 to 1.8, so a ray at height 1.5 can meet the
    // hat alone.
    hat.transform().SetLocalPosition({0, 1.5f, 0});
    hat.AddComponent<SphereCollider>(0.3f);

    auto hit = world().Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, Layers::Mask(Layers::Enemy));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject().Name(), "guard");
    EXPECT_EQ(hit->rigidbody, guard.GetComponent<Rigidbody>());
    EXPECT_NEAR(hit->distance, 2.5f, 5e-3f);  // curved shapes are cast to a small tolerance
    // The hat belongs to the guard's body but stays on Default, so a mask of Enemy does not find
    // it.
    EXPECT_FALSE(world().Raycast({0, 1.5f, 0}, {0, 0, 1}, 10.0f, Layers::Mask(Layers::Enemy)));
    auto hatHit = world().Raycast({0, 1.5f, 0}, {0, 0, 1}, 10.0f, Layers::Mask(Layers::Default));
    ASSERT_TRUE(hatHit);
    EXPECT_EQ(hatHit->gameObject().Name(), "hat");
    EXPECT_NEAR(hatHit->distance, 2.7f, 5e-3f);
}

}  // namespace
}  // namespace PhysicsTest
