#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine::Render {

/// The directional light's orthographic view of what a camera sees, for one shadow map.
///
/// The frustum is fitted around the camera's visible ground (between the ground plane and a
/// height above it, up to a distance), not the whole level, so the map's texels stay small. Its
/// size is rounded up in steps and its centre moves in whole texels, so a moving camera does not
/// make shadow edges shimmer.
struct ShadowFrustum {
    glm::mat4 worldToClip{1.0f};    ///< the light's view-projection, into OpenGL clip space
    glm::mat4 worldToShadow{1.0f};  ///< into the map: x, y in 0..1 across it, z its depth 0..1
    float texelSize = 0.0f;         ///< one texel's side in world units
    glm::vec3 lightForward{0.0f, -1.0f, 0.0f};
    glm::vec2 center{0.0f};  ///< of the square across the light, in the light's x and y (world units)
    float side = 0.0f;       ///< of that square, world units

    /// True when a map drawn for this frustum can stand in for one drawn for `next`: the same
    /// light and size, the centre moved by at most a sixteenth of the side.
    bool StillCovers(const ShadowFrustum& next) const;

    /// The side in texels of the map for a view `viewPixels` across its longer side: about one
    /// texel per two of the view's pixels (the filter blurs finer ones away), as a power of
    /// two, at least 256 and at most `limit` (itself kept within 64 to 4096). A small view gets
    /// a small map, which is quicker to draw and to read.
    static int MapSizeFor(int limit, int viewPixels);

    /// Fits the frustum. `cameraViewProjection` is the camera's (OpenGL clip space);
    /// `lightForward` the direction the light shines (any length); `mapSize` the map's side in
    /// texels; `maxDistance` how far from `cameraPosition` the ground is covered (world units);
    /// `groundY` and `height` the band receivers lie in.
    static ShadowFrustum Fit(const glm::mat4& cameraViewProjection, const glm::vec3& cameraPosition,
                             const glm::vec3& lightForward, int mapSize, float maxDistance,
                             float groundY = 0.0f, float height = 2.5f);
};

}  // namespace Engine::Render
