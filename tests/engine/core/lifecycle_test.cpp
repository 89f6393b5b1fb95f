#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace {

using Engine::Behaviour;
using Engine::GameObject;
using Engine::Scene;

// Records every hook it receives into a shared journal.
class Recorder : public Behaviour {
  public:
    Recorder(std::vector<std::string>& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
    int updates = 0;
    int fixedUpdates = 0;

  protected:
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void FixedUpdate(float) override { ++fixedUpdates; }
    void Update(float) override {
        ++updates;
        Log("Update");
    }
    void LateUpdate(float) override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }

  private:
    void Log(const char* what) { journal_.push_back(tag_ + ":" + what); }
    std::vector<std::string>& journal_;
    std::string tag_;
};

TEST(Lifecycle, HooksRunInFrameOrder) {
    std::vector<std::string> j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    GameObject& o = scene.CreateObject("o");
    o.AddComponent<Recorder>(j, "a");
    EXPECT_EQ(j, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    scene.Frame(0.02f);
    EXPECT_EQ(j, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
}

TEST(Lifecycle, InstantiateHoldsAwakeUntilTheBuilderReturns) {
    std::vector<std::string> j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    Engine::Prefab prefab("thing", [&](GameObject& root) {
        root.AddComponent<Recorder>(j, "root");
        j.push_back("built root");
        GameObject& child = scene.CreateObject("child", &root.transform());
        child.AddComponent<Recorder>(j, "child");
        j.push_back("built child");
    });
    GameObject& made = scene.Instantiate(prefab, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(j, (std::vector<std::string>{"built root", "built child", "root:Awake", "root:OnEnable",
                                           "child:Awake", "child:OnEnable"}));
    EXPECT_EQ(made.Name(), "thing");
    EXPECT_FLOAT_EQ(made.transform().Position().y, 2.0f);
}

TEST(Lifecycle, InactiveObjectWakesAtFirstActivation) {
    std::vector<std::string> j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    GameObject& o = scene.CreateObject("o");
    o.SetActive(false);
    auto& r = o.AddComponent<Recorder>(j, "a");
    scene.Frame(0.02f);
    EXPECT_TRUE(j.empty());
    o.SetActive(true);
    EXPECT_EQ(j, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    scene.Frame(0.02f);
    EXPECT_EQ(r.updates, 1);
}

TEST(Lifecycle, DeactivatingAParentDisablesChildrenAndStopsUpdates) {
    std::vector<std::string> j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    GameObject& parent = scene.CreateObject("p");
    GameObject& child = scene.CreateObject("c", &parent.transform());
    auto& r = child.AddComponent<Recorder>(j, "c");
    scene.Frame(0.02f);
    j.clear();
    parent.SetActive(false);
    EXPECT_EQ(j, (std::vector<std::string>{"c:OnDisable"}));
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    scene.Frame(0.02f);
    EXPECT_EQ(r.updates, 1);
    parent.SetActive(true);
    scene.Frame(0.02f);
    EXPECT_EQ(r.updates, 2);
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    std::vector<std::string> j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    GameObject& o = scene.CreateObject("o");
    auto& r = o.AddComponent<Recorder>(j, "a");
    Engine::Ref<GameObject> ref(&o);
    Engine::Ref<Recorder> rr(&r);
    scene.Frame(0.02f);
    j.clear();
    scene.Destroy(&o);
    EXPECT_TRUE(o.IsDestroyed());
    EXPECT_TRUE(ref);  // memory lives until the end of the frame
    EXPECT_TRUE(j.empty());
    scene.Frame(0.02f);
    // No more updates once flagged; teardown hooks at the frame's end.
    EXPECT_EQ(j, (std::vector<std::string>{"a:OnDisable", "a:OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(rr);
    EXPECT_EQ(scene.RootCount(), 0);
}

TEST(Lifecycle, FixedStepsFollowTheAccumulator) {
    std::vector<std::string> j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    auto& r = scene.CreateObject("o").AddComponent<Recorder>(j, "a");
    scene.Frame(0.05f);  // 2 steps, 0.01 left
    EXPECT_EQ(r.fixedUpdates, 2);
    scene.Frame(0.01f);  // 0.02 -> 1 step
    EXPECT_EQ(r.fixedUpdates, 3);
    scene.Frame(0.3f);  // capped by the maximum frame time and the step limit
    EXPECT_LE(r.fixedUpdates, 3 + 8);
}

}  // namespace

namespace {

struct CountingSystem : Engine::SceneSystem {
    explicit CountingSystem(Engine::Scene&) {}
    int ticks = 0;
    void OnTweenUpdate(Engine::Scene&, float) override { ++ticks; }
};

// Adds many systems from inside its own callback, forcing the system list to grow mid-walk.
struct GrowingSystem : Engine::SceneSystem {
    explicit GrowingSystem(Engine::Scene&) {}
    void OnTweenUpdate(Engine::Scene& scene, float) override {
        if (!scene.GetSystem<CountingSystem>())
            scene.GetOrAddSystem<CountingSystem>();
    }
};

TEST(Lifecycle, ASystemAddedDuringAWalkJoinsItSafely) {
    Engine::Scene scene;
    scene.AddSystem<GrowingSystem>(scene);
    scene.Frame(0.02f);
    ASSERT_NE(scene.GetSystem<CountingSystem>(), nullptr);
    EXPECT_EQ(scene.GetSystem<CountingSystem>()->ticks, 1);
    scene.Frame(0.02f);
    EXPECT_EQ(scene.GetSystem<CountingSystem>()->ticks, 2);
}

}  // namespace

namespace {

TEST(MainThreadQueue, AFailingItemDoesNotDropTheOthers) {
    Engine::Scene scene;
    std::vector<int> ran;
    scene.mainThread().Post([&] { ran.push_back(1); });
    scene.mainThread().Post([] { throw std::runtime_error("bad result"); });
    scene.mainThread().Post([&] { ran.push_back(3); });
    Engine::LogCapture log;
    scene.Frame(0.02f);
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "bad result"));
}

}  // namespace
