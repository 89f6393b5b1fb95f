/*
 * Finds where an element ends up by recursing through its ancestors to the canvas, or to the bare
 * screen when there is none, and composing one frame per level on the way back. Layout happens in
 * unscaled units inside each frame, and scale enters only through the map to the output. Resolving
 * maps the finished corners, while setting a position runs the parent's map backwards. No frame is
 * cached, so each query walks the chain again and sees the ancestors' current values.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"

namespace Engine::UI {
namespace {

// An element's own coordinate frame: its rectangle in canvas units and the map from that
// frame to the output (pixels or canvas-local units): out = offset + scale * local.
struct Frame {
    Rect local;
    glm::vec2 offset{0.0f};
    glm::vec2 scale{1.0f};
    float depth = 0.0f;
    glm::vec2 Map(glm::vec2 p) const { return offset + scale * p; }
};

Frame RootFrame(const RectTransform& element, const Screen& screen) {
    Frame f;
    if (const Canvas* canvas = element.GetCanvas()) {
        const float s = canvas->ScaleFactor(screen);
        f.local = {{0.0f, 0.0f}, canvas->CanvasSize(screen)};
        f.scale = glm::vec2(s);
        // A screen-space canvas lays out inside the safe area: its root rectangle keeps clear of
        // the insets (scale and canvas units stay those of the whole screen).
        if (canvas->renderMode == RenderMode::ScreenSpace) {
            // Insets are in pixels but the rectangle is in canvas units, hence the division: at a
            // scale factor of 2, a left inset of 60 pixels moves the edge by 30 units.
            const SafeInsets& a = screen.safeArea;
            f.local.min += glm::vec2(a.left, a.bottom) / s;
            f.local.max -= glm::vec2(a.right, a.top) / s;
        }
    } else {
        f.local = {{0.0f, 0.0f}, {static_cast<float>(screen.width), static_cast<float>(screen.height)}};
    }
    return f;
}

// Where the element's pivot sits when its anchored position is zero, in the parent frame.
glm::vec2 ReferencePoint(const RectTransform& e, const Rect& parent) {
    // The pivot also picks the point between the anchors: with anchors 0 and 1 across a parent 800
    // wide and a pivot of 0.25, the reference lies 200 from the parent's left edge.
    const glm::vec2 aMin = parent.min + e.anchorMin * parent.Size();
    const glm::vec2 aMax = parent.min + e.anchorMax * parent.Size();
    return aMin + e.pivot * (aMax - aMin);
}

// Declared ahead because it and ElementFrame call each other; the recursion ends where ParentRect
// returns null.
Frame ParentFrame(const RectTransform& element, const Screen& screen);

Frame ElementFrame(const RectTransform& e, const Screen& screen) {
    const Frame parent = ParentFrame(e, screen);
    const Rect& pr = parent.local;
    const glm::vec2 aMin = pr.min + e.anchorMin * pr.Size();
    const glm::vec2 aMax = pr.min + e.anchorMax * pr.Size();
    // With spread anchors the delta is relative, so a negative one shrinks: anchors 0 and 1 over
    // 800 with a delta of -40 give 760. With coinciding anchors it is the whole size.
    const glm::vec2 size = (aMax - aMin) + e.sizeDelta;
    const glm::vec2 pivotPos = ReferencePoint(e, pr) + glm::vec2(e.anchoredPosition);
    const glm::vec2 ls = glm::vec2(e.LocalScale());

    Frame f;
    f.local = {pivotPos - e.pivot * size, pivotPos + (glm::vec2(1.0f) - e.pivot) * size};
    // Scaling about the pivot: parent(pivot + ls * (p - pivot)).
    f.offset = parent.Map(pivotPos - ls * pivotPos);
    // Scales multiply down the hierarchy, whereas depth is a plain sum that scale does not touch.
    // For a pivot at 960, local scale 2 and an unscaled parent, the offset is -960, so an edge at
    // 910 maps to 860 and the pivot stays at 960.
    f.scale = parent.scale * ls;
    f.depth = parent.depth + e.anchoredPosition.z;
    return f;
}

Frame ParentFrame(const RectTransform& element, const Screen& screen) {
    if (const RectTransform* parent = element.ParentRect())
        return ElementFrame(*parent, screen);
    return RootFrame(element, screen);
}

}  // namespace

void RectTransform::StretchToParent() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    sizeDelta = {0.0f, 0.0f};
    anchoredPosition = {0.0f, 0.0f, anchoredPosition.z};
}

glm::vec3 RectTransform::LocalScale() const {
    return transform().LocalScale();
}
void RectTransform::SetLocalScale(const glm::vec3& s) {
    transform().SetLocalScale(s);
}

RectTransform* RectTransform::ParentRect() const {
    for (GameObject* o = gameObject().Parent(); o; o = o->Parent()) {
        // The canvas test comes first, so an object carrying both components ends the walk and
        // RootFrame supplies its rectangle instead.
        if (o->GetComponent<Canvas>())
            return nullptr;
        if (auto* r = o->GetComponent<RectTransform>())
            return r;
    }
    return nullptr;
}

Canvas* RectTransform::GetCanvas() const {
    for (GameObject* o = gameObject().Parent(); o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>())
            return c;
    return nullptr;
}

ResolvedRect ResolveRect(const RectTransform& element, const Screen& screen) {
    const Frame f = ElementFrame(element, screen);
    const glm::vec2 a = f.Map(f.local.min);
    const glm::vec2 b = f.Map(f.local.max);
    ResolvedRect r;
    // A negative scale swaps the mapped corners, so they are sorted again to keep min below max.
    r.rect = {glm::min(a, b), glm::max(a, b)};
    const glm::vec2 pivotLocal = f.local.min + element.pivot * f.local.Size();
    r.pivotPosition = f.Map(pivotLocal);
    r.depth = f.depth;
    r.scale = f.scale;
    return r;
}

ResolvedRect RectTransform::Resolve() const {
    return ResolveRect(*this, scene().screen());
}

glm::vec3 RectTransform::Position() const {
    const ResolvedRect r = Resolve();
    return {r.pivotPosition, r.depth};
}

void RectTransform::SetPosition(const glm::vec3& p) {
    const Frame parent = ParentFrame(*this, scene().screen());
    // A parent scaled to zero on an axis has no inverse there; dividing by 1 keeps the result
    // finite.
    const glm::vec2 safeScale = glm::vec2(parent.scale.x == 0.0f ? 1.0f : parent.scale.x,
                                          parent.scale.y == 0.0f ? 1.0f : parent.scale.y);
    const glm::vec2 pivotPos = (glm::vec2(p) - parent.offset) / safeScale;
    // The element's own scale plays no part, since scaling leaves the pivot in place. With a
    // parent scale of 2 and offset 0, a target x of 500 becomes 250, and a reference point at 200
    // leaves an anchored x of 50.
    const glm::vec2 xy = pivotPos - ReferencePoint(*this, parent.local);
    anchoredPosition = {xy.x, xy.y, p.z - parent.depth};
}

}  // namespace Engine::UI
