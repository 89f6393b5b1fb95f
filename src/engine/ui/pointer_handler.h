#pragma once

#include <glm/vec2.hpp>

namespace Engine::UI {

/// One pointer (a finger, or the mouse with id `kMousePointerId`) as seen by a handler.
struct PointerEvent {
    int pointerId = 0;
    glm::vec2 position{0.0f};  ///< screen pixels, origin bottom-left
};

inline constexpr int kMousePointerId = -1;

/// A canvas element that reacts to pointers: the canvas system sends it the press of a
/// pointer that starts on it, then every move of that pointer and its release, even when
/// the pointer has left the element (the handler is said to capture the pointer).
class IPointerHandler {
  public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent& e) = 0;
    virtual void OnPointerDrag(const PointerEvent& e) = 0;
    /// `canceled`: the system took the pointer away (the finger was cancelled, the element
    /// was disabled); a cancelled press must not act.
    virtual void OnPointerUp(const PointerEvent& e, bool canceled) = 0;
};

}  // namespace Engine::UI
