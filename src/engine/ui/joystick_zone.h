#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/joystick.h"
#include "engine/ui/pointer_handler.h"

namespace Engine::UI {

/// The screen area of a floating joystick: a press that starts on this element lands the stick
/// under the pointer and the stick follows that pointer until it lifts. Elements above it
/// (buttons) keep their presses; with a fixed or disabled stick the zone ignores pointers.
class JoystickZone : public Behaviour, public IPointerHandler {
  public:
    Ref<Joystick> stick;

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e, bool canceled) override;

  private:
    Joystick* Floating() const;
};

}  // namespace Engine::UI
