/*
 * Runs a button's press: a pointer going down stores its id and tints the graphic, and the same
 * pointer going up restores the colour and may call Click. Disabling the button also releases it,
 * without a click. Click checks interactability again, so a button locked during the press stays
 * silent.
 */
#include "engine/ui/button.h"

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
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
    Press(e.pointerId);
}

void Button::Press(int pointerId) {
    pressedPointer_ = pointerId;
    // A second press while tinted must not save the tinted colour as the original, or red 1.0
    // would come back as 0.72.
    if (Graphic* g = GetComponent<Graphic>(); g && !colorBeforePress_) {
        colorBeforePress_ = g->Color();
        const glm::vec4 c = *colorBeforePress_;
        g->SetColor({c.r * pressedTint.r, c.g * pressedTint.g, c.b * pressedTint.b, c.a});
    }
}

void Button::Release() {
    pressedPointer_.reset();
    if (!colorBeforePress_)
        return;
    if (Graphic* g = GetComponent<Graphic>()) {
        // A fade may have changed the alpha meanwhile; only the tint is taken back.
        g->SetColor({colorBeforePress_->r, colorBeforePress_->g, colorBeforePress_->b, g->Alpha()});
    }
    colorBeforePress_.reset();
}

void Button::OnPointerDrag(const PointerEvent& e) {
    (void)e;
}

void Button::OnPointerUp(const PointerEvent& e, bool canceled) {
    if (!pressedPointer_ || *pressedPointer_ != e.pointerId)
        return;
    // Released before the click, so onClick listeners see the button up and its colour restored.
    Release();
    if (canceled)
        return;
    const RectTransform* rect = GetComponent<RectTransform>();
    if (rect && rect->ScreenRect().Contains(e.position))
        Click();
}

}  // namespace Engine::UI
