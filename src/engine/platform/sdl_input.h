#pragma once

#include <cstdint>
#include <map>

#include <glm/vec2.hpp>

#include "engine/core/input.h"

union SDL_Event;

namespace Engine::Platform {

/// Turns SDL events into the scene's input queue: fingers as touches, the left mouse button
/// as a touch too (finger id 0, so a desktop plays like a phone), keys including the numeric
/// keypad's Enter. Positions become pixels of the back buffer with the origin bottom-left.
class SdlInput {
  public:
    /// The mouse's touch id; real fingers get ids from 1 in order of first contact.
    static constexpr int MouseFingerId = 0;

    /// Queues what `event` means on `input`. `windowSize` is in window coordinates and
    /// `drawableSize` in pixels (they differ on high-density screens). Returns true when the
    /// event was an input event.
    bool Handle(const SDL_Event& event, Engine::Input& input, glm::ivec2 windowSize, glm::ivec2 drawableSize);

    /// The engine key of an SDL key code (`Key::Unknown` for keys the game does not use).
    static Engine::Key MapKey(std::int32_t sdlKeycode);

  private:
    int FingerId(std::int64_t sdlFinger, bool release);
    std::map<std::int64_t, int> fingers_;
    int nextFinger_ = 1;
    bool mouseDown_ = false;
};

}  // namespace Engine::Platform
