#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "common/input/swipe_direction.h"

namespace Common::Input {

/// What the touch detector remembers about one finger: where its current swipe started,
/// where the finger was last seen, and the directions already reported for it.
class TouchData {
  public:
    /// Both positions in screen pixels.
    TouchData(glm::vec2 start, glm::vec2 last) : startPosition_(start), lastRecordedPosition_(last) {}
    /// Start and last position both at `start`.
    explicit TouchData(glm::vec2 start) : TouchData(start, start) {}

    glm::vec2 StartPosition() const { return startPosition_; }
    glm::vec2 LastRecordedPosition() const { return lastRecordedPosition_; }
    void SetLastPosition(glm::vec2 position) { lastRecordedPosition_ = position; }
    /// Measures the next swipe from the last recorded position.
    void ResetStartPosition() { startPosition_ = lastRecordedPosition_; }

    std::vector<SwipeDirection> UsedSwipeDirections;

  private:
    glm::vec2 startPosition_;
    glm::vec2 lastRecordedPosition_;
};

}  // namespace Common::Input
