/*
 * Exercises the life of pooled objects through a scene and a prefab: Spawn takes an object from
 * the pool named after the prefab, Despawn hands it back, and a later Spawn reuses it. Pools live
 * in the scene under a common root object, so each test gets its own set from the fixture's fresh
 * scene. The tests compare addresses to prove reuse and watch the pool's counts, parents and
 * active flags for the bookkeeping. Timed returns need the scene to be run, whereas direct ones
 * take effect at once.
 */
#include <gtest/gtest.h>

#include "common/pooling/object_pool.h"
#include "common/pooling/poolable_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace {

using Common::Pooling::ObjectPool;
using Common::Pooling::PoolableObject;

constexpr float kDt = 0.02f;

// Counts its own activations, so a test can tell whether an object was switched on, even if it was
// switched off again afterwards.
class Coin : public PoolableObject {
  public:
    int enables = 0;

  protected:
    void OnEnable() override { ++enables; }
};

// A second poolable class, used to fill another pool and to ask a Coin prefab for the wrong type.
class Gem : public PoolableObject {};

class PoolFixture : public ::testing::Test {
  protected:
    Engine::Scene scene;
    // The prefab's name decides the pool's name, \"Coin pool\", which the lookups by string rely
    // on.
    Engine::Prefab coin{"Coin", [](Engine::GameObject& root) { root.AddComponent<Coin>(); }};
};

TEST_F(PoolFixture, DespawnedObjectIsReusedAtTheNewPosition) {
    Coin& a = PoolableObject::Spawn<Coin>(scene, coin, {1, 0, 0});
    Coin& b = PoolableObject::Spawn<Coin>(scene, coin, {2, 0, 0});
    EXPECT_NE(&a, &b);
    a.Despawn();
    EXPECT_FALSE(a.gameObject().ActiveSelf());
    Coin& c = PoolableObject::Spawn<Coin>(scene, coin, {5, 6, 7});
    EXPECT_EQ(&c, &a);
    EXPECT_TRUE(c.gameObject().ActiveSelf());
    EXPECT_EQ(c.transform().Position(), glm::vec3(5, 6, 7));
    // One activation for each time the object was handed out: the first spawn and the reuse.
    EXPECT_EQ(c.enables, 2);

    // Lookup by name returns a pointer because such a pool may not exist; lookup by prefab returns
    // a reference.
    ObjectPool* pool = ObjectPool::Pool(scene, "Coin pool");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->InUseCount(), 2);
    // Size counts the free objects, not those in use. The only free one was taken again by the
    // third spawn, which leaves 0 here and 2 in use.
    EXPECT_EQ(pool->Size(), 0);
    EXPECT_EQ(pool->transform().ChildCount(), 2);  // two objects exist in all
    EXPECT_EQ(c.GetObjectPool(), pool);
}

// The order of return, a, c, b, differs from the order of creation, so the expected b, c, a can
// only come from a stack of returned objects.
TEST_F(PoolFixture, FreeObjectsAreReusedLastInFirstOut) {
    Coin& a = PoolableObject::Spawn<Coin>(scene, coin);
    Coin& b = PoolableObject::Spawn<Coin>(scene, coin);
    Coin& c = PoolableObject::Spawn<Coin>(scene, coin);
    a.Despawn();
    c.Despawn();
    b.Despawn();
    EXPECT_EQ(&PoolableObject::Spawn<Coin>(scene, coin), &b);
    EXPECT_EQ(&PoolableObject::Spawn<Coin>(scene, coin), &c);
    EXPECT_EQ(&PoolableObject::Spawn<Coin>(scene, coin), &a);
}

TEST_F(PoolFixture, PoolsSitUnderTheSharedRootAndParentsAreHonoured) {
    auto& holder = scene.CreateObject("holder");
    // The given position is a world position. The holder was never moved, so this checks that
    // parenting does not disturb it.
    Coin& a = PoolableObject::Spawn<Coin>(scene, coin, {1, 2, 3}, &holder.transform());
    EXPECT_EQ(a.transform().Parent(), &holder.transform());
    EXPECT_EQ(a.transform().Position(), glm::vec3(1, 2, 3));
    ObjectPool& pool = ObjectPool::Pool(scene, coin);
    ASSERT_NE(pool.transform().Parent(), nullptr);
    EXPECT_EQ(pool.transform().Parent()->gameObject().Name(), "RUNTIME_OBJECTS");
    EXPECT_EQ(pool.gameObject().Name(), "Coin pool");
    // Returning an object moves it from its caller's parent back under the pool.
    a.Despawn();
    EXPECT_EQ(a.transform().Parent(), &pool.transform());
}

