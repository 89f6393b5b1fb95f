/*
 * Re-raises the touch detector's swipes as InputDirection values, without their positions. Awake
 * subscribes and OnDestroy unsubscribes with the stored id; the detector's event is static, so it
 * outlives the controller.
 */
#include "common/input/swipe_controller.h"

#include <stdexcept>
#include <string>

#include "common/input/touch_detector.h"

namespace Common::Input {

InputDirection SwipeController::ToInputDirection(SwipeDirection direction) {
    // The two enumerations number their directions differently, Up being 2 as a swipe but 8 as an
    // input value, so a plain cast would give wrong results.
    switch (direction) {
        case SwipeDirection::Left:
            return InputDirection::Left;
        case SwipeDirection::Right:
            return InputDirection::Right;
        case SwipeDirection::Up:
            return InputDirection::Up;
        case SwipeDirection::Down:
            return InputDirection::Down;
    }
    throw std::out_of_range("SwipeController: swipe direction " +
                            std::to_string(static_cast<int>(direction)) +
                            " is not one of Left, Right, Up, Down");
}

void SwipeController::Awake() {
    subscription_ = TouchDetector::SwipeDetected.Subscribe(
        [](const SwipeData& swipe) { SwipeReceived.Invoke(ToInputDirection(swipe.SwipeDirection)); });
}

void SwipeController::OnDestroy() {
    TouchDetector::SwipeDetected.Unsubscribe(subscription_);
    subscription_ = 0;
}

}  // namespace Common::Input
