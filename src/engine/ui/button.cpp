#include "engine/ui/button.h"

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace Engine::UI {

bool Button::IsInteractable() const {
    return interactable && GroupsInteractable(gameObject());
}

void Button::Click() {
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    if (!clickSound.empty())
        Audio::AudioSystem::Play(scene(), clickSound);
    onClick.Invoke();
}

void Button::OnPointerDown(const PointerEvent& e) {
    if (!IsInteractable())
        return;
    pressedPointer_ = e.pointerId;
}

void Button::OnPointerDrag(const PointerEvent& e) {
    (void)e;
}

void Button::OnPointerUp(const PointerEvent& e, bool canceled) {
    if (!pressedPointer_ || *pressedPointer_ != e.pointerId)
        return;
    pressedPointer_.reset();
    if (canceled)
        return;
    const RectTransform* rect = GetComponent<RectTransform>();
    if (rect && rect->ScreenRect().Contains(e.position))
        Click();
}

}  // namespace Engine::UI
