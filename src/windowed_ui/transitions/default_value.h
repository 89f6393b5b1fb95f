#pragma once

#include <memory>
#include <string>

#include <glm/vec3.hpp>

namespace Engine::UI {
class RectTransform;
}

namespace WindowedUI::Core {
class Transition;
class UIWindow;
}  // namespace WindowedUI::Core

namespace WindowedUI::Transitions {

/// A starting value a tween transition sets on the window part named `ObjectName` (empty:
/// the window) before its sequence is built.
class ADefaultValue {
  public:
    virtual ~ADefaultValue() = default;

    std::string ObjectName;

    /// Looks the part up with `window.GetObject(ObjectName)` and sets the value.
    virtual void Set(Core::UIWindow& window, Core::Transition& transition);
    /// Sets the value on `part` (null when the window did not find it). Empty in the base.
    virtual void Set(Engine::UI::RectTransform* part, Core::UIWindow& window, Core::Transition& transition);
    /// A member-wise copy.
    virtual std::unique_ptr<ADefaultValue> Clone() const = 0;
};

/// The alpha of the part's image colour (`IsImage`; red, green, blue kept) or of its canvas group.
class DefaultAlpha : public ADefaultValue {
  public:
    bool IsImage = false;
    float Value = 0.0f;
    using ADefaultValue::Set;
    void Set(Engine::UI::RectTransform* part, Core::UIWindow& window, Core::Transition& transition) override;
    std::unique_ptr<ADefaultValue> Clone() const override { return std::make_unique<DefaultAlpha>(*this); }
};

/// Activates (`NewState`) or deactivates the part's object.
class DefaultObjectState : public ADefaultValue {
  public:
    bool NewState = false;
    using ADefaultValue::Set;
    void Set(Engine::UI::RectTransform* part, Core::UIWindow& window, Core::Transition& transition) override;
    std::unique_ptr<ADefaultValue> Clone() const override {
        return std::make_unique<DefaultObjectState>(*this);
    }
};

/// The part's world position (`IsWorldPosition`: screen pixels and depth), else the x and y of
/// its anchored position (the depth component stays).
class DefaultPosition : public ADefaultValue {
  public:
    bool IsWorldPosition = false;
    glm::vec3 Position{0.0f};
    using ADefaultValue::Set;
    void Set(Engine::UI::RectTransform* part, Core::UIWindow& window, Core::Transition& transition) override;
    std::unique_ptr<ADefaultValue> Clone() const override { return std::make_unique<DefaultPosition>(*this); }
};

/// The part's local scale.
class DefaultScale : public ADefaultValue {
  public:
    glm::vec3 Scale{1.0f};
    using ADefaultValue::Set;
    void Set(Engine::UI::RectTransform* part, Core::UIWindow& window, Core::Transition& transition) override;
    std::unique_ptr<ADefaultValue> Clone() const override { return std::make_unique<DefaultScale>(*this); }
};

/// Registers the transition as one of the window's open blockers (`State`) or close blockers.
/// Needs no part.
class DefaultWindowState : public ADefaultValue {
  public:
    bool State = true;
    void Set(Core::UIWindow& window, Core::Transition& transition) override;
    using ADefaultValue::Set;
    std::unique_ptr<ADefaultValue> Clone() const override {
        return std::make_unique<DefaultWindowState>(*this);
    }
};

}  // namespace WindowedUI::Transitions
