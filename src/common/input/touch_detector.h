#pragma once

#include <map>

#include <glm/vec2.hpp>

#include "common/input/swipe_direction.h"
#include "common/input/touch_data.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"

namespace Engine {
class Input;
}

namespace Common::Input {

/// Tuning of a touch detector. Distances are screen pixels.
struct TouchDetectorSettings {
    float minDetectionDistance = 50.0f;  ///< shortest movement that can be a swipe
    /// 0..1: how far from a diagonal a movement must be (0 accepts diagonals, 1 only exact axes).
    float minRelativeSideValueCoefficient = 0.5f;
    bool processMidSwipe = false;               ///< also report swipes while the finger moves
    bool resetPositionAfterMidSwipe = false;    ///< measure the next mid-swipe from where the last ended
    bool sameDirectionOnlyOncePerSwipe = true;  ///< each direction at most once per touch
};

/// Follows every finger on the screen and turns its movement into swipes in four directions
/// (at release and, optionally, while the finger moves); a touch that barely moved is a tap.
///
/// A moving finger must pass the same swipe test as a release. A touch the platform cancels
/// is forgotten without a swipe or a tap.
class TouchDetector : public Engine::Behaviour {
  public:
    explicit TouchDetector(TouchDetectorSettings settings = {}) : settings_(settings) {}

    /// Raised for every reported swipe.
    static inline Engine::Event<const SwipeData&> SwipeDetected;
    /// Raised for a tap, with the touch's start position in screen pixels.
    static inline Engine::Event<glm::vec2> TouchDetected;

    /// True when any current touch began in this frame.
    static bool TouchPressed(const Engine::Input& input);
    /// True when any finger touches the screen.
    static bool TouchActive(const Engine::Input& input);
    /// True when any current touch ended in this frame.
    static bool TouchRelease(const Engine::Input& input);

    /// Whether a movement of `v` pixels counts as a swipe: long enough and far enough from a diagonal.
    static bool PassesSwipeTest(glm::vec2 v, float minDetectionDistance,
                                float minRelativeSideValueCoefficient);
    /// The direction of a movement; equal |x| and |y| count as vertical.
    static SwipeDirection DirectionOf(glm::vec2 v);

    const TouchDetectorSettings& Settings() const { return settings_; }
    /// Fingers being followed, by finger id.
    const std::map<int, TouchData>& ActiveTouches() const { return activeTouches_; }

  protected:
    void Update(float deltaTime) override;

  private:
    void ProcessAtRelease(TouchData& touch);
    void ProcessWhileMoving(TouchData& touch);
    /// Reports the swipe `v` of `touch` unless its direction may not be reported again.
    void Report(TouchData& touch, glm::vec2 v);

    TouchDetectorSettings settings_;
    std::map<int, TouchData> activeTouches_;
};

}  // namespace Common::Input
