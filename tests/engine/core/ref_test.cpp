/*
 * Checks when a Ref to an object, component or transform begins to read empty. Scene.Destroy only
 * flags its target, so refs stay valid until a later Frame frees it, whereas DestroyImmediate
 * empties them at once.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"

namespace {
using Engine::GameObject;
using Engine::Ref;
using Engine::Scene;

class Marker : public Engine::Behaviour {};

TEST(Ref, ReadsEmptyOnlyAfterTheFrameOfDestruction) {
    Scene scene;
    GameObject& parent = scene.CreateObject("parent");
    GameObject& child = scene.CreateObject("child", &parent.transform());
    Ref<GameObject> rp(parent), rc(child);
    Ref<Marker> rm(child.AddComponent<Marker>());
    Ref<Engine::Transform> rt(&child.transform());
    scene.Destroy(&parent);
    EXPECT_TRUE(rc && rm && rt);
    // Destroying the parent flags its child at once, although the child's memory is still there.
    EXPECT_TRUE(child.IsDestroyed());
    scene.Frame(0.02f);
    EXPECT_FALSE(rp);
    EXPECT_FALSE(rc);
    EXPECT_FALSE(rm);
    EXPECT_FALSE(rt);
    EXPECT_EQ(rm.Get(), nullptr);
}

TEST(Ref, ComponentDestroyLeavesTheObject) {
    Scene scene;
    GameObject& o = scene.CreateObject("o");
    Ref<Marker> rm(o.AddComponent<Marker>());
    scene.Destroy(rm.Get());
    EXPECT_EQ(o.GetComponent<Marker>(), nullptr);  // destroyed components are not found
    scene.Frame(0.02f);
    EXPECT_FALSE(rm);
    EXPECT_EQ(o.Components().size(), 0u);
    EXPECT_EQ(scene.RootCount(), 1);
}

TEST(Ref, CopiesAndComparisons) {
    Scene scene;
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b");
    Ref<GameObject> ra(a), ra2 = ra, rb(b), empty;
    EXPECT_TRUE(ra == ra2);
    EXPECT_FALSE(ra == rb);
    EXPECT_TRUE(empty == nullptr);
    scene.DestroyImmediate(&a);
    // A ref whose target is gone equals one that was never set, and the copy empties along with
    // it.
    EXPECT_TRUE(ra == empty);
    EXPECT_TRUE(ra2.IsEmpty());
}

TEST(Ref, DelayedDestroyWaitsForGameTime) {
    Scene scene;
    Ref<GameObject> r(scene.CreateObject("smoke"));
    scene.Destroy(r.Get(), 0.1f);
    // Four frames make 0.08 s, short of the 0.1 s delay. The two below bring it to 0.12 s.
    scene.RunFrames(4, 0.02f);
    EXPECT_TRUE(r);
    scene.RunFrames(2, 0.02f);
    EXPECT_FALSE(r);
}

}  // namespace
