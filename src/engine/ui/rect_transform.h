#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/input.h"

namespace Engine::UI {

class Canvas;

/// An axis-aligned rectangle in screen pixels (origin bottom-left, y up), or in canvas-local
/// units for a world-space canvas.
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

/// Where a rectangle ended up: its rectangle, the position of its pivot and its depth
/// (the sum of the depth components of the anchored positions up the hierarchy).
struct ResolvedRect {
    Rect rect;
    glm::vec2 pivotPosition{0.0f};
    float depth = 0.0f;
    glm::vec2 scale{1.0f};  ///< accumulated local scale: canvas units times this give pixels
};

/// The layout box of a canvas element, relative to the nearest ancestor that has one (or to
/// its canvas).
///
/// Anchors are fractions of the parent rectangle; `anchoredPosition` is the offset of the
/// pivot from the anchor reference point in reference-resolution units (x, y) plus a depth
/// component (z); `sizeDelta` is the size added to the anchor rectangle, in the same units.
/// The local scale is the owning object's `Transform` local scale (x, y), applied about the
/// pivot, so scale tweens on the transform act on the layout.
class RectTransform : public Component {
  public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec3 anchoredPosition{0.0f};     ///< reference units; z is depth
    glm::vec2 sizeDelta{100.0f, 100.0f};  ///< reference units

    /// Stretches the rectangle over its whole parent (anchors 0..1, no size delta).
    void StretchToParent();

    /// The three-dimensional anchored position (depth included).
    glm::vec3 AnchoredPosition3D() const { return anchoredPosition; }
    void SetAnchoredPosition3D(const glm::vec3& p) { anchoredPosition = p; }
    /// Sets x and y of the anchored position; the depth component stays.
    void SetAnchoredPosition(glm::vec2 p) { anchoredPosition = {p.x, p.y, anchoredPosition.z}; }

    glm::vec3 LocalScale() const;
    void SetLocalScale(const glm::vec3& s);

    /// The nearest ancestor element with a rectangle transform (null under a canvas root).
    RectTransform* ParentRect() const;
    /// The canvas this element belongs to (nearest ancestor canvas), or null.
    Canvas* GetCanvas() const;

    /// This element's rectangle for the scene's current screen size.
    ResolvedRect Resolve() const;
    Rect ScreenRect() const { return Resolve().rect; }

    /// World position of a canvas element: its pivot position in screen pixels (x, y) and its
    /// depth (z). Setting it moves the anchored position so the pivot lands there.
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& p);
};

/// Resolves an element's rectangle for a screen of `screen` pixels: anchors, pivot,
/// anchored position, size and scale of the element and of its ancestors, with the canvas's
/// reference resolution scaled to the screen. Rects are in screen pixels for screen-space
/// canvases and in canvas units for world-space canvases. Elements outside any canvas resolve
/// against the full screen at scale 1.
ResolvedRect ResolveRect(const RectTransform& element, const Screen& screen);

}  // namespace Engine::UI
