#pragma once

namespace Engine {
class Scene;
}

namespace Engine::Platform {

/// Input from a script (a replay) rather than the window. The app loop calls `Pump` at the start
/// of every frame it steps, before the scene polls its input, so what it queues drives the game
/// exactly as fingers and keys would.
class ScriptedInput {
  public:
    virtual ~ScriptedInput() = default;
    /// Queues into `scene.input()` everything due by the scene's game time so far.
    virtual void Pump(Scene& scene) = 0;
    /// True once everything has been fed.
    virtual bool Finished() const = 0;
};

}  // namespace Engine::Platform
