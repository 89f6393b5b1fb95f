/*
 * Reuses scene objects instead of making new ones each time. A per-scene registry maps names to
 * pools and is set up on the first lookup, and a missing pool is created when asked for by
 * template or by object. Within a pool, an object moves from the free list to the in-use list in
 * GetObject and back in ReturnObject, and the template is instantiated only when no live free
 * object remains. Once a pool's lists are dropped, operations that would change them throw.
 */
#include "common/pooling/object_pool.h"

#include <algorithm>
#include <stdexcept>

#include "common/pooling/poolable_object.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace Common::Pooling {
namespace {

constexpr int kRecommendedCapacity = 30;

bool Alive(const Engine::Ref<PoolableObject>& ref) {
    return ref && !ref->IsDestroyed();
}

}  // namespace

// Creates the shared root on first use, and again after DestroyAllPools has cleared the flag.
PoolRegistry& ObjectPool::Registry(Engine::Scene& scene) {
    PoolRegistry& registry = scene.GetOrAddSystem<PoolRegistry>();
    if (!registry.hasRegistry_)
        Init(scene, scene.CreateObject("RUNTIME_OBJECTS"));
    return registry;
}

// Fetches the system directly rather than through Registry, which calls Init itself while the flag
// is unset and would recurse. Pools registered earlier are forgotten here, not destroyed.
void ObjectPool::Init(Engine::Scene& scene, Engine::GameObject& runParent) {
    PoolRegistry& registry = scene.GetOrAddSystem<PoolRegistry>();
    registry.runtimeParent = &runParent;
    registry.pools.clear();
    registry.hasRegistry_ = true;
}

ObjectPool* ObjectPool::Pool(Engine::Scene& scene, const std::string& name) {
    PoolRegistry& registry = Registry(scene);
    auto it = registry.pools.find(name);
    // An entry whose Ref yields null also counts as no pool, so the callers below create a new
    // one.
    return it == registry.pools.end() ? nullptr : it->second.Get();
}

ObjectPool& ObjectPool::Pool(Engine::Scene& scene, const Engine::Prefab& objectTemplate) {
    const std::string name = GetPoolName(objectTemplate.Name());
    if (ObjectPool* pool = Pool(scene, name))
        return *pool;
    return CreatePool(scene, name, objectTemplate);
}

// The name is the only link: an object named "Crate" gets "Crate pool", the same pool a template
// named "Crate" uses.
ObjectPool& ObjectPool::Pool(PoolableObject& object) {
    Engine::Scene& scene = object.scene();
    const std::string name = GetPoolName(object.gameObject().Name());
    if (ObjectPool* pool = Pool(scene, name))
        return *pool;
    return CreatePool(scene, name, Engine::Prefab());
}

ObjectPool& ObjectPool::CreatePool(Engine::Scene& scene, const std::string& name,
                                   Engine::Prefab objectTemplate) {
    PoolRegistry& registry = Registry(scene);
    Engine::GameObject* root = registry.runtimeParent.Get();
    Engine::GameObject& holder = scene.CreateObject(name, root ? &root->transform() : nullptr);
    ObjectPool& pool = holder.AddComponent<ObjectPool>();
    pool.objectToSpawn_ = std::move(objectTemplate);
    // Assignment replaces an entry left under this name whose pool is gone, where insert would
    // keep the old one.
    registry.pools[name] = &pool;
    return pool;
}

std::string ObjectPool::GetPoolName(const std::string& baseName) {
    return baseName + " pool";
}

void ObjectPool::DisableAllPools(Engine::Scene& scene) {
    PoolRegistry* registry = scene.GetSystem<PoolRegistry>();
    if (!registry)
        return;
    // Pools whose lists were dropped are skipped because DisableCurrentPool would throw on them
    // and stop the loop.
    for (auto& [name, pool] : registry->pools)
        if (pool && !pool->listsDropped_)
            pool->DisableCurrentPool();
}

void ObjectPool::DestroyAllPools(Engine::Scene& scene) {
    PoolRegistry* registry = scene.GetSystem<PoolRegistry>();
    if (!registry || !registry->hasRegistry_)
        return;
    for (auto& [name, pool] : registry->pools)
        if (pool)
            pool->DestroyPool();
    registry->pools.clear();
    registry->runtimeParent.Reset();
    registry->hasRegistry_ = false;
}

void ObjectPool::CheckUsable(const char* operation) const {
    if (listsDropped_)
        throw std::logic_error(std::string("ObjectPool::") + operation + ": pool '" + gameObject().Name() +
                               "' was destroyed");
}

