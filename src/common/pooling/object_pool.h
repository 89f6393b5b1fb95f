#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "engine/core/scene_system.h"

namespace Engine {
class GameObject;
class Scene;
class Transform;
}  // namespace Engine

namespace Common::Pooling {

class PoolableObject;
class ObjectPool;

/// The pools of one scene: the shared root object they sit under and the pools by name.
/// Kept per scene, so pools never outlive the objects they hold.
class PoolRegistry : public Engine::SceneSystem {
  public:
    explicit PoolRegistry(Engine::Scene& scene) : scene_(scene) {}

    Engine::Scene& scene() const { return scene_; }
    bool HasRegistry() const { return hasRegistry_; }

  private:
    friend class ObjectPool;
    Engine::Scene& scene_;
    bool hasRegistry_ = false;
    Engine::Ref<Engine::GameObject> runtimeParent;
    std::map<std::string, Engine::Ref<ObjectPool>> pools;
};

/// A pool of scene objects made from one template: a free list of inactive objects (children of
/// the pool, reused last-in first-out) and the list of objects handed out.
///
/// The template is a prefab whose root carries a `PoolableObject`. Pools live as objects named
/// "<template name> pool" under one root object "RUNTIME_OBJECTS" per scene. The pool only
/// activates, deactivates and re-parents its objects; it never destroys them.
class ObjectPool : public Engine::Component {
  public:
    /// Makes `runParent` the root of this scene's pools and starts an empty registry.
    static void Init(Engine::Scene& scene, Engine::GameObject& runParent);
    /// The pool registered under `name`, or null. Creates the root first if there is none.
    static ObjectPool* Pool(Engine::Scene& scene, const std::string& name);
    /// The pool of a template, created under the root on first use.
    static ObjectPool& Pool(Engine::Scene& scene, const Engine::Prefab& objectTemplate);
    /// The pool named after a live object (for objects that came from no pool); it has no
    /// template, so it can only hand out objects returned to it.
    static ObjectPool& Pool(PoolableObject& object);
    /// `baseName` followed by " pool".
    static std::string GetPoolName(const std::string& baseName);
    /// Returns every object in use of every pool of the scene.
    static void DisableAllPools(Engine::Scene& scene);
    /// Drops the lists of every pool and the registry; the next `Pool` call starts a new root.
    static void DestroyAllPools(Engine::Scene& scene);

    /// Hands out a free object (or a new one) at this world pose, under `parent` or the pool.
    PoolableObject& GetObject(const glm::vec3& position, const glm::quat& rotation,
                              Engine::Transform* parent = nullptr);
    /// Deactivates the object, puts it under the pool and onto the free list. An object that
    /// is free already is not listed twice.
    void ReturnObject(PoolableObject& obj);
    /// Returns every object in use.
    void DisableCurrentPool();
    /// Drops both lists; the pool is unusable afterwards (the objects are not destroyed).
    void DestroyPool();

    /// The free object `GetObject` would hand out next, or null when it would make a new one.
    const PoolableObject* NextFree() const;

    /// Number of free objects.
    int Size() const;
    int Capacity() const { return Size(); }
    /// Pre-creates inactive free objects until `Size` is `capacity`; never removes any.
    /// Above 30 it warns.
    void SetCapacity(int capacity);

    int InUseCount() const;
    bool IsDestroyed() const { return listsDropped_; }
    const Engine::Prefab& ObjectToSpawn() const { return objectToSpawn_; }

  private:
    static PoolRegistry& Registry(Engine::Scene& scene);
    static ObjectPool& CreatePool(Engine::Scene& scene, const std::string& name,
                                  Engine::Prefab objectTemplate);
    void CheckUsable(const char* operation) const;
    PoolableObject& Make(const glm::vec3& position, const glm::quat& rotation, Engine::Transform& parent);

    std::vector<Engine::Ref<PoolableObject>> objects_;
    std::vector<Engine::Ref<PoolableObject>> inUse_;
    Engine::Prefab objectToSpawn_;
    bool listsDropped_ = false;
};

}  // namespace Common::Pooling