TEST_F(PoolFixture, CapacityPreCreatesInactiveObjectsAndWarnsAbove30) {
    ObjectPool& pool = ObjectPool::Pool(scene, coin);
    {
        // The capture is scoped to this block so that it is gone before the second one below
        // starts to record.
        Engine::LogCapture log;
        pool.SetCapacity(5);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);
    }
    EXPECT_EQ(pool.Size(), 5);
    // Raising the capacity fills the pool at once: five free objects exist before anything was
    // spawned.
    EXPECT_EQ(pool.Capacity(), 5);
    ASSERT_EQ(pool.transform().ChildCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(pool.transform().GetChild(i).gameObject().ActiveSelf());

    pool.SetCapacity(2);  // lowering removes nothing
    EXPECT_EQ(pool.Size(), 5);
    Engine::LogCapture log;
    // 31 is the first value above the limit. The warning does not stop the call, and the pool
    // grows from 5 to 31 free objects.
    pool.SetCapacity(31);
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Warning, "setting pool capacity higher than 30 is not recommended"));
    EXPECT_EQ(pool.Size(), 31);
}

// A delayed return left pending would later pull the object away from whoever got it next. The
// test therefore spawns the same object again before the old delay of 2 s runs out.
TEST_F(PoolFixture, ExplicitDespawnCancelsTheDelayedOne) {
    Coin& a = PoolableObject::Spawn<Coin>(scene, coin);
    a.Despawn(2.0f);
    EXPECT_TRUE(a.HasPendingDespawn());
    a.Despawn();
    EXPECT_FALSE(a.gameObject().ActiveSelf());
    Coin& again = PoolableObject::Spawn<Coin>(scene, coin);
    ASSERT_EQ(&again, &a);
    // Three seconds take the scene well past the moment when the cancelled timer would have fired.
    scene.RunFor(3.0f, kDt);
    EXPECT_TRUE(a.gameObject().ActiveSelf());  // the cancelled timer did not return it
    EXPECT_EQ(ObjectPool::Pool(scene, coin).InUseCount(), 1);
}

// The two runs bracket the delay of 1 s: after 0.9 s the object is still active, after 1.1 s it
// has been returned.
TEST_F(PoolFixture, DelayedDespawnReturnsAfterTheDelay) {
    Coin& a = PoolableObject::Spawn<Coin>(scene, coin);
    a.Despawn(1.0f);
    scene.RunFor(0.9f, kDt);
    EXPECT_TRUE(a.gameObject().ActiveSelf());
    scene.RunFor(0.2f, kDt);
    EXPECT_FALSE(a.gameObject().ActiveSelf());
    EXPECT_EQ(ObjectPool::Pool(scene, coin).Size(), 1);
}

// If a second return added the object to the free list again, two later spawns would hand the same
// object to two users.
TEST_F(PoolFixture, DespawningTwiceListsTheObjectOnce) {
    Coin& a = PoolableObject::Spawn<Coin>(scene, coin);
    a.Despawn();
    a.Despawn();
    ObjectPool& pool = ObjectPool::Pool(scene, coin);
    EXPECT_EQ(pool.Size(), 1);
    Coin& x = PoolableObject::Spawn<Coin>(scene, coin);
    Coin& y = PoolableObject::Spawn<Coin>(scene, coin);
    EXPECT_NE(&x, &y);
}

// Lookup by name never makes a pool, but it does make the root that pools sit under.
TEST_F(PoolFixture, PoolByNameBeforeAnyPoolCreatesTheRootAndReturnsNone) {
    EXPECT_EQ(ObjectPool::Pool(scene, "Coin pool"), nullptr);
    EXPECT_NE(scene.Find("RUNTIME_OBJECTS"), nullptr);
}

TEST_F(PoolFixture, ObjectFromNoPoolIsReportedAndPooledUnderItsOwnName) {
    auto& loose = scene.CreateObject("Loose");
    // Added straight to a scene object, so no pool has been assigned to this component.
    Coin& c = loose.AddComponent<Coin>();
    Engine::LogCapture log;
    c.Despawn();
    // The error names the component's class, while the pool made for the object takes the name of
    // the object, \"Loose\".
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "Coin pool doesn't work properly"));
    ObjectPool* pool = ObjectPool::Pool(scene, "Loose pool");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->Size(), 1);
    EXPECT_FALSE(loose.ActiveSelf());
    // The pool has no template: it hands out what was returned, then fails loudly.
    EXPECT_EQ(&pool->GetObject({}, glm::quat(1, 0, 0, 0)), &c);
    // The one returned object is taken again by now, and without a template nothing can be made in
    // its place.
    EXPECT_THROW(pool->GetObject({}, glm::quat(1, 0, 0, 0)), std::logic_error);
}

