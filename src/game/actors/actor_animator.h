#pragma once

#include <cstdint>
#include <string>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/actors/actor_component.h"

namespace Engine::Anim {
class Animator;
}

namespace Game::Actors {

class Actor;
class ISpeedProvider;
class ActorSkinChanger;

/// Drives the animation controller of the worn skin model: the run trigger while the actor
/// moves, "idle" while it stands, and the float "speed" following the speed fraction. Other
/// components may take manual control to play their own triggers.
///
/// Triggers fire only on changes between moving and standing, or after a skin change (a new
/// model starts in its default state); "speed" is set every frame the actor moves.
class ActorAnimator : public ActorComponent {
  public:
    ActorAnimator() = default;
    ~ActorAnimator() override;

    /// The trigger played when the actor starts moving (default "walking").
    const std::string& RunAnimTrigger() const { return runAnimTrigger; }
    /// Authored value of the run trigger; unlike `SetDefaultRunAnimationTrigger` plays nothing.
    void SetRunAnimTrigger(std::string trigger) { runAnimTrigger = std::move(trigger); }

    /// Whether the run trigger was the last locomotion trigger played.
    bool IsRunningEnabled() const { return isRunningEnabled; }
    void SetIsRunningEnabled(bool running) { isRunningEnabled = running; }
    /// When true, the next frame replays the locomotion trigger even without a change.
    bool UpdateAnimations() const { return updateAnimations; }
    void SetUpdateAnimations(bool update) { updateAnimations = update; }

    bool ManualControl() const { return _manulaControl; }
    /// While true nothing here touches the controller. A change applies the locomotion
    /// animation once (on release: the run trigger or "idle", and the current "speed").
    void SetManualControl(bool manual);

    /// The animation controller of the worn model, or null before a model is worn.
    Engine::Anim::Animator* Animator() const;

    /// Uses `trigger` as the run trigger and applies the locomotion animation at once.
    void SetDefaultRunAnimationTrigger(std::string trigger);

    /// The explicit speed source, for actors whose source is not one of their components.
    void SetSpeedProvider(const ISpeedProvider* provider) { _inputComponent = provider; }

    /// Finds the speed source (the actor's `ActorInput` if it has one, else the first of its
    /// components that reports a speed, such as a bot's path movement) and the
    /// skin changer, and replays the locomotion trigger after every skin change.
    void Init() override;

  protected:
    /// Every frame, also while the actor is blocked or inactive: the locomotion step.
    void Update(float deltaTime) override;
    void OnDestroy() override;

  private:
    void UpdateNonManualAnimation();

    std::string runAnimTrigger = "walking";
    bool isRunningEnabled = false;
    bool updateAnimations = false;
    const ISpeedProvider* _inputComponent = nullptr;  // non-owning: a component of the same actor
    Engine::Ref<ActorSkinChanger> _skinChanger;
    Engine::Ref<Actor> actor;
    std::uint64_t skinChangedSubscription = 0;
    bool _manulaControl = false;
};

}  // namespace Game::Actors
