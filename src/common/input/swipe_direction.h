#pragma once

#include <glm/vec2.hpp>

namespace Common::Input {

/// The four directions a swipe is classified into.
enum class SwipeDirection { Left = 0, Right = 1, Up = 2, Down = 3 };

/// Direction values handed to game code; the values are bit flags as stored in content.
enum class InputDirection { Left = 1, Right = 4, Up = 8, Down = 16 };

/// One reported swipe. Positions are screen pixels, origin bottom-left, y up.
struct SwipeData {
    glm::vec2 StartPosition{0.0f};
    glm::vec2 EndPosition{0.0f};
    Common::Input::SwipeDirection SwipeDirection = Common::Input::SwipeDirection::Left;
};

}  // namespace Common::Input
