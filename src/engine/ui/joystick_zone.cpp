/*
 * Forwards its element's presses and drags to the linked stick while that stick is floating,
 * active and enabled.
 */
#include "engine/ui/joystick_zone.h"

namespace Engine::UI {

Joystick* JoystickZone::Floating() const {
    Joystick* s = stick.Get();
    return s && s->floating && s->IsActiveAndEnabled() ? s : nullptr;
}

void JoystickZone::OnPointerDown(const PointerEvent& e) {
    if (Joystick* s = Floating())
        s->OnPointerDown(e);
}

void JoystickZone::OnPointerDrag(const PointerEvent& e) {
    if (Joystick* s = Floating())
        s->OnPointerDrag(e);
}

void JoystickZone::OnPointerUp(const PointerEvent& e, bool canceled) {
    // Skips the `Floating` test, so a stick that stopped floating during the press is still
    // released.
    if (Joystick* s = stick.Get())
        s->OnPointerUp(e, canceled);
}

}  // namespace Engine::UI
