// FlatRaycastAll against RaycastAll on a walled level: the plan view of the static boxes must
// give the physics engine's own answers, and follow the level when its static colliders change.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/layers.h"
#include "physics_fixture.h"

namespace PhysicsTest {
namespace {

using Engine::Layers;

constexpr std::uint32_t kMask =
    Layers::Mask(Layers::Wall) | Layers::Mask(Layers::Obstacle) | Layers::Mask(Layers::PrivateArea);

class FlatRaycast : public PhysicsFixture {
  protected:
    void SetUp() override {
        // A 40 x 40 room, two units high, with turned crates, pillars and private areas inside.
        Box("north", {0, 1, 20}, {40, 2, 0.4f}, Layers::Wall);
        Box("south", {0, 1, -20}, {40, 2, 0.4f}, Layers::Wall);
        Box("east", {20, 1, 0}, {0.4f, 2, 40}, Layers::Wall);
        Box("west", {-20, 1, 0}, {0.4f, 2, 40}, Layers::Wall);
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> at(-18.0f, 18.0f), size(0.2f, 4.0f), turn(0.0f, 360.0f);
        for (int i = 0; i < 40; ++i) {
            const int layer = i % 4 == 0 ? Layers::PrivateArea : i % 2 ? Layers::Obstacle : Layers::Wall;
            const float height = i % 5 == 0 ? 0.8f : 2.5f;  // some crates are low: rays pass over them
            GameObject& o = Box("box" + std::to_string(i), {at(rng), height * 0.5f, at(rng)},
                                {size(rng), height, size(rng)}, layer, layer == Layers::PrivateArea);
            o.transform().SetRotation(glm::angleAxis(glm::radians(turn(rng)), glm::vec3(0, 1, 0)));
            o.transform().SetLocalScale({1.0f + 0.1f * static_cast<float>(i % 3), 1.0f, 1.0f});
        }
        // Shapes the plan leaves to the physics engine: a ball, a tilted box, a moving crate.
        GameObject& ball = scene.CreateObject("ball");
        ball.SetLayer(Layers::Obstacle);
        ball.transform().SetPosition({3, 1, 3});
        ball.AddComponent<SphereCollider>(0.8f);
        GameObject& tilted = Box("tilted", {-6, 1, 6}, {2, 1, 2}, Layers::Obstacle);
        tilted.transform().SetRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0)));
        GameObject& cart = Box("cart", {6, 0.5f, -6}, {1.5f, 1, 1.5f}, Layers::Obstacle);
        cart.AddComponent<Rigidbody>().SetIsKinematic(true);
        Steps(1);
    }

    // How far across a face Bullet's hit may lie on a ray of `length`: it works in fractions.
    static float Slack(float length) { return 1.5e-2f + 1e-3f * length; }

    // A plan hit of a box lies exactly on one of its upright faces, with that face's normal.
    static void ExpectOnTheSurface(const RaycastHit& h, const std::string& ray) {
        const auto* box = dynamic_cast<const BoxCollider*>(h.collider);
        const Engine::Transform& t = h.collider->transform();
        if (!box || h.rigidbody || t.TransformDirection({0, 1, 0}).y < 0.999f)
            return;  // left to Bullet
        const glm::vec3 local = t.InverseTransformPoint(h.point) - box->Center();
        const glm::vec3 half = box->Size() * 0.5f;
        EXPECT_LE(std::abs(local.y), half.y + 6e-3f) << ray;
        const float offX = std::abs(std::abs(local.x) - half.x) * t.LossyScale().x;
        const float offZ = std::abs(std::abs(local.z) - half.z) * t.LossyScale().z;
        EXPECT_LT(std::min(offX, offZ), 1e-3f) << ray << " " << h.gameObject().Name();
        EXPECT_LE(std::abs(local.x), half.x + 1e-3f) << ray;
        EXPECT_LE(std::abs(local.z), half.z + 1e-3f) << ray;
        const glm::vec3 n = t.InverseTransformDirection(h.normal);
        EXPECT_NEAR(std::max(std::abs(n.x), std::abs(n.z)), 1.0f, 1e-3f) << ray;
    }

    // Casts `count` random horizontal rays both ways and compares the hit lists, collider by
    // collider. Bullet's general convex ray test is approximate: it stops up to about 1e-2
    // short of a box and, for rays nearly parallel to a face or at the height of a box's top,
    // may report a hit the box's exact geometry does not have (or miss one that it has).
    // Those rays are counted, and must stay rare.
    void ExpectSameAnswers(int count, unsigned seed) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> at(-21.0f, 21.0f), height(0.0f, 2.6f), turn(0.0f, 6.2831853f),
            range(0.5f, 30.0f);
        int hits = 0, triggersFirst = 0, disputed = 0, sameFirst = 0, planOnly = 0;
        for (int i = 0; i < count; ++i) {
            const glm::vec3 origin{at(rng), height(rng), at(rng)};
            const float a = turn(rng);
            const glm::vec3 direction{std::sin(a), 0.0f, std::cos(a)};
            const float r = range(rng);
            const auto triggers = QueryTriggerInteraction::Collide;
            const auto expected = world().RaycastAll(origin, direction, r, kMask, triggers);
            const auto actual = world().FlatRaycastAll(origin, direction, r, kMask, triggers);
            const std::string ray = "ray " + std::to_string(i);
            for (std::size_t k = 1; k < actual.size(); ++k)
                EXPECT_LE(actual[k - 1].distance, actual[k].distance) << ray;
            bool agreed = actual.size() == expected.size();
            for (const RaycastHit& e : expected) {
                const auto found = std::find_if(actual.begin(), actual.end(),
                                                [&](const RaycastHit& h) { return h.collider == e.collider; });
                if (found == actual.end()) {
                    agreed = false;
                    continue;
                }
                // Bullet stops short or long by a few hundredths across the face it hits, a
                // distance that grows along grazing rays; compare across the face.
                EXPECT_LT(std::abs(glm::dot(e.point - found->point, found->normal)), Slack(r))
                    << ray << " " << e.gameObject().Name();
                EXPECT_NEAR(glm::distance(found->point, origin + direction * found->distance), 0.0f, 1e-4f);
                ExpectOnTheSurface(*found, ray);
                EXPECT_EQ(found->rigidbody, e.rigidbody);
            }
            // What the vision cone reads: the kind of the nearest hit and how far it is.
            const bool first = actual.empty() == expected.empty() &&
                               (actual.empty() || (std::abs(glm::dot(actual[0].point - expected[0].point, actual[0].normal)) < Slack(r) &&
                                                   actual[0].collider->IsTrigger() ==
                                                       expected[0].collider->IsTrigger()));
            for (const RaycastHit& h : actual)
                planOnly += std::none_of(expected.begin(), expected.end(),
                                         [&](const RaycastHit& e) { return e.collider == h.collider; });
            disputed += !agreed;
            sameFirst += first;
            hits += !expected.empty();
            triggersFirst += !expected.empty() && expected.front().collider->IsTrigger();
        }
        std::printf("%d of %d rays disputed (%d hits only in the plan), %d differ in their first hit\n", disputed,
                    count, planOnly, count - sameFirst);
        EXPECT_LE(disputed, count * 3 / 100);
        EXPECT_GE(sameFirst, count - count * 3 / 100);
        // The rays must really meet both kinds of box for the comparison to mean anything.
        EXPECT_GT(hits, count / 2);
        EXPECT_GT(triggersFirst, count / 20);
    }
};

