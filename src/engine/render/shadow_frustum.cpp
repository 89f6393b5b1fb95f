#include "engine/render/shadow_frustum.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <glm/vec4.hpp>

namespace Engine::Render {
namespace {

// Casters between the light and the covered band, this far beyond it, still reach the map.
constexpr float kCasterReach = 40.0f;
// The frustum's side grows and shrinks in steps of this share of the covered distance, so it
// keeps one size (and one texel size) while the camera only moves.
constexpr float kSizeStep = 1.0f / 8.0f;

glm::vec3 Unproject(const glm::mat4& inverse, float x, float y, float z) {
    const glm::vec4 p = inverse * glm::vec4(x, y, z, 1.0f);
    return glm::vec3(p) / p.w;
}

}  // namespace

ShadowFrustum ShadowFrustum::Fit(const glm::mat4& cameraViewProjection, const glm::vec3& cameraPosition,
                                 const glm::vec3& lightForward, int mapSize, float maxDistance, float groundY,
                                 float height) {
    ShadowFrustum s;
    const glm::vec3 f = glm::normalize(lightForward);
    s.lightForward = f;
    // The light's basis: x right, y up across the map, z along the light.
    const glm::vec3 up = std::abs(f.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::vec3 r = glm::normalize(glm::cross(up, f));
    const glm::vec3 u = glm::cross(f, r);

    // Where the corner rays of the view meet the bottom and top of the band, each no farther
    // than `maxDistance` from the camera.
    const glm::mat4 inverse = glm::inverse(cameraViewProjection);
    glm::vec3 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
    for (int corner = 0; corner < 4; ++corner) {
        const float x = corner & 1 ? 1.0f : -1.0f, y = corner & 2 ? 1.0f : -1.0f;
        const glm::vec3 nearPoint = Unproject(inverse, x, y, -1.0f);
        const glm::vec3 dir = glm::normalize(Unproject(inverse, x, y, 1.0f) - nearPoint);
        for (float planeY : {groundY, groundY + height}) {
            float t = maxDistance;
            if (std::abs(dir.y) > 1e-5f) {
                const float hit = (planeY - nearPoint.y) / dir.y;
                if (hit >= 0.0f)
                    t = std::min(hit, maxDistance);
            }
            const glm::vec3 p = nearPoint + dir * t;
            const glm::vec3 l{glm::dot(p, r), glm::dot(p, u), glm::dot(p, f)};
            low = glm::min(low, l);
            high = glm::max(high, l);
        }
    }
    // The camera's own ground point too, so a view that sees little ground still has a frustum.
    const glm::vec3 c{glm::dot(cameraPosition, r), glm::dot(cameraPosition, u), glm::dot(cameraPosition, f)};
    low = glm::min(low, glm::vec3(c.x, c.y, low.z));
    high = glm::max(high, glm::vec3(c.x, c.y, high.z));

    const float step = std::max(maxDistance * kSizeStep, 1e-3f);
    const float side = std::ceil(std::max(high.x - low.x, high.y - low.y) / step) * step;
    const float texel = side / static_cast<float>(mapSize);
    s.texelSize = texel;
    s.side = side;
    const float cx = std::floor((low.x + high.x) * 0.5f / texel) * texel;
    const float cy = std::floor((low.y + high.y) * 0.5f / texel) * texel;
    s.center = {cx, cy};
    const float nearZ = low.z - kCasterReach, farZ = high.z + 1.0f;

    // Rows of the light's view-projection: x and y across the square, z over near..far, all -1..1.
    const float half = side * 0.5f;
    glm::mat4 m(0.0f);
    for (int i = 0; i < 3; ++i) {
        m[i][0] = r[i] / half;
        m[i][1] = u[i] / half;
        m[i][2] = 2.0f * f[i] / (farZ - nearZ);
    }
    m[3][0] = -cx / half;
    m[3][1] = -cy / half;
    m[3][2] = -(farZ + nearZ) / (farZ - nearZ);
    m[3][3] = 1.0f;
    s.worldToClip = m;
    glm::mat4 toTexture(0.5f);
    toTexture[3] = glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
    s.worldToShadow = toTexture * m;
    return s;
}

int ShadowFrustum::MapSizeFor(int limit, int viewPixels) {
    const int most = std::clamp(limit, 64, 4096);
    int size = 256;
    while (size * 2 < viewPixels)
        size *= 2;
    return std::min(size, most);
}

bool ShadowFrustum::StillCovers(const ShadowFrustum& next) const {
    return side > 0.0f && side == next.side && glm::dot(lightForward, next.lightForward) > 0.99999f &&
           glm::length(center - next.center) <= side / 16.0f;
}

}  // namespace Engine::Render
