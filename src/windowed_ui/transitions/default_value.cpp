/*
 * Puts window parts into their starting state before a transition's tweens are built. The
 * window-level `Set` resolves the named part and passes it to the part-level overload, which the
 * visual values override. Registering a blocker overrides the window-level overload instead, so it
 * does no part lookup.
 */
#include "windowed_ui/transitions/default_value.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "windowed_ui/core/transition.h"
#include "windowed_ui/core/ui_window.h"

namespace WindowedUI::Transitions {

void ADefaultValue::Set(Core::UIWindow& window, Core::Transition& transition) {
    Set(window.GetObject(ObjectName), window, transition);
}

void ADefaultValue::Set(Engine::UI::RectTransform* part, Core::UIWindow& window,
                        Core::Transition& transition) {
    (void)part, (void)window, (void)transition;
}

// As with the elements: a part the window did not find is skipped (the window reported it).

void DefaultAlpha::Set(Engine::UI::RectTransform* part, Core::UIWindow& window, Core::Transition&) {
    if (!part)
        return;
    // A successful write returns at once; either kind of missing component falls through to the
    // shared error below.
    if (IsImage) {
        if (auto* image = part->GetComponent<Engine::UI::Image>()) {
            image->SetAlpha(Value);
            return;
        }
    } else if (auto* group = part->GetComponent<Engine::UI::CanvasGroup>()) {
        group->alpha = Value;
        return;
    }
    Engine::Log::Error("DefaultAlpha: part " + part->gameObject().Name() + " of window " + window.Name() +
                       " has no " + (IsImage ? "image" : "canvas group"));
}

void DefaultObjectState::Set(Engine::UI::RectTransform* part, Core::UIWindow&, Core::Transition&) {
    if (part)
        part->gameObject().SetActive(NewState);
}

void DefaultPosition::Set(Engine::UI::RectTransform* part, Core::UIWindow&, Core::Transition&) {
    if (!part)
        return;
    // The anchored branch drops the depth: a `Position` of (10, 20, 5) writes 10 and 20, and the 5
    // is unused.
    if (IsWorldPosition)
        part->SetPosition(Position);
    else
        part->SetAnchoredPosition({Position.x, Position.y});
}

void DefaultScale::Set(Engine::UI::RectTransform* part, Core::UIWindow&, Core::Transition&) {
    if (part)
        part->transform().SetLocalScale(Scale);
}

// Adds an entry without looking for an existing one, so playing twice leaves two entries, each
// needing its own removal. The list holds the transition's address, so the transition must stay in
// place until `WindowStateTween` has removed it.
void DefaultWindowState::Set(Core::UIWindow& window, Core::Transition& transition) {
    (State ? window.OpenBlockers() : window.CloseBlockers()).push_back(&transition);
}

}  // namespace WindowedUI::Transitions
