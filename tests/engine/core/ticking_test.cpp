// Which per-frame steps call a behaviour: decided by the functions its class overrides, and
// kept for its whole life whatever the bodies do.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene.h"

namespace {

using Engine::Behaviour;
using Engine::GameObject;
using Engine::Scene;
using Step = Engine::Scene::Step;

// Tallies that start at zero. The tests declare them before the Scene, so they are destroyed after
// the behaviours that hold a reference to them.
struct Calls {
    int fixed = 0, update = 0, late = 0;
};

// Counts into `calls`; the classes below choose which steps they override and how.
class Counting : public Behaviour {
  public:
    explicit Counting(Calls& calls) : calls_(calls) {}

  protected:
    Calls& calls_;
};

// The inherited constructor is all this class adds, so Adds can build it from a Calls& like the
// others while it stays the case that no step may call.
class NoOverrides : public Counting {
  public:
    using Counting::Counting;
};

// Each override calls its base, which is Behaviour's own default.
class CallsBase : public Counting {
  public:
    using Counting::Counting;

  protected:
    void FixedUpdate(float dt) override {
        ++calls_.fixed;
        Counting::FixedUpdate(dt);
    }
    void Update(float dt) override {
        ++calls_.update;
        Counting::Update(dt);
    }
    void LateUpdate(float dt) override {
        ++calls_.late;
        Counting::LateUpdate(dt);
    }
};

// A middle class without overrides of its own, under a leaf that calls through it.
class Mid : public Counting {
  public:
    using Counting::Counting;
};
class Leaf : public Mid {
  public:
    using Mid::Mid;

  protected:
    void Update(float dt) override {
        ++calls_.update;
        Mid::Update(dt);
    }
};

class PrivateOverrides : public Counting {
  public:
    using Counting::Counting;

  private:
    // Access is checked by the name used in the source, not at the virtual call, so a call through
    // Behaviour still reaches these private overrides. Code that named them through this class
    // would not compile.
    void FixedUpdate(float) override { ++calls_.fixed; }
    void LateUpdate(float) override { ++calls_.late; }
};

// The override sits in a base; the class added has none of its own.
class ProtectedLateBase : public Counting {
  public:
    using Counting::Counting;

  protected:
    void LateUpdate(float) override { ++calls_.late; }
};
// Declares no step itself, so the late step has to be found through ProtectedLateBase; looking
// only at the class that was added would miss it.
class InheritsLate : public ProtectedLateBase {
  public:
    using ProtectedLateBase::ProtectedLateBase;
};

struct Case {
    std::string name;
    // Takes the tallies by reference, so the behaviour counts into the test's own Calls and not
    // into a copy.
    std::function<Behaviour&(GameObject&, Calls&)> add;
    bool fixed, update, late;  // the steps that must call it
};

// Turns a class into a value that the table can hold: the type is fixed in the lambda, which
// captures nothing and passes the tallies to the component's constructor.
template <class T>
std::function<Behaviour&(GameObject&, Calls&)> Adds() {
    return [](GameObject& o, Calls& calls) -> Behaviour& { return o.AddComponent<T>(calls); };
}

std::vector<Case> Cases() {
    return {
        {"no overrides", Adds<NoOverrides>(), false, false, false},
        {"overrides call their base", Adds<CallsBase>(), true, true, true},
        {"leaf calls a middle class without an override", Adds<Leaf>(), false, true, false},
        {"private overrides", Adds<PrivateOverrides>(), true, false, true},
        {"override inherited from a base", Adds<InheritsLate>(), false, false, true},
    };
}

// Used both as the fixed step and as the frame time, so one frame holds one fixed step and kFrames
// is the expected count for all three steps.
constexpr float kStep = 0.02f;
constexpr int kFrames = 20;

Engine::SceneSettings OneFixedStepAFrame() {
    Engine::SceneSettings settings;
    settings.fixedDeltaTime = kStep;
    return settings;
}

TEST(Ticking, EachStepCallsExactlyTheClassesThatOverrideIt) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        Calls calls;
        // A new scene for each case keeps the earlier behaviours out of the counts.
        Scene scene(OneFixedStepAFrame());
        c.add(scene.CreateObject("o"), calls);
        EXPECT_EQ(scene.BehaviourCount(), 1u);
        // Asked before any frame has run: adding the component must already have placed it in its
        // steps.
        EXPECT_EQ(scene.BehaviourCount(Step::Fixed), c.fixed ? 1u : 0u);
        EXPECT_EQ(scene.BehaviourCount(Step::Update), c.update ? 1u : 0u);
        EXPECT_EQ(scene.BehaviourCount(Step::Late), c.late ? 1u : 0u);
        scene.RunFrames(kFrames, kStep);
        EXPECT_EQ(calls.fixed, c.fixed ? kFrames : 0);
        EXPECT_EQ(calls.update, c.update ? kFrames : 0);
        EXPECT_EQ(calls.late, c.late ? kFrames : 0);
    }
}

TEST(Ticking, DisablingOrDeactivatingPausesCallsWithoutLosingThem) {
    Calls calls;
    Scene scene(OneFixedStepAFrame());
    GameObject& o = scene.CreateObject("o");
    auto& leaf = o.AddComponent<Leaf>(calls);
    scene.RunFrames(3, kStep);
    leaf.SetEnabled(false);
    scene.RunFrames(3, kStep);
    leaf.SetEnabled(true);
    scene.RunFrames(3, kStep);
    o.SetActive(false);
    scene.RunFrames(3, kStep);
    o.SetActive(true);
    scene.RunFrames(3, kStep);
    // Three of the five runs of 3 frames find the leaf both enabled and active: 3 + 0 + 3 + 0 + 3
    // = 9.
    EXPECT_EQ(calls.update, 9);
    EXPECT_EQ(scene.BehaviourCount(Step::Update), 1u);
}

TEST(Ticking, DestroyedBehavioursLeaveOnlyTheirOwnSteps) {
    Calls gone, stays;
    Scene scene(OneFixedStepAFrame());
    GameObject& a = scene.CreateObject("a");
    a.AddComponent<CallsBase>(gone);
    scene.CreateObject("b").AddComponent<PrivateOverrides>(stays);
    scene.Frame(kStep);
    // The counts are read after one more frame, not straight after this call.
    scene.Destroy(&a);
    scene.Frame(kStep);
    EXPECT_EQ(scene.BehaviourCount(), 1u);
    EXPECT_EQ(scene.BehaviourCount(Step::Fixed), 1u);
    EXPECT_EQ(scene.BehaviourCount(Step::Update), 0u);
    EXPECT_EQ(scene.BehaviourCount(Step::Late), 1u);
    scene.RunFrames(3, kStep);
    // Only the frame before Destroy reached it, while the other object was called in all 1 + 1 + 3
    // = 5 frames.
    EXPECT_EQ(gone.update, 1);
    EXPECT_EQ(stays.fixed, 5);
    EXPECT_EQ(stays.late, 5);
}

}  // namespace
