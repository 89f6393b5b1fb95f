/*
 * Drives the life of game objects from creation to release, and the frame in between. Components
 * held back during a build wake when the outermost build ends, are enabled, and get Start from a
 * queue that Frame drains before it walks the step lists. Destruction has two stages: objects are
 * marked and queued at once, then torn down and released by FlushDestroyed at the end of the
 * frame. Callbacks may re-enter the scene at many points, so state flags are set before a hook is
 * called and queues are swapped into locals before they are walked.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "engine/core/log.h"

namespace Engine {
namespace {

// Call only from inside a catch block: the bare throw raises the current exception again to find
// its type, and with none active it would end the program.
void ReportCallbackError(const char* where) {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::ErrorF("exception in {}: {}", where, e.what());
    } catch (...) {
        Log::ErrorF("unknown exception in {}", where);
    }
}

}  // namespace

Scene::Scene(SceneSettings settings) : settings_(std::move(settings)) {
    time_.fixedDeltaTime = settings_.fixedDeltaTime;
    // The scheduler keeps a reference to time_, so it reads the same clock that Frame advances.
    routines_ = std::make_unique<RoutineScheduler>(time_);
}

Scene::~Scene() {
    tearingDown_ = true;
    // Walked by index because a hook may add a system, which can reallocate the vector and would
    // invalidate iterators.
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i].second->OnSceneTeardown(*this);
    // Looks at the list afresh each time round, so a root object created by a destroy hook is torn
    // down as well.
    while (!roots_.empty()) {
        GameObject& last = *roots_.back();
        MarkDestroyed(last);
        TearDown(last);
        // Usually still the last root; searching from the front would make teardown quadratic.
        auto it = std::find_if(roots_.rbegin(), roots_.rend(), [&](auto& p) { return p.get() == &last; });
        // A reverse iterator's base() is one place past its element, hence the step on. With three
        // roots and a match on the last, it.base() is end() and next(it).base() points to index 2.
        if (it != roots_.rend())
            roots_.erase(std::next(it).base());
    }
    // Objects have to go first, since their teardown calls routines_->StopAll. Systems follow,
    // newest first, so one added later is gone before those it may build on.
    routines_.reset();
    while (!systems_.empty())
        systems_.pop_back();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    GameObject* parentObject = parent ? &parent->gameObject() : nullptr;
    if (parentObject && parentObject->IsDestroyed())
        throw std::logic_error("cannot create '" + ref.Name() + "' under a destroyed object");
    AttachTo(std::move(object), parentObject);
    // Worked out only after AttachTo has set the parent, because the result depends on the
    // parent's state.
    ref.activeInHierarchy_ = ref.activeSelf_ && ref.ParentActive();
    return ref;
}

// Builds may nest: buildDepth_ counts them and only the outermost one wakes components. EndBuild
// runs on the throwing path too, otherwise the depth would stay above zero and nothing would wake
// again.
void Scene::Build(const std::function<void()>& build) {
    ++buildDepth_;
    try {
        build();
    } catch (...) {
        EndBuild();
        throw;
    }
    EndBuild();
}

// When called inside another build, the returned object has not woken yet; its hooks wait for the
// outer build to end.
GameObject& Scene::Instantiate(const Prefab& prefab, Transform* parent) {
    if (prefab.IsEmpty())
        throw std::invalid_argument("cannot instantiate an empty template");
    GameObject* root = nullptr;
    Build([&] {
        root = &CreateObject(prefab.Name(), parent);
        prefab.Build(*root);
    });
    return *root;
}

GameObject& Scene::Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                               Transform* parent) {
    if (prefab.IsEmpty())
        throw std::invalid_argument("cannot instantiate an empty template");
    GameObject* root = nullptr;
    Build([&] {
        root = &CreateObject(prefab.Name(), parent);
        prefab.Build(*root);
        // Set before the build ends, so Awake and OnEnable already see the final pose.
        root->transform().SetPositionAndRotation(position, rotation);
    });
    return *root;
}

void Scene::EndBuild() {
    if (--buildDepth_ > 0)
        return;
    // Awake may queue further components, so this repeats until a pass leaves the queue empty. A
    // build nested in an Awake drains only the new queue, as the current batch is held locally.
    while (!pendingAwake_.empty()) {
        std::vector<Ref<Component>> pending;
        pending.swap(pendingAwake_);
        for (auto& ref : pending) {
            // Read only when its turn comes, since an earlier Awake in the batch may have
            // destroyed or woken it.
            Component* c = ref.Get();
            if (!c || c->awoken_ || c->destroyed_)
                continue;
            if (!c->gameObject().ActiveInHierarchy())
                continue;  // wakes at its first activation
            WakeComponent(*c);
        }
    }
}

void Scene::WakeComponent(Component& c) {
    if (c.awoken_ || c.destroyed_)
        return;
    // Set before Awake, so a call that comes back here from inside Awake returns at once.
    c.awoken_ = true;
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (b)
        RegisterBehaviour(*b);
    c.Awake();
    // Everything is checked again because Awake itself may have disabled, destroyed or deactivated
    // the behaviour.
    if (b && b->enabled_ && !b->destroyed_ && b->gameObject().ActiveInHierarchy())
        EnableBehaviour(*b);
}

void Scene::EnableBehaviour(Behaviour& b) {
    if (b.enableHookRun_ || b.destroyed_)
        return;
    b.enableHookRun_ = true;
    // pendingStart_ keeps the queue free of duplicates: disabling and enabling again before Start
    // leaves a single entry.
    if (!b.started_ && !b.pendingStart_) {
        b.pendingStart_ = true;
        pendingStart_.push_back(Ref<Behaviour>(&b));
    }
    b.OnEnable();
    b.RefreshUpdatable();
}

void Scene::DisableBehaviour(Behaviour& b) {
    if (!b.enableHookRun_) {
        b.RefreshUpdatable();
        return;
    }
    // Cleared before OnDisable runs, so a nested disable does not call the hook twice, and one
    // that throws is not called again by teardown.
    b.enableHookRun_ = false;
    b.RefreshUpdatable();
    b.OnDisable();
}

void Scene::RegisterBehaviour(Behaviour& b) {
    for (std::size_t s = 0; s < std::size(steps_); ++s) {
        // Bit s of steps_ selects list s. A value of 5 (binary 101) enters the Fixed and Late
        // lists and skips Update.
        if (!(b.steps_ & (1u << s)))
            continue;
        b.slots_[s] = steps_[s].items.size();
        steps_[s].items.push_back(&b);
    }
    b.registered_ = true;
    ++behaviourCount_;
}

void Scene::UnregisterBehaviour(Behaviour& b) {
    if (!b.registered_)
        return;
    for (std::size_t s = 0; s < std::size(steps_); ++s)
        DropFromStep(b, static_cast<Step>(s));
    b.registered_ = false;
    --behaviourCount_;
}

// Empties the place instead of erasing it, because RunStep may be walking this list by index and
// the other slots must stay correct. The slot then becomes the largest size_t, which fails the
// range check, so a second call does not count the place twice.
void Scene::DropFromStep(Behaviour& b, Step step) {
    const auto s = static_cast<std::size_t>(step);
    StepList& list = steps_[s];
    if (b.slots_[s] < list.items.size() && list.items[b.slots_[s]] == &b) {
        list.items[b.slots_[s]] = nullptr;
        ++list.empty;
    }
    b.slots_[s] = static_cast<std::size_t>(-1);
}

// Walks the behaviours in the step's list when the walk began; one that throws is reported
// and the walk goes on with the next.
template <class Call>
void Scene::RunStep(Step step, const char* name, Call call) {
    StepList& list = steps_[static_cast<std::size_t>(step)];
    // The length is fixed here, so behaviours appended during the walk wait for the next one.
    // Places are emptied during a walk but packed only at the end of Frame, which keeps the
    // indexes below n valid.
    const std::size_t n = list.items.size();
    for (std::size_t i = 0; i < n;) {
        try {
            for (; i < n; ++i) {
                Behaviour* b = list.items[i];
                if (b && b->updatable_)
                    call(*b);
            }
        } catch (...) {
            ReportCallbackError(name);
            // The throw skipped the inner loop's increment, so i still names the behaviour that
            // threw. If place 3 throws, the walk resumes at 4.
            ++i;
        }
    }
}

std::size_t Scene::BehaviourCount() const {
    return behaviourCount_;
}

std::size_t Scene::BehaviourCount(Step step) const {
    const StepList& list = steps_[static_cast<std::size_t>(step)];
    // Disabled behaviours keep their places and are counted; only emptied places are taken off, so
    // 10 places with 3 empty give 7.
    return list.items.size() - list.empty;
}

void Scene::RunPendingStarts() {
    // A Start may create or enable others; they land in the fresh queue and are started before
    // this returns.
    while (!pendingStart_.empty()) {
        std::vector<Ref<Behaviour>> pending;
        pending.swap(pendingStart_);
        for (auto& ref : pending) {
            Behaviour* b = ref.Get();
            if (!b)
                continue;
            // Cleared before the checks below, so a behaviour passed over for being inactive can
            // be queued again by EnableBehaviour.
            b->pendingStart_ = false;
            if (b->started_ || b->destroyed_)
                continue;
            if (!b->enabled_ || !b->gameObject().ActiveInHierarchy())
                continue;  // queued again on enable
            // Set before the call, so a Start that throws is logged and not tried again.
            b->started_ = true;
            try {
                b->Start();
            } catch (...) {
                ReportCallbackError("Start");
            }
            b->RefreshUpdatable();
        }
    }
}

void Scene::Destroy(GameObject* object) {
    if (!object || object->destroyed_)
        return;
    // Marking covers the children too, but only this object is queued: tearing it down and
    // detaching it takes the whole subtree along.
    MarkDestroyed(*object);
    destroyQueue_.push_back(Ref<GameObject>(object));
}

void Scene::Destroy(GameObject* object, float delaySeconds) {
    if (!object || object->destroyed_)
        return;
    if (delaySeconds <= 0.0f) {
        Destroy(object);
        return;
    }
    // Stored as a moment in scaled game time: at 10.0 with a delay of 2.5 it falls due at 12.5.
    // The object is not marked until then and goes on running.
    delayedDestroys_.push_back({Ref<GameObject>(object), time_.time + static_cast<double>(delaySeconds)});
}

void Scene::Destroy(Component* component) {
    if (!component || component->destroyed_)
        return;
    component->destroyed_ = true;
    ++destructions_;
    if (auto* b = dynamic_cast<Behaviour*>(component))
        b->RefreshUpdatable();
    componentDestroyQueue_.push_back(Ref<Component>(component));
}

void Scene::DestroyImmediate(GameObject* object) {
    if (!object)
        return;
    if (!object->destroyed_)
        MarkDestroyed(*object);
    // Also reached for an object already marked and queued; the per-component flag keeps its
    // destroy hooks from running twice. The subtree is released when gone leaves scope.
    TearDown(*object);
    std::unique_ptr<GameObject> gone = Detach(*object);
}

void Scene::MarkDestroyed(GameObject& o) {
    o.destroyed_ = true;
    // Counted once per object visited, so marking a parent with two children adds 3.
    ++destructions_;
    for (auto& c : o.components_) {
        c->destroyed_ = true;
        if (auto* b = dynamic_cast<Behaviour*>(c.get()))
            b->RefreshUpdatable();
    }
    for (auto& child : o.children_)
        MarkDestroyed(*child);
}

void Scene::TearDown(Component& c) {
    // One component can be reached through its own queue entry and through its object; this flag
    // lets the hooks run once.
    if (c.destroyHooksRun_)
        return;
    c.destroyHooksRun_ = true;
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (b) {
        if (b->enableHookRun_) {
            try {
                DisableBehaviour(*b);
            } catch (...) {
                ReportCallbackError("OnDisable");
            }
        }
        routines_->StopAll(b);
        UnregisterBehaviour(*b);
    }
    // OnDestroy pairs with Awake: a component that never woke gets neither.
    if (c.awoken_) {
        try {
            c.OnDestroy();
        } catch (...) {
            ReportCallbackError("OnDestroy");
        }
    }
    if (b)
        routines_->StopAll(b);  // OnDestroy may have started one
}

void Scene::TearDown(GameObject& o) {
    // Disable this object's behaviours, tear the children down, then destroy the components.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(o.components_[i].get());
        if (b && b->enableHookRun_) {
            try {
                DisableBehaviour(*b);
            } catch (...) {
                ReportCallbackError("OnDisable");
            }
        }
    }
    // Goes from last to first, and checks the index again because a hook may have shortened the
    // list meanwhile.
    for (std::size_t i = o.children_.size(); i-- > 0;) {
        if (i < o.children_.size())
            TearDown(*o.children_[i]);
    }
    // The behaviours disabled above have enableHookRun_ cleared, so OnDisable is not repeated
    // here.
    for (std::size_t i = 0; i < o.components_.size(); ++i)
        TearDown(*o.components_[i]);
}

// Hands ownership to the caller: the object and its subtree live until the returned pointer is
// dropped.
std::unique_ptr<GameObject> Scene::Detach(GameObject& o) {
    auto& list = o.parent_ ? o.parent_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &o; });
    if (it == list.end())
        throw std::logic_error("object '" + o.Name() + "' is not in its parent's list");
    std::unique_ptr<GameObject> out = std::move(*it);
    list.erase(it);
    o.parent_ = nullptr;
    return out;
}

void Scene::AttachTo(std::unique_ptr<GameObject> o, GameObject* parent, int index) {
    o->parent_ = parent;
    auto& list = parent ? parent->children_ : roots_;
    // A negative index, the default, or one past the end appends; an index equal to the size
    // inserts at the end, with the same result.
    if (index < 0 || index > static_cast<int>(list.size()))
        list.push_back(std::move(o));
    else
        list.insert(list.begin() + index, std::move(o));
}

void Scene::FlushDestroyed() {
    // Destroy hooks may destroy more, so both queues are drained until a full pass adds nothing.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(componentDestroyQueue_);
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c)
                continue;
            TearDown(*c);
            auto& list = c->gameObject().components_;
            auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
            if (it != list.end())
                list.erase(it);
        }
        std::vector<Ref<GameObject>> objects;
        objects.swap(destroyQueue_);
        for (auto& ref : objects) {
            GameObject* o = ref.Get();
            if (!o)
                continue;
            TearDown(*o);
            // Read again because a hook may have released the object already, leaving nothing to
            // detach.
            if (GameObject* again = ref.Get())
                std::unique_ptr<GameObject> gone = Detach(*again);
        }
    }
}

GameObject* Scene::Find(std::string_view name) const {
    std::function<GameObject*(GameObject&)> walk = [&](GameObject& o) -> GameObject* {
        // An inactive or destroyed object hides its whole subtree from the search. A parent is
        // matched before its children.
        if (!o.ActiveInHierarchy() || o.IsDestroyed())
            return nullptr;
        if (o.Name() == name)
            return &o;
        for (auto& c : o.children_)
            if (GameObject* f = walk(*c))
                return f;
        return nullptr;
    };
    for (auto& r : roots_)
        if (GameObject* f = walk(*r))
            return f;
    return nullptr;
}

void Scene::LoadAdditive(std::string name, std::function<void(Scene&)> builder) {
    additivePending_.push_back({std::move(name), std::move(builder)});
}

void Scene::Frame(float deltaTime) {
    if (deltaTime < 0.0f)
        deltaTime = 0.0f;
    ++time_.frameCount;
    time_.unscaledDeltaTime = deltaTime;
    time_.unscaledTime += deltaTime;
    // The cap applies before the time scale: with a cap of 0.1 and a scale of 0.5, a frame of 0.4
    // s advances game time by 0.05, while unscaledTime gains the full 0.4.
    const float scaled = std::min(deltaTime, time_.maximumDeltaTime) * time_.timeScale;
    time_.deltaTime = scaled;
    time_.time += scaled;
    // The settings are the source of this value; one written through time() lasts only until the
    // next frame.
    time_.fixedDeltaTime = settings_.fixedDeltaTime;

    // 1. Input and additive loads.
    input_.Poll();
    try {
        mainThread_.Drain();
    } catch (...) {
        ReportCallbackError("main-thread work");
    }
    if (!additivePending_.empty()) {
        std::vector<AdditiveLoad> loads;
        // A load queued by one of these builders goes into the emptied list and waits for the next
        // frame.
        loads.swap(additivePending_);
        for (auto& load : loads) {
            Build([&] { load.builder(*this); });
            additiveLoaded_.push_back(load.name);
        }
    }
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i].second->OnInputPolled(*this);
    RunPendingStarts();

    // 2. Fixed steps.
    const double step = settings_.fixedDeltaTime;
    fixedAccumulator_ += scaled;
    int steps = 0;
    // With a step of 0.02, an accumulator of 0.05 gives two steps and keeps 0.01 for later frames.
    // The tolerance lets a sum that rounding left just short, such as 0.01999995, count as a full
    // step.
    while (fixedAccumulator_ >= step - 1e-7 && steps < settings_.maxFixedStepsPerFrame) {
        fixedAccumulator_ -= step;
        ++steps;
        time_.fixedTime += step;
        time_.inFixedStep = true;
        const float fdt = settings_.fixedDeltaTime;
        RunStep(Step::Fixed, "FixedUpdate", [fdt](Behaviour& b) { b.FixedUpdate(fdt); });
        for (std::size_t i = 0; i < systems_.size(); ++i)
            systems_[i].second->OnFixedStep(*this, fdt);
        time_.inFixedStep = false;
        // Behaviours created in this step are started before the next one calls their FixedUpdate.
        RunPendingStarts();
    }
    // Drops the backlog after a slow frame. With 8 steps of 0.02 allowed, an accumulator of 0.30
    // has 0.14 left, which is cut to 0.02 so the delay does not pile up over frames.
    if (steps == settings_.maxFixedStepsPerFrame && fixedAccumulator_ > step)
        fixedAccumulator_ = step;

    // 3. Update.
    RunPendingStarts();
    RunStep(Step::Update, "Update", [scaled](Behaviour& b) { b.Update(scaled); });

    // 4. Routines, 5. tweens.
    routines_->ResumeDue();
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i].second->OnTweenUpdate(*this, scaled);

    // 6. LateUpdate.
    RunStep(Step::Late, "LateUpdate", [scaled](Behaviour& b) { b.LateUpdate(scaled); });

    // 7. Drawing, 8. end of frame.
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i].second->OnRender(*this);
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i].second->OnEndOfFrame(*this);
    if (!delayedDestroys_.empty()) {
        std::vector<DelayedDestroy> keep;
        std::vector<GameObject*> due;
        for (auto& d : delayedDestroys_) {
            if (!d.object)
                continue;
            // The tolerance absorbs rounding in the summed clock: an entry for 12.5 is due at
            // 12.499995.
            if (time_.time >= d.time - 1e-5)
                due.push_back(d.object.Get());
            else
                keep.push_back(d);
        }
        delayedDestroys_.swap(keep);
        // Destroyed only after the new list is in place. An object listed twice is harmless, as
        // the second call finds it marked.
        for (auto* o : due)
            Destroy(o);
    }
    FlushDestroyed();
    for (std::size_t s = 0; s < std::size(steps_); ++s) {
        StepList& list = steps_[s];
        // Packs only when enough places are empty to repay the pass: a list of 100 is packed from
        // 42 empty places, since 100 / 4 + 16 is 41.
        if (list.empty <= list.items.size() / 4 + 16)
            continue;
        // Keeps the remaining behaviours in the order they woke. Their slots must be rewritten to
        // match, or DropFromStep would miss them: in A, empty, C the slot of C goes from 2 to 1.
        std::erase(list.items, nullptr);
        for (std::size_t i = 0; i < list.items.size(); ++i)
            list.items[i]->slots_[s] = i;
        list.empty = 0;
    }
}

void Scene::RunFrames(int count, float deltaTime) {
    for (int i = 0; i < count; ++i)
        Frame(deltaTime);
}

void Scene::RunFor(float seconds, float deltaTime) {
    if (deltaTime <= 0.0f)
        throw std::invalid_argument("RunFor needs a positive frame time");
    // Measured in game time, so a time scale below 1 takes more frames. At scale 1, 0.1 s in
    // frames of 0.02 takes five; the margin stops a rounding error from adding a sixth.
    const double end = time_.time + seconds - 1e-6;
    while (time_.time < end)
        Frame(deltaTime);
}

}  // namespace Engine
