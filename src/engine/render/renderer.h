#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/behaviour.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace Engine::Render {

/// Where a camera looks from, handed to renderers that face the camera (sprites, particles).
struct CameraView {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

/// One mesh to draw with one material and one object-to-world matrix.
struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    glm::mat4 objectToWorld{1.0f};
};

/// Base of everything a camera draws. A renderer draws while it is enabled and its object is
/// active; cameras pick renderers by their object's layer.
class Renderer : public Behaviour {
  public:
    /// Fills `out` with what to draw for this view; false when there is nothing to draw.
    virtual bool GetDrawItem(const CameraView& view, DrawItem& out) = 0;

    /// Where other opaque geometry hides this renderer, it shows as this flat colour (alpha: how
    /// strongly) over what hides it; never while the alpha is 0. Only opaque materials show.
    glm::vec4 silhouette{0.0f};
};

}  // namespace Engine::Render
