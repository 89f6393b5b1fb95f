#pragma once

#include <memory>
#include <vector>

#include "windowed_ui/core/transition.h"
#include "windowed_ui/transitions/default_value.h"
#include "windowed_ui/transitions/tween_element.h"

namespace WindowedUI::Transitions {

/// A transition written as a small script: starting values set in list order, then one
/// sequence of timed elements, each placed at its own start time (list order does not decide
/// timing). A `DefaultWindowState` registers the transition as a blocker before any tween runs;
/// a `WindowStateTween` releases it at its time. The transition keeps no state between plays:
/// overlapping plays run independent sequences, each adding and removing its own entry.
class TweenTransition : public Core::Transition {
  public:
    TweenTransition() = default;
    /// A deep copy (every value and element cloned).
    TweenTransition(const TweenTransition& other);
    TweenTransition& operator=(const TweenTransition& other);
    TweenTransition(TweenTransition&&) = default;
    TweenTransition& operator=(TweenTransition&&) = default;

    std::vector<std::unique_ptr<ADefaultValue>> _defaultValues;
    std::vector<std::unique_ptr<ATweenElement>> _tweenElements;

    /// Always 0: a tween transition's length is that of its elements, which nothing reads.
    float Duration() const override { return 0.0f; }
    /// Sets the starting values, then builds and starts the sequence (not kept, never killed).
    void Play(Core::UIWindow& window) override;

    /// Authoring helpers: append a value or element and return it for filling in.
    template <class T>
    T& AddDefault() {
        auto p = std::make_unique<T>();
        T& ref = *p;
        _defaultValues.push_back(std::move(p));
        return ref;
    }
    template <class T>
    T& AddElement() {
        auto p = std::make_unique<T>();
        T& ref = *p;
        _tweenElements.push_back(std::move(p));
        return ref;
    }
};

}  // namespace WindowedUI::Transitions
