#pragma once

#include <vector>

#include "engine/core/object.h"

namespace Engine {

class GameObject;
class Transform;
class Scene;

/// Base of everything that can be attached to a game object. The object owns its components.
class Component : public Object {
  public:
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;

    /// True from the moment `Destroy` was asked for this component or its object.
    bool IsDestroyed() const { return destroyed_; }
    bool IsAwake() const { return awoken_; }

    template <class T>
    T* GetComponent() const;

  protected:
    Component() = default;
    /// Runs once, when the component exists on an active object (at the end of the
    /// instantiation that made it, or at its object's first activation).
    virtual void Awake() {}
    /// Runs once, at the end of the frame in which the component or its object was destroyed.
    virtual void OnDestroy() {}

  private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    bool awoken_ = false;
    bool destroyed_ = false;
    bool destroyHooksRun_ = false;
};

}  // namespace Engine
