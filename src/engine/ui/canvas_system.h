#pragma once

#include <map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/input.h"
#include "engine/core/ref.h"
#include "engine/core/scene_system.h"
#include "engine/ui/rect_transform.h"

namespace Engine {
class GameObject;
class Behaviour;
class Input;
}  // namespace Engine

namespace Engine::UI {

class Canvas;
class Graphic;
class Joystick;
struct PointerEvent;

/// One graphic to draw: where, and with which alpha (its colour's alpha times its groups').
struct DrawItem {
    const Canvas* canvas = nullptr;    ///< non-owning
    const Graphic* graphic = nullptr;  ///< non-owning; an `Image` or a `Text`
    ResolvedRect rect;                 ///< pixels (screen space) or canvas units (world space)
    float alpha = 1.0f;
};

/// Routes touches and the mouse to canvas elements, once per frame after the input poll.
///
/// A pointer that begins goes to the topmost element under it (see `HitTest`) and from
/// there to the nearest pointer handler (button, joystick) on it or its ancestors, which
/// then captures the pointer until it ends. Mouse button 0 is the pointer `kMousePointerId`.
/// Joysticks then read the keys. World-space canvases follow their targets.
class CanvasSystem : public SceneSystem {
  public:
    explicit CanvasSystem(Scene& scene) : scene_(scene) {}

    void OnInputPolled(Scene& scene) override;

    /// The topmost element under `screenPoint` (pixels, origin bottom-left), or null.
    ///
    /// Screen-space canvases are tried from the highest sorting order down; within a canvas
    /// later siblings and children lie on top. An element counts when its object is active,
    /// it has a rectangle containing the point, it carries an enabled graphic that is a
    /// raycast target or an enabled pointer handler, and no enclosing canvas group has
    /// `blocksRaycasts` off (such groups let touches through to what lies underneath).
    GameObject* HitTest(glm::vec2 screenPoint) const;

    /// Canvases that are enabled on active objects, in draw order (bottom first): by sorting
    /// order, then by the order they were enabled.
    std::vector<Canvas*> CanvasesInDrawOrder() const;
    /// Every enabled graphic on an active object of those canvases, bottom first: canvases in
    /// draw order, and within a canvas parents before children, siblings in order. Valid until
    /// objects change; the renderer calls it once per frame.
    std::vector<DrawItem> DrawList() const;

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    void Register(Joystick& joystick);
    void Unregister(Joystick& joystick);

  private:
    void Press(const PointerEvent& e);
    void Drag(const PointerEvent& e);
    void Release(const PointerEvent& e, bool canceled);

    Scene& scene_;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<Joystick>> joysticks_;
    // Kept from frame to frame for the copies input handling works on.
    std::vector<Ref<Joystick>> sticksCopy_;
    std::vector<Ref<Canvas>> canvasesCopy_;
    std::vector<Touch> touchesCopy_;
    std::map<int, Ref<Behaviour>> captured_;  // pointer id -> handler holding it
};

}  // namespace Engine::UI