TEST_F(FlatRaycast, GivesThePhysicsEnginesHitsOnRandomRays) {
    ExpectSameAnswers(4000, 1);
}

TEST_F(FlatRaycast, FollowsStaticCollidersThatOpenMoveAppearAndShrink) {
    ExpectSameAnswers(1000, 2);  // the plans are built
    // A door opens (its collider is switched off), a crate is moved, another is resized, a new
    // wall and area appear, all without a physics step in between.
    scene.Find("north")->GetComponent<BoxCollider>()->SetEnabled(false);
    scene.Find("box1")->transform().SetPosition({0, 1.25f, 0});
    scene.Find("box3")->GetComponent<BoxCollider>()->SetSize({6, 2.5f, 0.3f});
    Box("new wall", {10, 1, 10}, {6, 2, 0.3f}, Layers::Wall);
    Box("new area", {-10, 1, -10}, {5, 2, 5}, Layers::PrivateArea, true);
    world().SyncTransforms();
    ExpectSameAnswers(2000, 3);
    Steps(1);
    ExpectSameAnswers(1000, 4);
}

TEST_F(FlatRaycast, LinesAtTheHeightOfAWallsFootOrTopAreBlockedLikeBullets) {
    // The walls stand on y = 0 and are 2 high; bots look along the floor.
    for (float y : {0.0f, 1e-3f, -1e-3f, -3e-3f, 2.0f, 2.0f - 1e-3f, 2.0f + 3e-3f, -0.1f, 2.1f}) {
        const glm::vec3 from{0, y, 0.3f}, to{25, y, 0.4f};
        const std::uint32_t walls = Layers::Mask(Layers::Wall);
        EXPECT_EQ(NameOf(world().FlatLinecast(from, to, walls)), NameOf(world().Linecast(from, to, walls)))
            << "y " << y;
    }
}

TEST_F(FlatRaycast, OtherRaysAndMasksAreRaycastAll) {
    struct Case {
        const char* what;
        glm::vec3 origin, direction;
        std::uint32_t mask;
        QueryTriggerInteraction triggers;
    };
    const Case cases[] = {
        {"sloping ray", {0, 1, 0}, {1, 0.05f, 0.3f}, kMask, QueryTriggerInteraction::Collide},
        {"walls only", {0, 1, 0}, {1, 0, 0.3f}, Layers::Mask(Layers::Wall), QueryTriggerInteraction::Collide},
        {"triggers ignored", {0, 1, 0}, {-0.4f, 0, 1}, kMask, QueryTriggerInteraction::Ignore},
        {"zero direction", {0, 1, 0}, {0, 0, 0}, kMask, QueryTriggerInteraction::Collide},
    };
    for (const Case& c : cases) {
        const auto expected = world().RaycastAll(c.origin, c.direction, 50.0f, c.mask, c.triggers);
        const auto actual = world().FlatRaycastAll(c.origin, c.direction, 50.0f, c.mask, c.triggers);
        ASSERT_EQ(actual.size(), expected.size()) << c.what;
        for (std::size_t k = 0; k < expected.size(); ++k) {
            EXPECT_EQ(actual[k].collider, expected[k].collider) << c.what;
            EXPECT_NEAR(actual[k].distance, expected[k].distance, 1e-3f) << c.what;
        }
    }
    const auto line = world().FlatLinecast({-19, 1, 0.5f}, {19, 1, 0.5f}, kMask);
    const auto expected = world().Linecast({-19, 1, 0.5f}, {19, 1, 0.5f}, kMask);
    ASSERT_EQ(line.has_value(), expected.has_value());
    if (expected) {
        EXPECT_EQ(line->collider, expected->collider);
    }
}

}  // namespace
}  // namespace PhysicsTest