PoolableObject& ObjectPool::Make(const glm::vec3& position, const glm::quat& rotation,
                                 Engine::Transform& parent) {
    // Pools created from a live object have no template, so they get here once their free list
    // runs out.
    if (objectToSpawn_.IsEmpty())
        throw std::logic_error("ObjectPool: pool '" + gameObject().Name() +
                               "' has no template to make new objects from");
    Engine::GameObject& made = scene().Instantiate(objectToSpawn_, position, rotation, &parent);
    auto* poolable = made.GetComponent<PoolableObject>();
    if (!poolable)
        throw std::logic_error("ObjectPool: template '" + objectToSpawn_.Name() +
                               "' has no PoolableObject on its root");
    poolable->SetObjectPool(this);
    return *poolable;
}

PoolableObject& ObjectPool::GetObject(const glm::vec3& position, const glm::quat& rotation,
                                      Engine::Transform* parent) {
    CheckUsable("GetObject");
    Engine::Transform& under = parent ? *parent : transform();
    PoolableObject* obj = nullptr;
    // Objects destroyed by someone else while free are skipped.
    while (!obj && !objects_.empty()) {
        // Takes from the back, so the object returned last is reused first and popping shifts
        // nothing. Entries of destroyed objects are dropped for good on the way.
        Engine::Ref<PoolableObject> last = objects_.back();
        objects_.pop_back();
        if (Alive(last))
            obj = last.Get();
    }
    if (obj) {
        // The pose is set after the parent, so it holds under the new one, and activation comes
        // last, when the object is already in place.
        Engine::Transform& t = obj->transform();
        t.SetParent(&under, true);
        t.SetPositionAndRotation(position, rotation);
        obj->gameObject().SetActive(true);
    } else {
        obj = &Make(position, rotation, under);
    }
    // Reached only when Make did not throw, so a failed request leaves no in-use entry.
    inUse_.emplace_back(obj);
    return *obj;
}

void ObjectPool::ReturnObject(PoolableObject& obj) {
    CheckUsable("ReturnObject");
    obj.gameObject().SetActive(false);
    if (obj.transform().Parent() != &transform())
        obj.transform().SetParent(&transform(), true);
    // An object missing from this list is still accepted, which lets a pool take in objects it
    // never handed out.
    auto it = std::find(inUse_.begin(), inUse_.end(), &obj);
    if (it != inUse_.end())
        inUse_.erase(it);
    // Listing an object twice would hand it out twice.
    if (std::find(objects_.begin(), objects_.end(), &obj) == objects_.end())
        objects_.emplace_back(&obj);
}

void ObjectPool::DisableCurrentPool() {
    CheckUsable("DisableCurrentPool");
    // ReturnObject erases from this list, so the loop takes the front entry afresh each time
    // instead of holding an iterator. Each pass removes one entry, live or not. Returning the
    // oldest first leaves the newest at the back: with A, B, C in use, C is handed out next.
    while (!inUse_.empty()) {
        Engine::Ref<PoolableObject> first = inUse_.front();
        if (Alive(first))
            ReturnObject(*first);
        else
            inUse_.erase(inUse_.begin());
    }
}

// Does not check for an earlier call, so repeating it changes nothing.
void ObjectPool::DestroyPool() {
    objects_.clear();
    inUse_.clear();
    listsDropped_ = true;
}

// Searches from the back like GetObject and skips the same destroyed entries, but leaves the list
// as it is.
const PoolableObject* ObjectPool::NextFree() const {
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it)
        if (Alive(*it))
            return it->Get();
    return nullptr;
}

int ObjectPool::Size() const {
    return static_cast<int>(objects_.size());
}

int ObjectPool::InUseCount() const {
    return static_cast<int>(inUse_.size());
}

void ObjectPool::SetCapacity(int capacity) {
    CheckUsable("SetCapacity");
    if (capacity > kRecommendedCapacity)
        Engine::Log::Warning("setting pool capacity higher than 30 is not recommended");
    // Only free objects count: with 4 in use and 1 free, a capacity of 5 makes 4 more. A pool
    // without a template throws from Make if it has to grow.
    while (Size() < capacity) {
        PoolableObject& obj = Make(glm::vec3(0.0f), glm::quat(1, 0, 0, 0), transform());
        obj.gameObject().SetActive(false);
        objects_.emplace_back(&obj);
    }
}

}  // namespace Common::Pooling
