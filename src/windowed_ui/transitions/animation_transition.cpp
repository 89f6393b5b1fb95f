/*
 * Starts a clip on a clip player, either as a window's transition or by hand through the debugger,
 * which calls the transition directly instead of going through the window.
 */
#include "windowed_ui/transitions/animation_transition.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "windowed_ui/core/ui_window.h"

namespace WindowedUI::Transitions {

float AnimationTransition::Duration() const {
    const ClipPlayer* player = _animation.Get();
    // The clip is measured on each call, so a clip swapped later is reflected; a missing player
    // counts as zero here, while `Play` throws.
    return player ? player->clip.Length() : 0.0f;
}

void AnimationTransition::Play(Core::UIWindow& window) {
    ClipPlayer* player = _animation.Get();
    if (!player)
        throw std::logic_error("Animation transition played on window \"" + window.Name() +
                               "\" has no clip player");
    player->Play();
}

void TransitionDebugger::Play() {
    Core::UIWindow* w = window.Get();
    if (!w || !Transition)
        throw std::logic_error("Transition debugger on \"" + gameObject().Name() +
                               "\" needs a window and a transition");
    Transition->Play(*w);
}

}  // namespace WindowedUI::Transitions
