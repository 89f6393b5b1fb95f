/*
 * Carries the return half of pooling: an object goes back to its pool at once, or after a
 * coroutine has waited out a delay, and both ways end in the immediate return. The handle of the
 * pending wait links the two, so that an early return can cancel a later one.
 */
#include "common/pooling/poolable_object.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include <cxxabi.h>

#include "engine/core/log.h"

namespace Common::Pooling {

std::string PoolableObject::Demangle(const char* name) {
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter. When it fails,
    // the raw name is used.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                    std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(name);
}

std::string PoolableObject::TypeName(const PoolableObject& object) {
    return Demangle(typeid(object).name());
}

void PoolableObject::ThrowWrongClass(const Engine::Prefab& objectTemplate, const PoolableObject& made,
                                     const std::string& wanted) {
    throw std::logic_error("PoolableObject::Spawn: template '" + objectTemplate.Name() + "' makes " +
                           TypeName(made) + ", not " + wanted);
}

void PoolableObject::Despawn() {
    if (!objectPool_) {
        Engine::Log::Error(TypeName(*this) + " pool doesn't work properly");
        objectPool_ = &ObjectPool::Pool(*this);
    }
    if (delayedDespawn_) {
        StopRoutine(delayedDespawn_);
        delayedDespawn_ = {};
    }
    objectPool_->ReturnObject(*this);
}

void PoolableObject::Despawn(float time) {
    // A newer delayed despawn replaces a pending one, so the object is returned once.
    if (delayedDespawn_)
        StopRoutine(delayedDespawn_);
    delayedDespawn_ = StartRoutine(DespawnAfter(time));
}

Engine::Routine PoolableObject::DespawnAfter(float time) {
    co_await Engine::WaitForSeconds{time};
    // Cleared before the call, so that Despawn() does not stop the very routine it is running in.
    delayedDespawn_ = {};
    Despawn();
}

}  // namespace Common::Pooling
