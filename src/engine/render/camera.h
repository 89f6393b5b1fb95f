#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/layers.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace Engine {
class Scene;
}

namespace Engine::Render {

enum class CameraClearFlags { SolidColor, Depth, Nothing };
enum class RenderingPath { Forward };

/// Part of a render target in normalised coordinates (0..1, origin bottom-left).
struct ViewportRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
};

/// A view of the scene. Enabled cameras render every frame, in order of `depth`; a disabled
/// camera renders only when `Render` or `RenderWithShader` is called. It looks along its
/// object's forward (+z) axis with its up (+y) up.
class Camera : public Behaviour {
  public:
    float fieldOfView = 60.0f;     ///< vertical, degrees
    float nearClipPlane = 0.3f;    ///< world units
    float farClipPlane = 1000.0f;  ///< world units
    bool orthographic = false;
    float orthographicSize = 5.0f;  ///< half the view height in world units
    ViewportRect rect;
    std::uint32_t cullingMask = Layers::AllLayers;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    RenderingPath renderingPath = RenderingPath::Forward;
    bool allowHDR = false;
    float depth = 0.0f;
    /// Renders into this image instead of the screen.
    std::shared_ptr<RenderTexture> targetTexture;

    /// The first active, enabled camera on an object tagged "MainCamera", or null.
    static Camera* Main(const Scene& scene);

    /// Copies every setting (not the enabled flag or the transform) from another camera.
    void CopyFrom(const Camera& other);

    glm::mat4 ViewMatrix() const;
    /// The projection for this aspect ratio (width / height), into OpenGL clip space.
    glm::mat4 ProjectionMatrix(float aspect) const;
    /// The camera's pixel rectangle (x, y, width, height) in a target of this size.
    glm::ivec4 PixelRect(int targetWidth, int targetHeight) const;
    /// A world point in viewport coordinates: x, y in 0..1 from the bottom-left of the
    /// camera's rectangle, z the distance in front of the camera (negative behind it).
    glm::vec3 WorldToViewportPoint(const glm::vec3& world, float aspect) const;
    /// A world point in pixels of a screen of this size (origin bottom-left), z as above.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, int screenWidth, int screenHeight) const;

    /// `WorldToScreenPoint` for many points: the matrices are worked out once, when made.
    struct ScreenProjection {
        glm::mat4 view, projection;
        glm::ivec4 rect;
        glm::vec3 operator()(const glm::vec3& world) const;
    };
    ScreenProjection ScreenProjectionFor(int screenWidth, int screenHeight) const;

    /// Renders now with the camera's settings (nothing without a graphics device).
    void Render();
    /// Renders now with `shader` in place of each object's shader: with an empty tag every
    /// object is drawn with the shader's first sub-shader; otherwise each object is drawn with
    /// the sub-shader whose `replacementTag` value equals that of the object's own shader, and
    /// objects without a match are skipped.
    void RenderWithShader(const Shader* shader, const std::string& replacementTag);
};

}  // namespace Engine::Render
