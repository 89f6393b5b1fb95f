/*
 * Copies a tween transition deeply and plays it on a window. Starting values are applied before
 * the elements are placed, so tweens are built on parts already in their starting state.
 */
#include "windowed_ui/transitions/tween_transition.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "windowed_ui/core/ui_window.h"

namespace WindowedUI::Transitions {

TweenTransition::TweenTransition(const TweenTransition& other) : Core::Transition(other) {
    *this = other;
}

TweenTransition& TweenTransition::operator=(const TweenTransition& other) {
    // Without this check, the clears below would empty the source as well.
    if (this == &other)
        return *this;
    _defaultValues.clear();
    _tweenElements.clear();
    // Null entries are dropped, so a list of A, null, B is copied as A, B.
    for (auto& v : other._defaultValues)
        if (v)
            _defaultValues.push_back(v->Clone());
    for (auto& e : other._tweenElements)
        if (e)
            _tweenElements.push_back(e->Clone());
    return *this;
}

void TweenTransition::Play(Core::UIWindow& window) {
    for (auto& v : _defaultValues)
        if (v)
            v->Set(window, *this);
    Engine::Sequence sequence = Engine::Tweens::NewSequence(window.scene());
    for (auto& e : _tweenElements)
        if (e)
            e->Play(window, *this, sequence);
}

}  // namespace WindowedUI::Transitions
