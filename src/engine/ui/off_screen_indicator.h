#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/input.h"
#include "engine/core/ref.h"
#include "engine/core/scene_system.h"

namespace Engine {
class Transform;
}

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

/// Keeps the enabled markers and, for a camera, turns every marker whose object lies outside
/// the view into an arrow on the screen's edge pointing towards it. A marker behind the camera
/// gets an arrow on the side it lies on (left, right, above, below as seen from the camera;
/// straight behind: the bottom edge).
class OffScreenIndicator : public SceneSystem {
  public:
    explicit OffScreenIndicator(Scene& scene) { (void)scene; }

    float edgeMargin = 48.0f;  ///< pixels between the arrow and the screen edge

    /// Arrows for the markers outside the view, in the order the markers were enabled.
    std::vector<IndicatorArrow> Arrows(const IndicatorCamera& camera, const Screen& screen) const;
    /// Enabled markers on active objects, in the order they were enabled.
    std::vector<OffScreenTarget*> Targets() const;

    void Register(OffScreenTarget& target);
    void Unregister(OffScreenTarget& target);

  private:
    std::vector<Ref<OffScreenTarget>> targets_;
};

}  // namespace Engine::UI
