/*
 * Derives view and projection matrices, pixel rectangles and screen positions from a camera's
 * transform and settings, and passes drawing on to the scene's RenderSystem. View space is
 * left-handed with +z forward, and clip depth runs from -1 to 1. Screen positions go through a
 * ScreenProjection, which holds the matrices ready, so projecting many points needs only one.
 */
#include "engine/render/camera.h"

#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/scene.h"
#include "engine/render/render_system.h"
#include "engine/render/scene_walk.h"

namespace Engine::Render {

// Returns null when no active object with the tag has a live, enabled camera.
Camera* Camera::Main(const Scene& scene) {
    static const std::string kMainCameraTag = "MainCamera";
    // Asked every frame (a virtual camera without its own camera): the walk stops at the first
    // match and builds no list per object.
    Camera* found = nullptr;
    SceneWalk::FindActive(scene, [&](GameObject& o) {
        if (!o.CompareTag(kMainCameraTag))
            return false;
        for (const auto& component : o.Components())
            if (auto* c = dynamic_cast<Camera*>(component.get()); c && !c->IsDestroyed() && c->Enabled()) {
                found = c;
                return true;
            }
        // A tagged object without a usable camera does not end the search.
        return false;
    });
    return found;
}

// Copies settings only, not the transform or the enabled state. A setting added to the class has
// to be added here too.
void Camera::CopyFrom(const Camera& o) {
    fieldOfView = o.fieldOfView;
    nearClipPlane = o.nearClipPlane;
    farClipPlane = o.farClipPlane;
    orthographic = o.orthographic;
    orthographicSize = o.orthographicSize;
    rect = o.rect;
    cullingMask = o.cullingMask;
    clearFlags = o.clearFlags;
    backgroundColor = o.backgroundColor;
    renderingPath = o.renderingPath;
    allowHDR = o.allowHDR;
    depth = o.depth;
    targetTexture = o.targetTexture;
}

// Scale is left out, so a scaled parent does not stretch the picture. An unrotated camera at (0,
// 0, -10) sees the world origin at view z = 10.
glm::mat4 Camera::ViewMatrix() const {
    glm::mat4 world =
        glm::translate(glm::mat4(1.0f), transform().Position()) * glm::mat4_cast(transform().Rotation());
    return glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    // The size is half the view's height: size 5 at aspect 0.5 shows 10 units high and 5 wide.
    if (orthographic)
        return glm::orthoLH_NO(-orthographicSize * aspect, orthographicSize * aspect, -orthographicSize,
                               orthographicSize, nearClipPlane, farClipPlane);
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

glm::ivec4 Camera::PixelRect(int w, int h) const {
    auto px = [](float f, int size) { return static_cast<int>(std::lround(f * static_cast<float>(size))); };
    // Edges are rounded rather than sizes, so neighbouring rectangles meet without gap or overlap:
    // two halves of 101 pixels become 0 to 51 and 51 to 101.
    int x0 = px(rect.x, w), y0 = px(rect.y, h);
    int x1 = px(rect.x + rect.width, w), y1 = px(rect.y + rect.height, h);
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world, float aspect) const {
    const ScreenProjection p{ViewMatrix(), ProjectionMatrix(aspect), {0, 0, 1, 1}};
    return p(world);
}

glm::vec3 Camera::ScreenProjection::operator()(const glm::vec3& world) const {
    const glm::vec4 v = view * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projection * v;
    // Keeps the division finite for points in the camera's plane. Points behind a perspective
    // camera have negative w and come out mirrored, so check that the returned z, the distance
    // along the view axis, is positive.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {static_cast<float>(rect.x) + (clip.x / w * 0.5f + 0.5f) * static_cast<float>(rect.z),
            static_cast<float>(rect.y) + (clip.y / w * 0.5f + 0.5f) * static_cast<float>(rect.w), v.z};
}

Camera::ScreenProjection Camera::ScreenProjectionFor(int screenWidth, int screenHeight) const {
    const glm::ivec4 r = PixelRect(screenWidth, screenHeight);
    // An empty rectangle gets aspect 1, which avoids dividing by zero.
    const float aspect = r.w > 0 && r.z > 0 ? static_cast<float>(r.z) / static_cast<float>(r.w) : 1.0f;
    return {ViewMatrix(), ProjectionMatrix(aspect), r};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, int screenWidth, int screenHeight) const {
    return ScreenProjectionFor(screenWidth, screenHeight)(world);
}

void Camera::Render() {
    RenderWithShader(nullptr, {});
}

void Camera::RenderWithShader(const Shader* shader, const std::string& replacementTag) {
    // Without a RenderSystem in the scene nothing is drawn and no error is raised.
    if (RenderSystem* rs = scene().GetSystem<RenderSystem>())
        rs->RenderCamera(*this, shader, replacementTag);
}

}  // namespace Engine::Render
