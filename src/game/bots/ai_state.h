#pragma once

#include <memory>
#include <string>

namespace Game::Actors::AI {

class ActorAIController;

/// Base of the named bot states. An `AIState` in a state dictionary is an authored template
/// that never runs itself: every switch of a controller runs a fresh `Clone()` of it, owned by
/// that controller, with the authored values copied and the runtime fields (`stateTime` and
/// whatever a subclass adds) starting anew.
class AIState {
  public:
    virtual ~AIState() = default;

    /// A new copy of this asset with its authored values and fresh runtime fields. Subclasses
    /// return a copy of their own type (see `AIStateBase`).
    virtual std::unique_ptr<AIState> Clone() const = 0;

    /// Name of the state `Complete` switches to.
    const std::string& SuccessState() const { return successState; }
    void SetSuccessState(std::string name) { successState = std::move(name); }
    /// Seconds spent in this copy of the state.
    float StateTime() const { return stateTime; }

    /// Binds this copy to its controller, then `OnSet()`.
    void Set(ActorAIController& owner);
    /// Advances `StateTime` by `deltaTime` seconds, then `PerformUpdate(deltaTime)`.
    void OnUpdate(float deltaTime);
    /// `OnRemove()`.
    void Remove();

  protected:
    AIState() = default;
    AIState(const AIState& other) : successState(other.successState) {}
    AIState& operator=(const AIState&) = delete;

    virtual void OnSet() = 0;
    virtual void PerformUpdate(float deltaTime) = 0;
    virtual void OnRemove() = 0;
    /// Switches the controller to `SuccessState()`.
    virtual void Complete();

    /// The controller running this copy; null on an asset that was never set.
    ActorAIController* Controller() const { return controller; }

    std::string successState;
    float stateTime = 0.0f;
    /// Non-owning: the controller owns this copy and outlives it.
    ActorAIController* controller = nullptr;
};

/// Gives a state class its `Clone()` through its copy constructor:
/// `class PatrollingState : public AIStateBase<PatrollingState> {...}`. A subclass whose copy
/// must not carry some runtime field resets it in its own copy constructor.
template <class Derived>
class AIStateBase : public AIState {
  public:
    std::unique_ptr<AIState> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

  protected:
    AIStateBase() = default;
    AIStateBase(const AIStateBase&) = default;
};

}  // namespace Game::Actors::AI
