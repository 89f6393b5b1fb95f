#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/files.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene_system.h"
#include "engine/core/time.h"

namespace Engine {

/// Settings a scene is made with.
struct SceneSettings {
    float fixedDeltaTime = 0.02f;         ///< physics step, seconds
    int maxFixedStepsPerFrame = 8;        ///< steps beyond this are dropped (the game slows down)
    std::filesystem::path dataDirectory;  ///< where the game keeps its files; empty: none
};

/// The world of a run: owns every game object, the frame clock, the input state, the
/// routines and the systems (physics, tweens, canvas, rendering), and runs frames.
///
/// Frame order (`Frame`):
///  1. input poll, main-thread work posted earlier, additive loads queued earlier, then
///     systems' `OnInputPolled`
///  2. fixed steps: while the accumulator holds a step (at most `maxFixedStepsPerFrame`):
///     `FixedUpdate` on behaviours, then systems' `OnFixedStep` (physics and its callbacks)
///  3. `Update` on behaviours (`Start` first for those that have not started)
///  4. routines resumed
///  5. systems' `OnTweenUpdate`
///  6. `LateUpdate` on behaviours
///  7. systems' `OnRender`
///  8. end of frame: systems' `OnEndOfFrame`, delayed destroys that are due, then every
///     destroyed object's `OnDisable` / `OnDestroy` and release (handles read empty after).
///
/// Per-frame walks go over the behaviours present when the walk began; behaviours added
/// during a walk first run in the next frame, removed ones are skipped.
class Scene {
  public:
    explicit Scene(SceneSettings settings = {});
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// A new active object, at the top of the scene or under `parent`.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    /// Builds a fresh copy of the template at the builder's own placement.
    GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    /// Builds a fresh copy of the template and places its root at this world pose.
    GameObject& Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                            Transform* parent = nullptr);

    /// Runs `build` with `Awake` and `OnEnable` of everything it creates held back until it returns.
    void Build(const std::function<void()>& build);

    /// Destroys the object (with its children) at the end of this frame. From now on it
    /// gets no callbacks; handles to it read empty after the frame.
    void Destroy(GameObject* object);
    /// Destroys the object `delaySeconds` of game time from now.
    void Destroy(GameObject* object, float delaySeconds);
    void Destroy(Component* component);
    /// Destroys at once, for tests and tools only.
    void DestroyImmediate(GameObject* object);

    int RootCount() const { return static_cast<int>(roots_.size()); }
    GameObject& Root(int index) const { return *roots_.at(static_cast<std::size_t>(index)); }
    /// The first active object with this name, searching depth-first from the roots.
    GameObject* Find(std::string_view name) const;

    /// Builds a second scene's content into this scene at the start of the next frame.
    void LoadAdditive(std::string name, std::function<void(Scene&)> builder);
    const std::vector<std::string>& LoadedAdditiveScenes() const { return additiveLoaded_; }

    /// Runs one frame of `deltaTime` seconds of real time.
    void Frame(float deltaTime);
    /// Runs `count` frames of `deltaTime` each.
    void RunFrames(int count, float deltaTime);
    /// Runs frames of `deltaTime` until `seconds` of game time have passed.
    void RunFor(float seconds, float deltaTime);

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }
    RoutineScheduler& routines() { return *routines_; }
    /// Work from other threads (path results, asynchronous saves) runs here, after the input poll.
    MainThreadQueue& mainThread() { return mainThread_; }
    const SceneSettings& settings() const { return settings_; }
    DataDirectory dataDirectory() const { return DataDirectory(settings_.dataDirectory); }

    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        systems_.push_back({std::type_index(typeid(T)), std::move(s)});
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        for (auto& [type, s] : systems_)
            if (type == std::type_index(typeid(T)))
                return static_cast<T*>(s.get());
        return nullptr;
    }
    template <class T>
    T& GetOrAddSystem() {
        if (T* s = GetSystem<T>())
            return *s;
        return AddSystem<T>(*this);
    }

    /// The per-frame steps behaviours are called in.
    enum class Step : std::size_t { Fixed = 0, Update = 1, Late = 2 };

    /// Number of behaviours that receive per-frame callbacks (for tests and benchmarks).
    std::size_t BehaviourCount() const;
    /// Number of those whose class overrides the step's function: the ones the step calls.
    std::size_t BehaviourCount(Step step) const;
    /// Grows each time components are marked destroyed, so a system holding components can
    /// skip looking for destroyed ones when nothing was destroyed since it last looked.
    std::uint64_t DestructionCount() const { return destructions_; }
    /// Grows each time an object's layer changes, so a system mirroring layers can skip
    /// comparing them when none changed since it last looked.
    std::uint64_t LayerChangeCount() const { return layerChanges_; }
    /// Grows each time an object moves under another parent, so a system that depends on
    /// objects' ancestors can skip looking them up again when none moved since it last looked.
    std::uint64_t ParentChangeCount() const { return parentChanges_; }
    /// True while `Instantiate` or `Build` is running.
    bool IsBuilding() const { return buildDepth_ > 0; }

  private:
    friend class GameObject;
    friend class Behaviour;
    friend class Component;
    friend class Transform;

    // Lifecycle plumbing used by GameObject and Behaviour.
    void WakeComponent(Component& c);
    void EnableBehaviour(Behaviour& b);
    void DisableBehaviour(Behaviour& b);
    void RegisterBehaviour(Behaviour& b);
    void UnregisterBehaviour(Behaviour& b);

    // The per-frame steps, each walking its own list of behaviours in the order they woke:
    // only those whose class overrides the step's function are in it.
    struct StepList {
        std::vector<Behaviour*> items;  // empty places are skipped and packed at frame end
        std::size_t empty = 0;
    };
    void DropFromStep(Behaviour& b, Step step);
    template <class Call>
    void RunStep(Step step, const char* name, Call call);
    void EndBuild();
    void MarkDestroyed(GameObject& o);
    void TearDown(GameObject& o);
    void TearDown(Component& c);
    std::unique_ptr<GameObject> Detach(GameObject& o);
    void AttachTo(std::unique_ptr<GameObject> o, GameObject* parent, int index = -1);

    void RunPendingStarts();
    void FlushDestroyed();

    SceneSettings settings_;
    Time time_;
    Input input_;
    Screen screen_;
    std::unique_ptr<RoutineScheduler> routines_;
    MainThreadQueue mainThread_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> systems_;

    StepList steps_[3];
    std::size_t behaviourCount_ = 0;
    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<Ref<Component>> pendingAwake_;
    int buildDepth_ = 0;

    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::uint64_t destructions_ = 0;
    std::uint64_t layerChanges_ = 0;
    std::uint64_t parentChanges_ = 0;
    // The last stamp given to a changed transform: stamps only grow, so a transform's version
    // (the newest stamp on its parent chain) grows with every change of it or an ancestor.
    std::uint64_t transformStamp_ = 0;
    struct DelayedDestroy {
        Ref<GameObject> object;
        double time;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    struct AdditiveLoad {
        std::string name;
        std::function<void(Scene&)> builder;
    };
    std::vector<AdditiveLoad> additivePending_;
    std::vector<std::string> additiveLoaded_;
    double fixedAccumulator_ = 0.0;
    bool tearingDown_ = false;
};

}  // namespace Engine
