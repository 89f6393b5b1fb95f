#pragma once

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace Engine::UI {
class RectTransform;
}

namespace WindowedUI::Core {
class Transition;
class UIWindow;
}  // namespace WindowedUI::Core

namespace WindowedUI::Transitions {

/// A timed step of a tween transition: it places one tween or callback into the transition's
/// sequence at `StartTime`, acting on the window part named `ObjectName` (empty: the window).
class ATweenElement {
  public:
    virtual ~ATweenElement() = default;

    std::string ObjectName;
    float StartTime = 0.0f;  ///< seconds from the start of the sequence
    float Duration = 0.0f;   ///< seconds
    Engine::Ease Ease = Engine::kDefaultEase;

    /// Looks the part up with `window.GetObject(ObjectName)` and places the step.
    virtual void Play(Core::UIWindow& window, Core::Transition& transition, Engine::Sequence& sequence);
    /// Places the step for `part` (null when the window did not find it). Empty in the base.
    virtual void Play(Engine::UI::RectTransform* part, Core::UIWindow& window, Core::Transition& transition,
                      Engine::Sequence& sequence);
    /// A member-wise copy.
    virtual std::unique_ptr<ATweenElement> Clone() const = 0;

  protected:
    /// Inserts `tween` at `StartTime` with `Ease`.
    void Place(Engine::Sequence& sequence, Engine::Tween tween) const;
};

/// Fades the alpha of the part's image (`IsImage`) or canvas group to `EndValue`.
class FadeTween : public ATweenElement {
  public:
    bool IsImage = false;
    float EndValue = 1.0f;
    using ATweenElement::Play;
    void Play(Engine::UI::RectTransform* part, Core::UIWindow& window, Core::Transition& transition,
              Engine::Sequence& sequence) override;
    std::unique_ptr<ATweenElement> Clone() const override { return std::make_unique<FadeTween>(*this); }
};

/// Moves the part to `EndPosition`: its world position (screen pixels and depth) with
/// `IsWorldPosition`, else its three-dimensional anchored position.
class MoveTween : public ATweenElement {
  public:
    glm::vec3 EndPosition{0.0f};
    bool IsWorldPosition = false;
    using ATweenElement::Play;
    void Play(Engine::UI::RectTransform* part, Core::UIWindow& window, Core::Transition& transition,
              Engine::Sequence& sequence) override;
    std::unique_ptr<ATweenElement> Clone() const override { return std::make_unique<MoveTween>(*this); }
};

/// Scales the part's local scale to `EndScale`.
class ScaleTween : public ATweenElement {
  public:
    glm::vec3 EndScale{1.0f};
    using ATweenElement::Play;
    void Play(Engine::UI::RectTransform* part, Core::UIWindow& window, Core::Transition& transition,
              Engine::Sequence& sequence) override;
    std::unique_ptr<ATweenElement> Clone() const override { return std::make_unique<ScaleTween>(*this); }
};

/// At `StartTime`, activates (`NewState`) or deactivates the part's object.
class ObjectActiveStateTween : public ATweenElement {
  public:
    bool NewState = false;
    using ATweenElement::Play;
    void Play(Engine::UI::RectTransform* part, Core::UIWindow& window, Core::Transition& transition,
              Engine::Sequence& sequence) override;
    std::unique_ptr<ATweenElement> Clone() const override {
        return std::make_unique<ObjectActiveStateTween>(*this);
    }
};

/// At `StartTime`, removes one entry of the transition from the window's open blockers
/// (`IsOpening`) or close blockers. Needs no part.
class WindowStateTween : public ATweenElement {
  public:
    bool IsOpening = true;
    void Play(Core::UIWindow& window, Core::Transition& transition, Engine::Sequence& sequence) override;
    using ATweenElement::Play;
    std::unique_ptr<ATweenElement> Clone() const override {
        return std::make_unique<WindowStateTween>(*this);
    }
};

}  // namespace WindowedUI::Transitions
