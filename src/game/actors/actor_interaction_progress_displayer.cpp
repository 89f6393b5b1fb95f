/*
 * Mirrors the detector's state onto the bar on update. A change of visibility, remembered in
 * isShown, starts the appear tween or hides the parent, while fill and position are refreshed for
 * as long as the bar is shown. Init must run first to link the detector.
 */
#include "game/actors/actor_interaction_progress_displayer.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "game/actors/actor.h"
#include "game/actors/actor_interaction_detector.h"

namespace Game::Actors {

Engine::Transform* ActorInteractionProgressDisplayer::BarParent() const {
    Engine::UI::Image* bar = _progressBar.Get();
    return bar ? bar->transform().Parent() : nullptr;
}

void ActorInteractionProgressDisplayer::Init() {
    _interactionDetector =
        Engine::Ref<ActorInteractionDetector>(&MainBehaviour()->Component<ActorInteractionDetector>());
    if (Engine::Transform* parent = BarParent())
        parent->SetLocalScale(glm::vec3(0.0f));
}

void ActorInteractionProgressDisplayer::OnUpdate(float) {
    const ActorInteractionDetector* detector = _interactionDetector.Get();
    if (!detector)
        return;
    const bool shouldShow = detector->InInteractionZone();
    if (shouldShow != isShown) {
        // Stops a tween that is still running; otherwise, with a 0.2 s tween and a selection lost
        // after 0.1 s, it would go on enlarging the parent just set to zero.
        _showSequence.Kill(false);
        _showSequence = {};
        isShown = shouldShow;
        if (Engine::Transform* parent = BarParent()) {
            if (isShown) {
                _showSequence = Engine::Tweens::NewSequence(scene());
                _showSequence.Append(Engine::Tweens::Scale(*parent, 1.0f, _duration).SetEase(_ease));
            } else {
                parent->SetLocalScale(glm::vec3(0.0f));
            }
        }
    }
    if (shouldShow) {
        if (Engine::UI::Image* bar = _progressBar.Get())
            bar->SetFillAmount(1.0f - detector->CurrentProgress());
        if (Engine::Transform* at = _progressBarTransform.Get())
            at->SetPosition(detector->CurrentInteractable()->Position());
    }
}

void ActorInteractionProgressDisplayer::OnDestroy() {
    _showSequence.Kill(false);
}

}  // namespace Game::Actors
