#pragma once

namespace Engine {

class Scene;

/// A module that takes part in the scene's frame (physics, tweens, canvas, rendering).
///
/// Systems are owned by the scene and run in the order they were added, at these points of
/// each frame: after the input poll; in each physics step after the behaviours' `FixedUpdate`;
/// after routines (tweens); after `LateUpdate` (drawing); at the very end of the frame.
class SceneSystem {
  public:
    virtual ~SceneSystem() = default;
    virtual void OnInputPolled(Scene& scene) { (void)scene; }
    virtual void OnFixedStep(Scene& scene, float fixedDeltaTime) { (void)scene, (void)fixedDeltaTime; }
    virtual void OnTweenUpdate(Scene& scene, float deltaTime) { (void)scene, (void)deltaTime; }
    virtual void OnRender(Scene& scene) { (void)scene; }
    virtual void OnEndOfFrame(Scene& scene) { (void)scene; }
    /// Called when the scene is being torn down, before any object is destroyed.
    virtual void OnSceneTeardown(Scene& scene) { (void)scene; }
};

}  // namespace Engine
