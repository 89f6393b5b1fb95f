/*
 * Turns the actor's speed fraction into triggers and a speed value on the worn model's animator.
 * Init picks the speed source and subscribes to skin changes; after that Update compares the speed
 * with the last state played and fires a trigger only when they differ or a replay is pending. A
 * skin change merely raises the replay flag, leaving the trigger to the next Update that can reach
 * the new model.
 */
#include "game/actors/actor_animator.h"

#include "engine/anim/animator.h"
#include "game/actors/actor.h"
#include "game/actors/actor_input.h"
#include "game/actors/actor_of.h"
#include "game/actors/i_speed_provider.h"
#include "game/actors/actor_skin_changer.h"

namespace Game::Actors {

namespace {
constexpr const char* kIdleTrigger = "idle";
constexpr const char* kSpeedParameter = "speed";
}  // namespace

ActorAnimator::~ActorAnimator() = default;

// Looked up afresh on each call, because a skin change replaces the model and its animator with
// it.
Engine::Anim::Animator* ActorAnimator::Animator() const {
    ActorSkinChanger* changer = _skinChanger.Get();
    Skin* skin = changer ? changer->CurrentSkin() : nullptr;
    return skin ? skin->Animator.Get() : nullptr;
}

void ActorAnimator::Init() {
    Actor& owner = ActorOf(*this);
    actor = owner;
    // The joystick input when the actor has one (the player), else the first component that
    // reports a speed (a bot's path movement).
    if (!_inputComponent)
        _inputComponent = owner.Components()->GetDirect<ActorInput>();
    if (!_inputComponent)
        for (ActorComponent* c : *owner.Components())
            if (auto* provider = dynamic_cast<const ISpeedProvider*>(c)) {
                _inputComponent = provider;
                break;
            }
    _skinChanger = owner.Component<ActorSkinChanger>();
    // The callback holds a checked handle instead of a raw this, so a late notification finds it
    // empty and does nothing.
    Engine::Ref<ActorAnimator> self(this);
    skinChangedSubscription = _skinChanger->SkinChanged.Subscribe([self](const ActorSkinData*) {
        if (self)
            self->updateAnimations = true;
    });
}

void ActorAnimator::OnDestroy() {
    if (ActorSkinChanger* changer = _skinChanger.Get())
        changer->SkinChanged.Unsubscribe(skinChangedSubscription);
}

void ActorAnimator::SetManualControl(bool manual) {
    const bool changed = manual != _manulaControl;
    // Stored before the helper runs, which returns at once under manual control; taking control
    // therefore plays nothing and only releasing it does.
    _manulaControl = manual;
    if (changed)
        UpdateNonManualAnimation();
}

void ActorAnimator::SetDefaultRunAnimationTrigger(std::string trigger) {
    runAnimTrigger = std::move(trigger);
    UpdateNonManualAnimation();
}

void ActorAnimator::UpdateNonManualAnimation() {
    if (!_inputComponent || _manulaControl)
        return;
    Engine::Anim::Animator* animator = Animator();
    if (!animator)
        return;
    const float p = _inputComponent->GetSpeedPercentage();
    // Unlike Update, this fires the trigger without comparing it with the last state, so a newly
    // set run trigger takes effect even in mid-run.
    if (p > 0.0f) {
        animator->SetTrigger(runAnimTrigger);
        isRunningEnabled = true;
        animator->SetFloat(kSpeedParameter, p);
    } else {
        animator->SetTrigger(kIdleTrigger);
        isRunningEnabled = false;
    }
}

void ActorAnimator::Update(float) {
    if ((actor && !actor->IsAlive()) || _manulaControl)
        return;
    Engine::Anim::Animator* animator = Animator();
    if (!_inputComponent || !animator)
        return;
    const float p = _inputComponent->GetSpeedPercentage();
    if (p > 0.0f) {
        // For speeds 0, 0.4, 0.7, 0 from the initial state, the run trigger fires at 0.4 and idle
        // at the last 0. The speed parameter follows 0.4 and 0.7, then keeps 0.7 while idle.
        if (!isRunningEnabled || updateAnimations) {
            animator->SetTrigger(runAnimTrigger);
            isRunningEnabled = true;
        }
        animator->SetFloat(kSpeedParameter, p);
    } else if (isRunningEnabled || updateAnimations) {
        animator->SetTrigger(kIdleTrigger);
        isRunningEnabled = false;
    }
    // Cleared only here, past the early returns, so a replay requested under manual control or
    // before a model exists stays pending.
    updateAnimations = false;
}

}  // namespace Game::Actors
