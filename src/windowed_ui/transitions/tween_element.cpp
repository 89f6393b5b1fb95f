/*
 * Turns authored steps into tweens and callbacks inside a sequence the transition supplies. The
 * window-level `Play` resolves the named part and hands it to the part-level overload, where each
 * visual step builds its tween and inserts it through `Place`. Steps that switch state insert a
 * callback instead, which acts when the sequence reaches it, not when the step is built. A step
 * that lacks its part or component adds nothing, and the others still run.
 */
#include "windowed_ui/transitions/tween_element.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "windowed_ui/core/transition.h"
#include "windowed_ui/core/ui_window.h"
#include "windowed_ui/transitions/tween_extensions.h"

namespace WindowedUI::Transitions {
namespace {

// A part the window could not find was already reported by the window; the step is skipped.
// A part without the component a step needs is reported here and skipped.
template <class T>
T* Need(Engine::UI::RectTransform& part, Core::UIWindow& window, const char* element, const char* what) {
    // Returns null after logging, so callers test the result and leave the step out of the
    // sequence.
    if (T* c = part.GetComponent<T>())
        return c;
    Engine::Log::Error(std::string(element) + ": part " + part.gameObject().Name() + " of window " +
                       window.Name() + " has no " + what);
    return nullptr;
}

}  // namespace

void ATweenElement::Play(Core::UIWindow& window, Core::Transition& transition, Engine::Sequence& sequence) {
    Play(window.GetObject(ObjectName), window, transition, sequence);
}

void ATweenElement::Play(Engine::UI::RectTransform* part, Core::UIWindow& window,
                         Core::Transition& transition, Engine::Sequence& sequence) {
    (void)part, (void)window, (void)transition, (void)sequence;
}

// The position in the sequence comes from `StartTime` alone: a step at 0.2 s lasting 0.5 s ends at
// 0.7 s wherever it stands in the list.
void ATweenElement::Place(Engine::Sequence& sequence, Engine::Tween tween) const {
    tween.SetEase(Ease);
    sequence.Insert(StartTime, tween);
}

void FadeTween::Play(Engine::UI::RectTransform* part, Core::UIWindow& window, Core::Transition&,
                     Engine::Sequence& sequence) {
    if (!part)
        return;
    if (IsImage) {
        if (auto* image = Need<Engine::UI::Image>(*part, window, "FadeTween", "image"))
            Place(sequence, TweenExtensions::TweenFade(*image, EndValue, Duration));
    } else if (auto* group = Need<Engine::UI::CanvasGroup>(*part, window, "FadeTween", "canvas group")) {
        Place(sequence, TweenExtensions::TweenFade(*group, EndValue, Duration));
    }
}

void MoveTween::Play(Engine::UI::RectTransform* part, Core::UIWindow&, Core::Transition&,
                     Engine::Sequence& sequence) {
    if (!part)
        return;
    if (IsWorldPosition)
        Place(sequence, Engine::UI::TweenPosition(*part, EndPosition, Duration));
    else
        Place(sequence, TweenExtensions::TweenAnchoredPosition(*part, EndPosition, Duration));
}

void ScaleTween::Play(Engine::UI::RectTransform* part, Core::UIWindow&, Core::Transition&,
                      Engine::Sequence& sequence) {
    if (!part)
        return;
    Place(sequence, Engine::Tweens::Scale(part->transform(), EndScale, Duration));
}

void ObjectActiveStateTween::Play(Engine::UI::RectTransform* part, Core::UIWindow&, Core::Transition&,
                                  Engine::Sequence& sequence) {
    if (!part)
        return;
    // The callback fires later, so it captures a handle and a copy of the flag rather than `this`.
    // The object may be destroyed by then, and editing or deleting the element must not affect a
    // sequence already running.
    Engine::Ref<Engine::GameObject> object(part->gameObject());
    const bool state = NewState;
    sequence.InsertCallback(StartTime, [object, state] {
        if (Engine::GameObject* o = object.Get())
            o->SetActive(state);
    });
}

// The release does not follow the other steps' durations: to hold the window through a fade that
// starts at 0 s and lasts 0.3 s, `StartTime` here must be at least 0.3.
void WindowStateTween::Play(Core::UIWindow& window, Core::Transition& transition,
                            Engine::Sequence& sequence) {
    Engine::Ref<Core::UIWindow> target(window);
    // Used just for comparison inside the callback and not dereferenced; it must be the same
    // address that `DefaultWindowState` registered.
    Core::Transition* blocker = &transition;
    const bool opening = IsOpening;
    sequence.InsertCallback(StartTime, [target, blocker, opening] {
        Core::UIWindow* w = target.Get();
        if (!w)
            return;
        // Taken by reference when the callback fires, so the erase changes the window's own list
        // as it is at that moment.
        auto& list = opening ? w->OpenBlockers() : w->CloseBlockers();
        // Removes just the first match: with two overlapping plays the list goes from two entries
        // to one, and the second play's callback removes the other. If there is no entry, nothing
        // happens.
        auto it = std::find(list.begin(), list.end(), blocker);
        if (it != list.end())
            list.erase(it);
    });
}

}  // namespace WindowedUI::Transitions
