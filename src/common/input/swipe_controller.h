#pragma once

#include "common/input/swipe_direction.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"

namespace Common::Input {

/// Turns the touch detector's swipes into direction values for game code.
///
/// It listens from `Awake` until it is destroyed, so a destroyed controller no longer reports
/// and several controllers over a run do not pile up handlers.
class SwipeController : public Engine::Behaviour {
  public:
    /// Raised once per swipe of any live controller.
    static inline Engine::Event<InputDirection> SwipeReceived;

    /// The direction value of a swipe direction; throws std::out_of_range for a value outside
    /// the enumeration.
    static InputDirection ToInputDirection(SwipeDirection direction);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    Engine::Event<const SwipeData&>::Id subscription_ = 0;
};

}  // namespace Common::Input