// Two prefabs give two pools, which shows that the call reaches beyond a single pool.
TEST_F(PoolFixture, DisableAllPoolsReturnsEveryObjectInUse) {
    Engine::Prefab gem{"Gem", [](Engine::GameObject& root) { root.AddComponent<Gem>(); }};
    Coin& a = PoolableObject::Spawn<Coin>(scene, coin);
    Coin& b = PoolableObject::Spawn<Coin>(scene, coin);
    Gem& g = PoolableObject::Spawn<Gem>(scene, gem);
    ObjectPool::DisableAllPools(scene);
    EXPECT_FALSE(a.gameObject().ActiveSelf());
    EXPECT_FALSE(b.gameObject().ActiveSelf());
    EXPECT_FALSE(g.gameObject().ActiveSelf());
    EXPECT_EQ(ObjectPool::Pool(scene, coin).Size(), 2);
    EXPECT_EQ(ObjectPool::Pool(scene, gem).Size(), 1);
}

TEST_F(PoolFixture, DestroyAllPoolsStartsANewRootAndOldPoolsRefuseUse) {
    PoolableObject::Spawn<Coin>(scene, coin);
    ObjectPool* old = ObjectPool::Pool(scene, "Coin pool");
    ObjectPool::DestroyAllPools(scene);
    // No frame has run since the destruction, and the old pool can still be queried through the
    // kept pointer.
    EXPECT_TRUE(old->IsDestroyed());
    EXPECT_THROW(old->GetObject({}, glm::quat(1, 0, 0, 0)), std::logic_error);
    EXPECT_EQ(ObjectPool::Pool(scene, "Coin pool"), nullptr);
    Coin& fresh = PoolableObject::Spawn<Coin>(scene, coin);
    EXPECT_NE(fresh.GetObjectPool(), old);
    // Both the destroyed root and its replacement are counted, as no frame has passed since. New
    // pools must go under the new root and not under the old one, though both carry the same name.
    int roots = 0;
    for (int i = 0; i < scene.RootCount(); ++i)
        roots += scene.Root(i).Name() == "RUNTIME_OBJECTS";
    EXPECT_EQ(roots, 2);
}

TEST_F(PoolFixture, SpawnAsTheWrongClassAndTemplatesWithoutPoolableFailLoudly) {
    // The prefab makes a Coin, so asking for a Gem fails with an exception instead of giving back
    // a reference of the wrong type.
    EXPECT_THROW(PoolableObject::Spawn<Gem>(scene, coin), std::logic_error);
    Engine::Prefab bare{"Bare", [](Engine::GameObject&) {}};
    // This template adds no component, so there is nothing poolable to hand out.
    EXPECT_THROW(PoolableObject::Spawn<Coin>(scene, bare), std::logic_error);
}

TEST_F(PoolFixture, SpawnAsTheWrongClassHandsNothingOut) {
    ObjectPool& pool = ObjectPool::Pool(scene, coin);
    // An empty pool: the object made to find out is kept free, not in use.
    EXPECT_THROW(PoolableObject::Spawn<Gem>(scene, coin, {1, 2, 3}), std::logic_error);
    EXPECT_EQ(pool.InUseCount(), 0);
    ASSERT_EQ(pool.Size(), 1);
    // NextFree looks at the next object without taking it, so the counts checked above stay valid.
    const PoolableObject* made = pool.NextFree();
    EXPECT_FALSE(made->gameObject().ActiveSelf());
    EXPECT_EQ(made->transform().Parent(), &pool.transform());

    // A free object is refused before it is taken: not enabled, still first in line.
    Coin& a = PoolableObject::Spawn<Coin>(scene, coin);
    // The object made during the refused spawn is not lost: the next valid spawn receives it.
    EXPECT_EQ(&a, made);
    Coin& b = PoolableObject::Spawn<Coin>(scene, coin);
    b.Despawn();
    // Remembered before the refused spawn, since a brief activation would leave the active flag
    // unchanged but raise this count.
    const int enables = b.enables;
    EXPECT_THROW(PoolableObject::Spawn<Gem>(scene, coin), std::logic_error);
    EXPECT_EQ(pool.InUseCount(), 1);
    EXPECT_EQ(pool.Size(), 1);
    EXPECT_FALSE(b.gameObject().ActiveSelf());
    EXPECT_EQ(b.enables, enables);
    EXPECT_EQ(&PoolableObject::Spawn<Coin>(scene, coin), &b);
    // a and b are both in use again, so the refused call has left no trace in the counts.
    EXPECT_EQ(pool.InUseCount(), 2);
}

}  // namespace
