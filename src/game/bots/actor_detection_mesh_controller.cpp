#include "game/bots/actor_detection_mesh_controller.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/actors/actor.h"
#include "game/actors/actor_of.h"
#include "game/actors/i_game_world.h"
#include "game/bots/bot_vision.h"
#include "game/bots/player_area_detector.h"
#include "game/bots/private_area.h"

namespace Game::Actors {
namespace {

const glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// The edge strip lies just over the fan so the two never fight for the same depth.
constexpr float kEdgeAbove = 0.005f;
// The sharpest corner whose edge is still mitred; sharper ones keep a bounded width.
constexpr float kMinMiterCos = 0.35f;
// |n1 + n2|^2 of two unit sides whose mitre is at that bound.
constexpr float kMitredSum2 = 4.0f * kMinMiterCos * kMinMiterCos;

template <class T>
Engine::Ref<T> Find(Actor* actor) {
    if (!actor || !actor->Components())
        return {};
    return Engine::Ref<T>(actor->Components()->GetDirect<T>());
}

// The direction 90 degrees clockwise of `d` in the ground plane, seen from above.
glm::vec3 RightOf(const glm::vec3& d) {
    return {d.z, 0.0f, -d.x};
}

using CastInfo = ActorDetectionMeshController::CastInfo;

// What every ray of one fan shares.
struct FanCast {
    const Engine::Physics::PhysicsWorld* physics;
    float range;
    std::uint32_t mask;
    const PlayerAreaDetector* player;
    int privateLayer;
};

// Casts along `direction`, the ground direction of the world heading `globalAngle`, into
// `out` (filled in place: a returned copy costs a stall per ray). Local to this file and
// called from one place, so it is inlined into the fan's loop.
void ViewCast(const FanCast& fan, const glm::vec3& origin, const glm::vec3& direction, float globalAngle,
              std::vector<Engine::Physics::RaycastHit>& hits, CastInfo& out) {
    out.Angle = globalAngle;
    if (fan.physics) {
        fan.physics->FlatRaycastAll(origin, direction, fan.range, fan.mask,
                                    Engine::Physics::QueryTriggerInteraction::Collide, hits);
        for (const Engine::Physics::RaycastHit& hit : hits) {
            Engine::GameObject& object = hit.gameObject();
            if (object.Layer() == fan.privateLayer) {
                // The player is safe where the skin is admitted: the cone stops at its border.
                const PrivateArea* area = object.GetComponent<PrivateArea>();
                if (!area || !fan.player || !fan.player->CanVisitArea(*area))
                    continue;
            }
            out.IsHit = true;
            out.Point = hit.point;
            out.Distance = hit.distance;
            return;
        }
    }
    out.IsHit = false;
    out.Point = origin + direction * fan.range;
    out.Distance = fan.range;
}

}  // namespace

float ActorDetectionMeshController::Alarm() const {
    const BotVision* vision = playerDetector.Get();
    if (!vision || !vision->TimerRunning())
        return 0.0f;
    const float spent =
        vision->detectionTime > 0.0f ? 1.0f - vision->DetectionTimer() / vision->detectionTime : 1.0f;
    return 0.25f + 0.75f * std::clamp(spent, 0.0f, 1.0f);
}

bool ActorDetectionMeshController::IsShown() const {
    const Engine::Render::MeshRenderer* filter = meshFilter.Get();
    return filter && filter->gameObject().ActiveSelf();
}

void ActorDetectionMeshController::Init() {
    Actor* self = &ActorOf(*this);
    playerDetector = Find<BotVision>(self);
    IGameWorld* world = IGameWorld::Of(*this);
    _playerAreaDetector = Find<PlayerAreaDetector>(world ? world->Player() : nullptr);
    fovMesh = std::make_shared<Engine::Render::Mesh>();
    fovMesh->SetDynamic(true);
    edgeMesh = std::make_shared<Engine::Render::Mesh>();
    edgeMesh->SetDynamic(true);
    if (Engine::Render::MeshRenderer* filter = meshFilter.Get())
        filter->SetMesh(fovMesh);
    if (Engine::Render::MeshRenderer* edge = edgeFilter.Get())
        edge->SetMesh(edgeMesh);
    _nameToLayer = Engine::Layers::NameToLayer("PrivateArea");
    casts.clear();
    shownPoints.clear();
    SetShown(false);
}

void ActorDetectionMeshController::OnUpdate(float) {
    const BotVision* vision = playerDetector.Get();
    const bool shown = vision && vision->CanCatchPlayer();
    SetShown(shown);
    if (shown)
        DrawFieldOfView();
}

void ActorDetectionMeshController::OnDeath() {
    SetShown(false);
}

void ActorDetectionMeshController::SetShown(bool shown) {
    if (Engine::Render::MeshRenderer* filter = meshFilter.Get())
        if (filter->gameObject().ActiveSelf() != shown)
            filter->gameObject().SetActive(shown);
}

void ActorDetectionMeshController::CastRays(const BotVision& vision, const glm::vec3& origin) {
    const glm::vec3 forward = ActorOf(*this).transform().Forward();
    const float heading = glm::degrees(std::atan2(forward.x, forward.z));
    const float angle = vision.DetectionAngle();
    const int n = std::max<std::int32_t>(steps, 0);
    // What every ray of the fan shares, looked up once.
    const FanCast fan{scene().GetSystem<Engine::Physics::PhysicsWorld>(), vision.DetectionRange(),
                      vision.ObstacleMask() | Engine::Layers::Mask(_nameToLayer), _playerAreaDetector.Get(),
                      _nameToLayer};
    // The fan covers the whole detecting angle, both rims included: n steps take n + 1 rays
    // from A/2 left to A/2 right. With only n rays the last one would stop a step short of
    // the right rim, leaving a sliver where the bot catches the player without showing it.
    casts.resize(n > 0 ? static_cast<std::size_t>(n) + 1 : 0);
    if (n > 0) {
        // The rays' turns from the heading stay the same while the angle and steps do: their
        // sines and cosines are kept, and each ray's direction is the heading's turned by them.
        if (rayTurnsAngle != angle || rayTurns.size() != static_cast<std::size_t>(n) + 1) {
            rayTurnsAngle = angle;
            rayTurns.resize(static_cast<std::size_t>(n) + 1);
            for (int i = 0; i <= n; ++i) {
                const float degrees = angle * static_cast<float>(i) / n;
                const float turn = glm::radians(-angle * 0.5f + degrees);
                rayTurns[static_cast<std::size_t>(i)] = {degrees, {std::sin(turn), std::cos(turn)}};
            }
        }
        const float h = glm::radians(heading);
        const float sinH = std::sin(h), cosH = std::cos(h);
        const float leftRim = heading - angle * 0.5f;
        for (int i = 0; i <= n; ++i) {
            const RayTurn& r = rayTurns[static_cast<std::size_t>(i)];
            const glm::vec2 t = r.sinCos;
            const glm::vec3 direction{sinH * t.y + cosH * t.x, 0.0f, cosH * t.y - sinH * t.x};
            ViewCast(fan, origin, direction, leftRim + r.degrees, rayHits,
                     casts[static_cast<std::size_t>(i)]);
        }
    }
}

void ActorDetectionMeshController::DrawFieldOfView() {
    const BotVision& vision = *playerDetector.Get();
    const Engine::Transform& space = transform();
    // The rays run along the floor at the drawn height: cast a little above the bot's feet, the
    // fan then lies flat at that height in the bot's own space.
    const glm::vec3 origin = ActorOf(*this).transform().Position() + kUp * lift;
    CastRays(vision, origin);

    // The fan lies flat in the bot's upright space, so every normal is straight up.
    const float alarm = Alarm();
    const glm::vec4 color = glm::mix(calmColor, alarmedColor, alarm);
    // One inverse for the whole fan, not one per vertex, and none while the bot stands still.
    if (const std::uint64_t version = space.Version(); version != toSpaceVersion) {
        toSpaceVersion = version;
        toSpaceMatrix = space.WorldToLocalMatrix();
    }
    const glm::mat4& toSpace = toSpaceMatrix;
    auto local = [&](const glm::vec3& p) { return glm::vec3(toSpace * glm::vec4(p, 1.0f)); };
    // The fan's points alone first: compared with the shown ones, they are all a fan that did
    // not change touches, rather than two whole vertex arrays.
    fanPoints.resize(casts.size() + 1);
    fanPoints[0] = local(origin);
    for (std::size_t j = 0; j < casts.size(); ++j)
        fanPoints[j + 1] = local(casts[j].Point);
    const std::size_t triangles = casts.size() > 1 ? casts.size() - 1 : 0;
    // The fan's triangles depend only on their count: while it holds, the shown ones stay.
    const bool sameTriangles = fovMesh->Indices().size() == 3 * triangles;
    // A bot walking or turning in the open keeps the same fan in its own space: nothing to
    // rebuild or upload until a ray's end or the tint moves. The edge follows the fan.
    if (sameTriangles && color == shownColor && SamePoints(shownPoints, fanPoints))
        return;
    ShowFan(color, sameTriangles);
    shownPoints.swap(fanPoints);
    spareFanColor = shownColor;
    shownColor = color;
    DrawEdge(alarm);
}

void ActorDetectionMeshController::ShowFan(const glm::vec4& color, bool sameTriangles) {
    const std::size_t triangles = casts.size() > 1 ? casts.size() - 1 : 0;
    // The spare vertices are the fan shown before the current one: of the same size and tint,
    // their normals, coordinates and tint already stand and only the positions are written.
    if (fanVertices.size() != fanPoints.size() || spareFanColor != color) {
        fanVertices.resize(fanPoints.size());
        fanVertices[0] = {fanPoints[0], kUp, {0.5f, 0.0f}, color};
        for (std::size_t j = 0; j < casts.size(); ++j) {
            const float u =
                casts.size() > 1 ? static_cast<float>(j) / static_cast<float>(casts.size() - 1) : 0.5f;
            fanVertices[j + 1] = {fanPoints[j + 1], kUp, {u, 1.0f}, color};
        }
    } else {
        for (std::size_t j = 0; j < fanPoints.size(); ++j)
            fanVertices[j].position = fanPoints[j];
    }
    // Swapped in: the vectors get the old geometry's storage back to fill next time.
    if (sameTriangles) {
        fovMesh->SwapVertices(fanVertices);
    } else {
        fanIndices.clear();
        for (std::uint32_t j = 0; j < triangles; ++j)
            for (std::uint32_t k : {0u, j + 1, j + 2})
                fanIndices.push_back(k);
        fovMesh->SwapData(fanVertices, fanIndices);
    }
}

bool ActorDetectionMeshController::SamePoints(const std::vector<glm::vec3>& shown,
                                              const std::vector<glm::vec3>& fan) {
    // Far below a pixel at any zoom the game uses.
    constexpr float kTolerance = 1e-4f;
    if (shown.size() != fan.size())
        return false;
    for (std::size_t i = 0; i < fan.size(); ++i) {
        const glm::vec3 d = glm::abs(shown[i] - fan[i]);
        if (d.x > kTolerance || d.y > kTolerance || d.z > kTolerance)
            return false;
    }
    return true;
}

void ActorDetectionMeshController::DrawEdge(float alarm) {
    const std::vector<glm::vec3>& fan = shownPoints;
    if (fan.size() < 3 || !edgeFilter.Get()) {
        ClearEdge();
        return;
    }
    BuildEdgeLoop(fan);
    if (edgeLoop.size() < 3) {
        ClearEdge();
        return;
    }
    const float half = 0.5f * glm::mix(calmEdgeWidth, alarmedEdgeWidth, alarm);
    const glm::vec4 color = glm::mix(calmEdgeColor, alarmedEdgeColor, alarm);
    const std::size_t count = edgeLoop.size();
    // Neighbours around the loop by a wrap rather than `%`: an integer division per point
    // and step costs more than the rest of the step.
    auto next = [count](std::size_t i) { return i + 1 == count ? 0 : i + 1; };
    // The outward side of each side of the loop, once per side: side i runs from point i to i + 1.
    edgeSides.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        edgeSides[i] = RightOf(glm::normalize(edgeLoop[next(i)] - edgeLoop[i]));
    // The spare vertices are the edge shown before the current one: of the same size and tint,
    // their normals, coordinates and tint already stand and only the positions are written.
    if (edgeVertices.size() != 2 * count || spareEdgeColor != color) {
        edgeVertices.resize(2 * count);
        for (std::size_t i = 0; i < count; ++i) {
            edgeVertices[2 * i] = {glm::vec3(0.0f), kUp, {0.0f, 0.0f}, color};
            edgeVertices[2 * i + 1] = {glm::vec3(0.0f), kUp, {1.0f, 0.0f}, color};
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        const glm::vec3& n1 = edgeSides[i == 0 ? count - 1 : i - 1];
        const glm::vec3& n2 = edgeSides[i];
        // For unit sides the mitre's cosine to either side is |n1 + n2| / 2, so a mitre within
        // its bound is (n1 + n2) * 2 half / |n1 + n2|^2: no root or normalisation.
        const glm::vec3 sum = n1 + n2;
        const float sum2 = glm::dot(sum, sum);
        glm::vec3 offset;
        if (sum2 >= kMitredSum2) {
            offset = sum * (2.0f * half / sum2);
        } else {
            const glm::vec3 miter = sum2 > 1e-8f ? sum / std::sqrt(sum2) : n1;
            offset = miter * (half / std::max(glm::dot(miter, n1), kMinMiterCos));
        }
        const glm::vec3 at = edgeLoop[i] + kUp * kEdgeAbove;
        edgeVertices[2 * i].position = at - offset;
        edgeVertices[2 * i + 1].position = at + offset;
    }
    WindEdge();
    spareEdgeColor = shownEdgeColor;
    shownEdgeColor = color;
}

void ActorDetectionMeshController::BuildEdgeLoop(const std::vector<glm::vec3>& fan) {
    // The fan's outline, both sides and the rim, as one closed loop without repeated points.
    constexpr float kSamePoint2 = 1e-3f * 1e-3f;
    auto apart = [](const glm::vec3& a, const glm::vec3& b) {
        const glm::vec3 d = a - b;
        return glm::dot(d, d) > kSamePoint2;
    };
    edgeLoop.clear();
    for (const glm::vec3& p : fan)
        if (edgeLoop.empty() || apart(edgeLoop.back(), p))
            edgeLoop.push_back(p);
    if (edgeLoop.size() > 2 && !apart(edgeLoop.back(), edgeLoop.front()))
        edgeLoop.pop_back();
}

void ActorDetectionMeshController::WindEdge() {
    const std::size_t count = edgeLoop.size();
    auto next = [count](std::size_t i) { return i + 1 == count ? 0 : i + 1; };
    // Two triangles per side of the loop, each wound to face up (clockwise seen from above):
    // side i's are (a, a + 1, c + 1) and (a, c + 1, c) for its pairs a and c, each with its last
    // two corners swapped where that order faces down. Which ones are swapped is all that
    // tells the triangles of one loop size apart.
    edgeFacing.resize(2 * count);
    for (std::size_t i = 0; i < count; ++i) {
        const glm::vec3& a = edgeVertices[2 * i].position;
        const glm::vec3& b = edgeVertices[2 * i + 1].position;
        const glm::vec3& c = edgeVertices[2 * next(i)].position;
        const glm::vec3& d = edgeVertices[2 * next(i) + 1].position;
        edgeFacing[2 * i] = glm::cross(b - a, d - a).y >= 0.0f;
        edgeFacing[2 * i + 1] = glm::cross(d - a, c - a).y >= 0.0f;
    }
    // The shown triangles stand while the loop's size and every winding do: only the vertices
    // go in, and the indices are neither written nor checked again.
    if (edgeMesh->Indices().size() == 6 * count && edgeFacing == shownFacing) {
        edgeMesh->SwapVertices(edgeVertices);
    } else {
        edgeIndices.resize(6 * count);
        std::uint32_t* out = edgeIndices.data();
        for (std::size_t i = 0; i < count; ++i) {
            const auto a = static_cast<std::uint32_t>(2 * i);
            const auto c = static_cast<std::uint32_t>(2 * next(i));
            const std::uint32_t corners[2][2] = {{a + 1, c + 1}, {c + 1, c}};
            for (int t = 0; t < 2; ++t) {
                const bool up = edgeFacing[2 * i + static_cast<std::size_t>(t)] != 0;
                *out++ = a;
                *out++ = up ? corners[t][0] : corners[t][1];
                *out++ = up ? corners[t][1] : corners[t][0];
            }
        }
        edgeMesh->SwapData(edgeVertices, edgeIndices);
        shownFacing.swap(edgeFacing);
    }
}

void ActorDetectionMeshController::ClearEdge() {
    if (edgeMesh->IsEmpty())
        return;
    // Emptied by a swap rather than Clear(), so both sides keep their storage.
    edgeVertices.clear();
    edgeIndices.clear();
    edgeMesh->SwapData(edgeVertices, edgeIndices);
    shownFacing.clear();
    spareEdgeColor = shownEdgeColor;
}

}  // namespace Game::Actors
