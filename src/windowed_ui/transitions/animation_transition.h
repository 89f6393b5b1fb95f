#pragma once

#include "engine/core/ref.h"
#include "windowed_ui/core/transition.h"
#include "windowed_ui/transitions/clip_player.h"

namespace WindowedUI::Transitions {

/// A transition that plays a clip. It registers no blocker, so the window does not wait for it.
class AnimationTransition : public Core::Transition {
  public:
    /// Authored: the clip player to start.
    Engine::Ref<ClipPlayer> _animation;

    /// The length of the player's clip in seconds (0 without a player).
    float Duration() const override;
    /// Starts the player's clip. Throws std::logic_error naming the window without a player.
    void Play(Core::UIWindow& window) override;
};

/// A development aid: `Play()` plays `Transition` on `window`.
class TransitionDebugger : public Engine::Behaviour {
  public:
    Engine::Ref<Core::UIWindow> window;
    Core::Transition* Transition = nullptr;  ///< non-owning

    /// Throws std::logic_error when the window or the transition is missing.
    void Play();
};

}  // namespace WindowedUI::Transitions
