#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/ref.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/mesh.h"
#include "game/actors/actor_component.h"

namespace Engine::Physics {
class PhysicsWorld;
}
namespace Engine::Render {
class MeshRenderer;
}  // namespace Engine::Render

namespace Game::Actors {

class BotVision;
class PlayerAreaDetector;

/// Draws a bot's view cone on the ground: a fan cast anew every frame, so walls and private
/// areas that admit the player's skin cut it short, shown only while the bot can catch the
/// player. The meshes are rebuilt only when the fan changed in the bot's own space. The fan is translucent,
/// tinted from calm to alarmed as the bot's detection timer runs, and ringed by an edge strip that also
/// widens and thickens with the alarm, so the cone reads without relying on its colour.
class ActorDetectionMeshController : public ActorComponent {
  public:
    /// The end of one ray of the fan.
    struct CastInfo {
        bool IsHit = false;
        glm::vec3 Point{0.0f};
        float Distance = 0.0f;
        /// World heading of the ray in degrees (0 along +z, clockwise seen from above).
        float Angle = 0.0f;
    };

    /// Authored: angular steps of the fan (it casts steps + 1 rays).
    std::int32_t steps = 45;
    /// Authored: displays the fan; its object is shown and hidden. It must share the space of
    /// this component's transform (the vertices are local to it).
    Engine::Ref<Engine::Render::MeshRenderer> meshFilter;
    /// Authored, optional: displays the edge strip, in the same space.
    Engine::Ref<Engine::Render::MeshRenderer> edgeFilter;
    /// Height of the drawn cone above the bot's feet: clear of the floor and the dark patches.
    float lift = 0.04f;

    /// Tints, from a cone whose bot has not noticed anything to one about to report.
    glm::vec4 calmColor{1.0f, 0.92f, 0.55f, 0.22f};
    glm::vec4 alarmedColor{1.0f, 0.12f, 0.08f, 0.42f};
    glm::vec4 calmEdgeColor{1.0f, 0.97f, 0.85f, 0.75f};
    glm::vec4 alarmedEdgeColor{1.0f, 0.25f, 0.15f, 0.95f};
    /// Edge strip width, world units, calm and alarmed.
    float calmEdgeWidth = 0.06f;
    float alarmedEdgeWidth = 0.18f;

    const Engine::Render::Mesh* FovMesh() const { return fovMesh.get(); }
    const Engine::Render::Mesh* EdgeMesh() const { return edgeMesh.get(); }
    /// The rays of the last rebuild, left to right.
    const std::vector<CastInfo>& LastCasts() const { return casts; }
    /// 0 while the bot's timer is idle; from a quarter when it starts up to 1 as it runs out.
    float Alarm() const;
    bool IsShown() const;

    /// Takes the bot's vision and the player's area detector, and gives the renderers their
    /// new empty meshes; the cone starts hidden.
    void Init() override;
    /// Shows the cone while the bot can catch the player and rebuilds it, hides it otherwise.
    void OnUpdate(float deltaTime) override;
    void OnDeath() override;

  private:
    void SetShown(bool shown);
    void DrawFieldOfView();
    /// The fan's rays from `origin`, into `casts`.
    void CastRays(const BotVision& vision, const glm::vec3& origin);
    /// Puts `fanPoints` in the fan mesh, tinted `color`; its triangles stand when `sameTriangles`.
    void ShowFan(const glm::vec4& color, bool sameTriangles);
    void DrawEdge(float alarm);
    /// The fan's outline as one closed loop without repeated points, into `edgeLoop`.
    void BuildEdgeLoop(const std::vector<glm::vec3>& fan);
    /// The edge's triangles over `edgeVertices`, each wound to face up, into the edge mesh.
    void WindEdge();
    void ClearEdge();
    static bool SamePoints(const std::vector<glm::vec3>& shown, const std::vector<glm::vec3>& fan);

    std::shared_ptr<Engine::Render::Mesh> fovMesh;
    std::shared_ptr<Engine::Render::Mesh> edgeMesh;
    Engine::Ref<BotVision> playerDetector;
    int _nameToLayer = -1;
    Engine::Ref<PlayerAreaDetector> _playerAreaDetector;
    std::vector<CastInfo> casts;
    // Kept from frame to frame, so rebuilding the cone does not allocate.
    std::vector<Engine::Physics::RaycastHit> rayHits;
    // The fan's points in this component's space, this frame's and the shown mesh's (apex
    // first), and the shown mesh's tint.
    std::vector<glm::vec3> fanPoints;
    // The inverse of this component's world matrix, for the transform version it was taken at.
    glm::mat4 toSpaceMatrix{1.0f};
    std::uint64_t toSpaceVersion = ~0ull;
    std::vector<glm::vec3> shownPoints;
    glm::vec4 shownColor{0.0f};
    std::vector<Engine::Render::Vertex> fanVertices;
    std::vector<std::uint32_t> fanIndices;
    // Each ray's turn from the fan's left rim in degrees, and the sine and cosine of its turn
    // from the heading, for `rayTurnsAngle`.
    struct RayTurn {
        float degrees;
        glm::vec2 sinCos;
    };
    std::vector<RayTurn> rayTurns;
    float rayTurnsAngle = -1.0f;
    std::vector<glm::vec3> edgeLoop;
    std::vector<glm::vec3> edgeSides;
    std::vector<Engine::Render::Vertex> edgeVertices;
    std::vector<std::uint32_t> edgeIndices;
    // Whether each edge triangle keeps its first winding, this build's and the shown edge's.
    std::vector<std::uint8_t> edgeFacing;
    std::vector<std::uint8_t> shownFacing;
    // The tints of the shown meshes' vertices and of the spare ones (the meshes shown before).
    glm::vec4 spareFanColor{-1.0f};
    glm::vec4 shownEdgeColor{-1.0f};
    glm::vec4 spareEdgeColor{-1.0f};
};

}  // namespace Game::Actors
