/*
 * Turns pointer or key input into a deflection inside the unit circle and moves the knob to match.
 * Pointer events and `ReadKeys` both end in `SetDeflection`, which applies the clamp and the dead
 * zone. `pointer_` holds the id of the pointer that has the stick; while it is set, `ReadKeys` and
 * `Rest` do nothing. On a press, a floating stick is first moved by `LandAt`, and `Reset` later
 * returns it through `Rest`.
 */
#include "engine/ui/joystick.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/scene.h"
#include "engine/ui/canvas_system.h"

namespace Engine::UI {

float Joystick::GetAxis(std::string_view axisName) const {
    if (axisName == "horizontal")
        return value_.x;
    if (axisName == "vertical")
        return value_.y;
    throw std::invalid_argument("Joystick has no axis \"" + std::string(axisName) +
                                "\"; use \"horizontal\" or \"vertical\"");
}

void Joystick::OnEnable() {
    scene().GetOrAddSystem<CanvasSystem>().Register(*this);
}

void Joystick::OnDisable() {
    Reset();
    // `GetSystem` rather than `GetOrAddSystem`, so disabling does not create a system just to
    // leave it.
    if (auto* system = scene().GetSystem<CanvasSystem>())
        system->Unregister(*this);
}

void Joystick::Reset() {
    // Has to be cleared before `Rest`, which returns at once while a pointer holds the stick.
    pointer_.reset();
    keysDeflect_ = false;
    Rest(scene().screen());
    SetDeflection({0.0f, 0.0f});
}

void Joystick::SetDeflection(glm::vec2 raw) {
    const float length = glm::length(raw);
    // Shorter vectors keep their length. Right and Up together give (1, 1), of length 1.41, which
    // becomes about (0.71, 0.71).
    if (length > 1.0f)
        raw /= length;
    // Values past the dead zone are not rescaled: with 0.1, a length of 0.09 reads 0 and 0.11
    // reads 0.11.
    value_ = (length < deadZone) ? glm::vec2(0.0f) : raw;
    if (RectTransform* knob = handle.Get()) {
        // The knob is a child: its anchored position is in this element's frame units.
        if (const RectTransform* self = GetComponent<RectTransform>()) {
            const ResolvedRect r = self->Resolve();
            const float radius = handleRange * 0.5f * std::min(r.rect.Size().x, r.rect.Size().y);
            // Converts the pixel radius to frame units, with 1 standing in for a zero scale to
            // avoid dividing by it. A radius of 100 at scale 2 puts a fully deflected knob 50
            // units out.
            const glm::vec2 scale(r.scale.x == 0.0f ? 1.0f : r.scale.x, r.scale.y == 0.0f ? 1.0f : r.scale.y);
            knob->SetAnchoredPosition(value_ * radius / scale);
        }
    }
}

bool Joystick::InZone(glm::vec2 p) const {
    if (const RectTransform* area = zone.Get())
        return area->ScreenRect().Contains(p);
    const RectTransform* self = GetComponent<RectTransform>();
    return self && self->ScreenRect().Contains(p);
}

void Joystick::PlaceAt(const Layout& l) {
    RectTransform* self = GetComponent<RectTransform>();
    self->anchorMin = l.anchorMin;
    self->anchorMax = l.anchorMax;
    self->pivot = l.pivot;
    self->anchoredPosition = l.anchoredPosition;
}

void Joystick::Rest(const Screen& screen) {
    RectTransform* self = GetComponent<RectTransform>();
    if (pointer_ || !self || (!floating && !landscapePlacement))
        return;
    // Saved once, before `PlaceAt` first overwrites the rectangle. Anchors, pivot or position
    // changed by other code after that are undone by the next `Rest` that gets this far.
    if (!authored_)
        authored_ = Layout{self->anchorMin, self->anchorMax, self->pivot, self->anchoredPosition};
    if (landscapePlacement && screen.width > screen.height) {
        const StickPlacement& p = *landscapePlacement;
        // One point serves as both anchors and the pivot; only the depth is kept from the authored
        // layout. A square screen takes the other branch.
        PlaceAt({p.anchor, p.anchor, p.anchor, {p.position, authored_->anchoredPosition.z}});
    } else {
        PlaceAt(*authored_);
    }
}

void Joystick::LandAt(glm::vec2 p) {
    RectTransform* self = GetComponent<RectTransform>();
    if (!self)
        return;
    Rest(scene().screen());  // remembers the resting place before the first move
    // The anchored position is in the parent's units: pixels over the scale above this element.
    const ResolvedRect r = self->Resolve();
    const glm::vec3 own = self->LocalScale();
    // Dividing out the element's own scale leaves the parent's: 3 over 1.5 gives 2, so a press 80
    // pixels right of the centre moves the stick 40 units.
    const glm::vec2 scale(own.x == 0.0f || r.scale.x == 0.0f ? 1.0f : r.scale.x / own.x,
                          own.y == 0.0f || r.scale.y == 0.0f ? 1.0f : r.scale.y / own.y);
    self->SetAnchoredPosition(glm::vec2(self->anchoredPosition) + (p - r.rect.Center()) / scale);
}

void Joystick::OnPointerDown(const PointerEvent& e) {
    // Landing comes before the drag below, so that the deflection is measured from the new centre.
    if (floating && InZone(e.position))
        LandAt(e.position);
    // The latest press takes the stick over; events of an earlier pointer then fail the id checks.
    pointer_ = e.pointerId;
    keysDeflect_ = false;
    OnPointerDrag(e);
}

void Joystick::OnPointerDrag(const PointerEvent& e) {
    if (!pointer_ || *pointer_ != e.pointerId)
        return;
    const RectTransform* self = GetComponent<RectTransform>();
    if (!self)
        return;
    const Rect r = self->ScreenRect();
    // A 200 by 100 pixel rectangle with `handleRange` 1 has a radius of 50, so a pointer 25 pixels
    // right of the centre reads 0.5.
    const float radius = handleRange * 0.5f * std::min(r.Size().x, r.Size().y);
    if (radius <= 0.0f)
        return;
    SetDeflection((e.position - r.Center()) / radius);
}

void Joystick::OnPointerUp(const PointerEvent& e, bool canceled) {
    (void)canceled;
    if (!pointer_ || *pointer_ != e.pointerId)
        return;
    Reset();
}

void Joystick::ReadKeys(const Input& input) {
    if (!useKeys || pointer_)
        return;
    glm::vec2 d{0.0f};
    if (input.GetKey(Key::Right) || input.GetKey(Key::D))
        d.x += 1.0f;
    if (input.GetKey(Key::Left) || input.GetKey(Key::A))
        d.x -= 1.0f;
    if (input.GetKey(Key::Up) || input.GetKey(Key::W))
        d.y += 1.0f;
    if (input.GetKey(Key::Down) || input.GetKey(Key::S))
        d.y -= 1.0f;
    // Opposite keys cancel out, so holding Left and Right alone counts as no key.
    if (d != glm::vec2(0.0f)) {
        keysDeflect_ = true;
        SetDeflection(d);
    } else if (keysDeflect_) {
        // Only a deflection the keys made is cleared by letting go of them.
        keysDeflect_ = false;
        SetDeflection({0.0f, 0.0f});
    }
}

}  // namespace Engine::UI
