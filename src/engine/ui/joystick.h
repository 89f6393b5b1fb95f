#pragma once

#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/input.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"

namespace Engine::UI {

/// Where a stick rests: anchors and pivot both at `anchor` (fractions of the parent), offset by
/// `position` canvas units.
struct StickPlacement {
    glm::vec2 anchor{0.0f, 0.0f};
    glm::vec2 position{0.0f, 0.0f};
};

/// The on-screen stick. A pointer that starts inside its rectangle grabs the knob; the
/// deflection is the pointer's offset from the rectangle's centre as a fraction of the
/// radius (`handleRange` times half the shorter side), clamped to the unit circle, and 0
/// inside the dead zone. With no pointer on it, the arrow keys and W, A, S, D deflect it.
///
/// A floating stick moves its centre to where a press inside `zone` lands (a `JoystickZone`
/// on the zone's element hands it those presses), so the first touch reads 0 and the thumb
/// steers from there; released, it goes back to its resting place.
class Joystick : public Behaviour, public IPointerHandler {
  public:
    float handleRange = 1.0f;  ///< radius as a fraction of half the rectangle's shorter side
    float deadZone = 0.1f;     ///< deflections shorter than this (fraction of radius) read 0
    bool useKeys = true;       ///< arrow keys and WASD deflect it when no pointer holds it
    /// Optional knob drawn at the deflection; its anchored position is set each change.
    Ref<RectTransform> handle;
    /// Lands the stick where a press starts inside `zone` (or inside its own rectangle).
    bool floating = false;
    /// The screen area of a floating stick; empty: its own rectangle.
    Ref<RectTransform> zone;
    /// Where the stick rests on a screen wider than tall; unset: where it was authored.
    std::optional<StickPlacement> landscapePlacement;

    /// Signed deflection along "horizontal" (right positive) or "vertical" (up positive),
    /// in -1..1; 0 when released. Throws std::invalid_argument for any other axis name.
    float GetAxis(std::string_view axisName) const;
    float Horizontal() const { return value_.x; }
    float Vertical() const { return value_.y; }
    glm::vec2 Direction() const { return value_; }
    bool IsHeld() const { return pointer_.has_value(); }
    /// Releases the stick: the holding pointer is dropped, a floating stick goes back to its
    /// resting place and both axes read 0 until a new pointer grabs it.
    void Reset();

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e, bool canceled) override;
    /// Reads the keys of this frame when no pointer holds the stick (canvas system).
    void ReadKeys(const Input& input);
    /// Puts a stick that no pointer holds at its resting place for `screen`'s orientation
    /// (canvas system, before the frame's pointers). Does nothing for a fixed stick without a
    /// landscape placement.
    void Rest(const Screen& screen);
    /// True when a press at `screenPoint` would land a floating stick.
    bool InZone(glm::vec2 screenPoint) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Layout {
        glm::vec2 anchorMin, anchorMax, pivot;
        glm::vec3 anchoredPosition;
    };
    void SetDeflection(glm::vec2 raw);
    void LandAt(glm::vec2 screenPoint);
    void PlaceAt(const Layout& layout);

    std::optional<Layout> authored_;

    std::optional<int> pointer_;
    glm::vec2 value_{0.0f};
    bool keysDeflect_ = false;
};

}  // namespace Engine::UI
