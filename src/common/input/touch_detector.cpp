/*
 * Tracks touches by finger id and raises static events for swipes and taps. Update stores a start
 * position when a touch begins, optionally tests it while it moves, and tests it finally at
 * release. Both paths share PassesSwipeTest for distance and straightness, then Report, which
 * picks the direction and filters repeats using the list kept in the touch.
 */
#include "common/input/touch_detector.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/input.h"
#include "engine/core/scene.h"

namespace Common::Input {

bool TouchDetector::TouchPressed(const Engine::Input& input) {
    return std::any_of(input.Touches().begin(), input.Touches().end(),
                       [](const Engine::Touch& t) { return t.phase == Engine::TouchPhase::Began; });
}

bool TouchDetector::TouchActive(const Engine::Input& input) {
    return input.TouchCount() > 0;
}

bool TouchDetector::TouchRelease(const Engine::Input& input) {
    return std::any_of(input.Touches().begin(), input.Touches().end(),
                       [](const Engine::Touch& t) { return t.phase == Engine::TouchPhase::Ended; });
}

bool TouchDetector::PassesSwipeTest(glm::vec2 v, float minDetectionDistance,
                                    float minRelativeSideValueCoefficient) {
    const float length = glm::length(v);
    // The second condition matters when the minimum distance is 0: a zero movement would otherwise
    // divide by zero below.
    if (length < minDetectionDistance || length <= 0.0f)
        return false;
    // (a, b) is the unit vector of (|x|, |y|): |a - b| is 0 on a diagonal and 1 along an axis.
    const glm::vec2 unit = glm::vec2(std::abs(v.x), std::abs(v.y)) / length;
    // With a coefficient of 0.5, a movement of (100, 20) has unit parts of about 0.98 and 0.20,
    // differs by 0.78 and passes; (100, 60) gives 0.86 and 0.51, differs by 0.34 and fails.
    return std::abs(unit.x - unit.y) >= minRelativeSideValueCoefficient;
}

SwipeDirection TouchDetector::DirectionOf(glm::vec2 v) {
    if (std::abs(v.x) > std::abs(v.y))
        return v.x > 0.0f ? SwipeDirection::Right : SwipeDirection::Left;
    return v.y > 0.0f ? SwipeDirection::Up : SwipeDirection::Down;
}

void TouchDetector::Update(float /*deltaTime*/) {
    for (const Engine::Touch& t : scene().input().Touches()) {
        auto it = activeTouches_.find(t.fingerId);
        switch (t.phase) {
            case Engine::TouchPhase::Began:
                // A repeated Began for a finger already followed keeps the first start position.
                if (it == activeTouches_.end())
                    activeTouches_.emplace(t.fingerId, TouchData(t.position));
                break;
            case Engine::TouchPhase::Moved:
                // With mid-swipe processing off, moves need no recording, because the release
                // supplies the final position itself.
                if (settings_.processMidSwipe && it != activeTouches_.end()) {
                    it->second.SetLastPosition(t.position);
                    ProcessWhileMoving(it->second);
                }
                break;
            case Engine::TouchPhase::Ended:
                if (it != activeTouches_.end()) {
                    it->second.SetLastPosition(t.position);
                    // Moved out first, since erasing destroys the map entry. Erasing before
                    // processing means event handlers already see this finger as no longer
                    // followed.
                    TouchData touch = std::move(it->second);
                    activeTouches_.erase(it);
                    ProcessAtRelease(touch);
                }
                break;
            case Engine::TouchPhase::Canceled:
                // A cancelled touch is no gesture; forgetting it keeps a later touch with the
                // same finger id from being measured from this one's start.
                if (it != activeTouches_.end())
                    activeTouches_.erase(it);
                break;
            case Engine::TouchPhase::Stationary:
                break;
        }
    }
}

void TouchDetector::ProcessAtRelease(TouchData& touch) {
    const glm::vec2 v = touch.LastRecordedPosition() - touch.StartPosition();
    if (!PassesSwipeTest(v, settings_.minDetectionDistance, settings_.minRelativeSideValueCoefficient)) {
        // A tap needs less than one pixel of movement. A longer movement that fails the swipe
        // test, being too short or too diagonal, raises neither event.
        if (glm::length(v) < 1.0f)
            TouchDetected.Invoke(touch.StartPosition());
        return;
    }
    Report(touch, v);
}

void TouchDetector::ProcessWhileMoving(TouchData& touch) {
    const glm::vec2 v = touch.LastRecordedPosition() - touch.StartPosition();
    if (!PassesSwipeTest(v, settings_.minDetectionDistance, settings_.minRelativeSideValueCoefficient))
        return;
    Report(touch, v);
    // The reset happens even when Report suppressed the direction. With a minimum of 50 and a
    // horizontal swipe accepted at x = 60, the next one must reach x = 110 or x = 10; without the
    // reset, distance is still measured from the original start.
    if (settings_.resetPositionAfterMidSwipe)
        touch.ResetStartPosition();
}

void TouchDetector::Report(TouchData& touch, glm::vec2 v) {
    const SwipeDirection direction = DirectionOf(v);
    auto& used = touch.UsedSwipeDirections;
    // The filter looks at the whole touch, not just the previous swipe: after Right and then Left,
    // another Right is still dropped.
    if (settings_.sameDirectionOnlyOncePerSwipe &&
        std::find(used.begin(), used.end(), direction) != used.end())
        return;
    SwipeDetected.Invoke(SwipeData{touch.StartPosition(), touch.LastRecordedPosition(), direction});
    used.push_back(direction);
}

}  // namespace Common::Input
