/*
 * Walks an actor along waypoints that a path agent delivers through a callback. `MoveTo` and
 * `Follow` set the mode, speed and target, then call `RequestPath`; `OnPathCalculated` stores the
 * answer, and `OnUpdate` steps along it. Until a new answer comes, the previous path is still
 * walked. `Init` must run before the first request, which reads `mainTransform`.
 */
#include "game/bots/actor_path_movement.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/log.h"
#include "engine/core/rotation.h"
#include "engine/nav/path_agent.h"
#include "game/actors/actor.h"
#include "game/actors/actor_of.h"

namespace Game::Actors {

void ActorPathMovement::Init() {
    mainTransform = Engine::Ref<Engine::Transform>(&ActorOf(*this).transform());
}

void ActorPathMovement::MoveTo(const glm::vec3& position, float speed) {
    moveType = MoveType::ToPosition;
    this->speed = speed;
    currentTarget = position;
    RequestPath();
}

void ActorPathMovement::Follow(Engine::Transform& target, float speed) {
    chaseTarget = Engine::Ref<Engine::Transform>(&target);
    this->speed = speed;
    moveType = MoveType::Follow;
    currentTarget = target.Position();
    RequestPath();
}

// The waypoints are kept, but `Stay` makes `OnUpdate` return early, so even a path that arrives
// after the stop moves nothing.
void ActorPathMovement::Stop() {
    chaseTarget.Reset();
    moveType = MoveType::Stay;
    speed = 0.0f;
    if (Engine::Transform* t = mainTransform.Get())
        currentTarget = t->Position();
}

float ActorPathMovement::GetSpeedPercentage() const {
    // There are no values in between: a speed of 3.5 gives 1, and the exact zero set by `Stop`
    // gives 0.
    return speed == 0.0f ? 0.0f : 1.0f;
}

void ActorPathMovement::RequestPath() {
    // The callback holds a handle rather than `this`, so an answer that arrives after the
    // component is gone is dropped.
    Engine::Ref<ActorPathMovement> self(this);
    agent->StartPath(mainTransform->Position(), currentTarget, [self](Engine::Nav::Path path) {
        if (ActorPathMovement* movement = self.Get())
            movement->OnPathCalculated(std::move(path));
    });
}

void ActorPathMovement::OnPathCalculated(Engine::Nav::Path path) {
    // A failed request leaves the old path and index as they were.
    if (path.error) {
        Engine::Log::Info("Path error: " + path.errorText);
        return;
    }
    waypoints = std::move(path);
    // The old index belongs to the old path and could lie past the end of a shorter new one.
    waypointIndex = 0;
}

void ActorPathMovement::OnUpdate(float deltaTime) {
    Engine::Transform* t = mainTransform.Get();
    if (!t || !waypoints || moveType == MoveType::Stay)
        return;
    const std::vector<glm::vec3>& points = waypoints->waypoints;
    if (points.empty())
        return;  // a successful path always holds at least its end; nothing to walk otherwise
    const glm::vec3 w = points[static_cast<std::size_t>(waypointIndex)];

    const glm::vec3 from = t->Position();
    const float left = glm::distance(from, w);
    const float step = speed * deltaTime;
    // With 0.5 left and a step of 0.1 the bot covers a fifth of the way. A step that reaches the
    // waypoint lands exactly on it, which also avoids dividing by a zero distance.
    const glm::vec3 to = left <= step ? w : from + (w - from) * (step / left);
    // Moved and turned in one change, so everything the bot carries is marked moved once.
    if (const std::optional<glm::quat> turned = TurnedTowards(w, to, deltaTime))
        t->SetPositionAndRotation(to, *turned);
    else
        t->SetPosition(to);

    // The index stops at the last waypoint: with three points it stays at 2, keeping the lookup
    // above in range.
    if (glm::distance(to, w) < nextWaypointDistance &&
        static_cast<std::size_t>(waypointIndex) + 1 < points.size())
        ++waypointIndex;

    if (moveType == MoveType::Follow)
        if (Engine::Transform* target = chaseTarget.Get())
            if (glm::distance(target->Position(), currentTarget) > chaseRecalculateDistance) {
                // The new target becomes the point that later drift is measured from; otherwise a
                // path would be requested on every following update.
                currentTarget = target->Position();
                RequestPath();
            }
}

std::optional<glm::quat> ActorPathMovement::TurnedTowards(const glm::vec3& point, const glm::vec3& at,
                                                          float deltaTime) const {
    const Engine::Transform& t = *mainTransform;
    const glm::vec3 euler = t.EulerAngles();
    const glm::vec3 d = point - at;
    // Only the heading changes, and it is the heading of the horizontal part of d: a point
    // straight above or below (or on) the bot gives no heading to turn to.
    if (std::hypot(d.x, d.z) < 1e-5f)
        return std::nullopt;
    float a = Engine::WrapAngle(glm::degrees(std::atan2(d.x, d.z)));
    const float y = euler.y;
    // Takes the shorter way round: from 350 to 10 degrees, `a` becomes 370 and the turn is +20,
    // not -340.
    if (std::abs(y - a) > 180.0f)
        a += y > a ? 360.0f : -360.0f;
    // A share of the remaining turn, not an angle: a blend of 0.25 turns 5 of 20 degrees. The
    // clamp keeps a long frame from overshooting.
    const float blend = std::clamp(rotationSpeed * deltaTime, 0.0f, 1.0f);
    return Engine::Euler({euler.x, y + (a - y) * blend, euler.z});
}

}  // namespace Game::Actors
