#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/input.h"
#include "engine/core/ref.h"

namespace Engine {
class Scene;
class Transform;
}  // namespace Engine

namespace Engine::UI {

class OffScreenTarget;

/// What the indicator shows for one marker outside the view.
struct IndicatorArrow {
    Ref<OffScreenTarget> target;
    glm::vec2 position{0.0f};   ///< screen pixels (origin bottom-left), `edgeMargin` inside the edge
    float angleDegrees = 0.0f;  ///< direction the arrow points, counter-clockwise from +x (right)
};

/// A camera as the indicator needs it: its pose (looking along its transform's forward,
/// up along its up) and its vertical field of view.
struct IndicatorCamera {
    const Transform* transform = nullptr;  ///< non-owning
    float verticalFovDegrees = 60.0f;
    float nearClip = 0.1f;  ///< world units
};

/// For a camera, turns every enabled marker whose object lies outside the view into an arrow on
/// the screen's edge pointing towards it. A marker behind the camera gets an arrow on the side
/// it lies on (left, right, above, below as seen from the camera; straight behind: the bottom
/// edge). Markers register themselves with the scene while enabled, so adding, enabling,
/// disabling and removing them needs no bookkeeping and no walk of the scene. Holds a reference to the scene;
/// use it within its life.
class OffScreenIndicator {
  public:
    explicit OffScreenIndicator(const Scene& scene) : scene_(scene) {}

    float edgeMargin = 48.0f;  ///< pixels between the arrow and the screen edge

    /// Arrows for the markers outside the view, in scene order (depth-first from the roots).
    std::vector<IndicatorArrow> Arrows(const IndicatorCamera& camera, const Screen& screen) const;
    /// The same arrows into `out` (cleared first): a caller that keeps `out` from frame to frame
    /// asks each frame without allocating.
    void Arrows(const IndicatorCamera& camera, const Screen& screen, std::vector<IndicatorArrow>& out) const;
    /// Enabled markers on active, not destroyed objects, in scene order.
    std::vector<OffScreenTarget*> Targets() const;

  private:
    const Scene& scene_;
};

}  // namespace Engine::UI
