#pragma once

#include <optional>
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/ui/pointer_handler.h"

namespace Engine::UI {

/// A canvas button: a pointer pressed and released inside its rectangle clicks it.
///
/// The press must start on the button (it must be the topmost element under the pointer,
/// or the topmost element's nearest button ancestor). A button that is not interactable,
/// or lies under a canvas group that is not, ignores presses. While pressed, the graphic on
/// the button's own object is drawn multiplied by `pressedTint`, so a finger sees it go down.
class Button : public Behaviour, public IPointerHandler {
  public:
    bool interactable = true;
    /// The scene's audio clip played on every click; empty: none.
    std::string clickSound;
    /// Multiplies the button's graphic colour while it is pressed (alpha kept).
    glm::vec4 pressedTint{0.72f, 0.72f, 0.72f, 1.0f};
    /// Raised on every click, after the release.
    Event<> onClick;

    /// True between an accepted press and its release.
    bool IsPressed() const { return pressedPointer_.has_value(); }
    /// Own flag and enclosing canvas groups.
    bool IsInteractable() const;
    /// Clicks the button from code (tools and replays), as a release inside it would.
    void Click();

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e, bool canceled) override;

  protected:
    void OnDisable() override { Release(); }

  private:
    void Press(int pointerId);
    void Release();

    std::optional<int> pressedPointer_;
    /// The graphic's colour before the press, restored on release.
    std::optional<glm::vec4> colorBeforePress_;
};

}  // namespace Engine::UI
