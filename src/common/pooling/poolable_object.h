#pragma once

#include <stdexcept>
#include <string>
#include <typeinfo>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "common/pooling/object_pool.h"
#include "engine/core/behaviour.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace Common::Pooling {

/// Base of components whose objects are pooled. `Spawn` takes an object made from a template
/// from that template's pool; `Despawn` gives it back, at once or after a delay.
class PoolableObject : public Engine::Behaviour {
  public:
    /// An object of the template's pool at the origin, unrotated, at the top level of the pool.
    template <class T>
    static T& Spawn(Engine::Scene& scene, const Engine::Prefab& objectTemplate) {
        return Spawn<T>(scene, objectTemplate, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), nullptr);
    }
    /// At `position` (world units).
    template <class T>
    static T& Spawn(Engine::Scene& scene, const Engine::Prefab& objectTemplate, const glm::vec3& position) {
        return Spawn<T>(scene, objectTemplate, position, glm::quat(1, 0, 0, 0), nullptr);
    }
    template <class T>
    static T& Spawn(Engine::Scene& scene, const Engine::Prefab& objectTemplate, const glm::vec3& position,
                    const glm::quat& rotation) {
        return Spawn<T>(scene, objectTemplate, position, rotation, nullptr);
    }
    template <class T>
    static T& Spawn(Engine::Scene& scene, const Engine::Prefab& objectTemplate, const glm::vec3& position,
                    Engine::Transform* parent) {
        return Spawn<T>(scene, objectTemplate, position, glm::quat(1, 0, 0, 0), parent);
    }
    /// The full form: at this world pose, under `parent` (null: under the pool). Throws
    /// std::logic_error when the template's poolable component is not a `T`; nothing is then
    /// handed out or counted as in use.
    template <class T>
    static T& Spawn(Engine::Scene& scene, const Engine::Prefab& objectTemplate, const glm::vec3& position,
                    const glm::quat& rotation, Engine::Transform* parent) {
        ObjectPool& pool = ObjectPool::Pool(scene, objectTemplate);
        // A free object is checked before it is taken, so it stays free, untouched.
        if (const PoolableObject* next = pool.NextFree(); next && !dynamic_cast<const T*>(next))
            ThrowWrongClass(objectTemplate, *next, TypeName<T>());
        PoolableObject& obj = pool.GetObject(position, rotation, parent);
        if (auto* t = dynamic_cast<T*>(&obj))
            return *t;
        // A new object can only be checked once made: it goes back as a free one.
        pool.ReturnObject(obj);
        ThrowWrongClass(objectTemplate, obj, TypeName<T>());
    }

    /// Returns this object to its pool now, cancelling a pending delayed despawn. An object
    /// that came from no pool is reported and put into a pool named after itself.
    virtual void Despawn();
    /// Returns this object to its pool after `time` seconds of game time.
    virtual void Despawn(float time);

    ObjectPool* GetObjectPool() const { return objectPool_.Get(); }
    void SetObjectPool(ObjectPool* pool) { objectPool_ = pool; }
    bool HasPendingDespawn() const { return IsRoutineRunning(delayedDespawn_); }

    /// Readable full type name of an object, for messages.
    static std::string TypeName(const PoolableObject& object);
    template <class T>
    static std::string TypeName() {
        return Demangle(typeid(T).name());
    }

  private:
    static std::string Demangle(const char* name);
    [[noreturn]] static void ThrowWrongClass(const Engine::Prefab& objectTemplate, const PoolableObject& made,
                                             const std::string& wanted);
    Engine::Routine DespawnAfter(float time);

    Engine::Ref<ObjectPool> objectPool_;
    Engine::RoutineHandle delayedDespawn_;
};

}  // namespace Common::Pooling
