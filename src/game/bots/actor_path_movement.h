#pragma once

#include <cstdint>
#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/nav/path.h"
#include "game/actors/actor_component.h"
#include "game/actors/i_speed_provider.h"

namespace Engine::Nav {
class PathAgent;
}

namespace Game::Actors {

/// What the path movement is doing.
enum class MoveType : std::int32_t {
    Stay = 0,        ///< standing still
    ToPosition = 1,  ///< walking to a fixed point
    Follow = 2,      ///< following a moving object, re-planning as it moves
};

/// Walks a bot along paths from the grid path finder: slides the actor's transform towards the
/// current waypoint at a set speed, turning its heading smoothly towards it. Bots do not move
/// through physics.
///
/// Paths are asked for through the bot's path agent and arrive in a later frame; until then
/// the bot walks on along the previous path (or stands, if it has none). Every successful
/// result replaces the stored path, whatever the mode is when it arrives; a failed one is only
/// logged. Reports speed 1 while a speed is set, 0 otherwise, so the animation can tell walking
/// from standing.
class ActorPathMovement : public ActorComponent, public ISpeedProvider {
  public:
    /// The bot's path-finding agent, through which requests are made (authored).
    Engine::Ref<Engine::Nav::PathAgent> agent;
    /// How close the bot must come to its waypoint before it aims at the next one, world units.
    float nextWaypointDistance = 0.0f;
    /// In `Follow` mode, how far the followed object may get from the last planned goal before
    /// a new path is asked for, world units.
    float chaseRecalculateDistance = 0.0f;
    /// Turning rate factor: each frame the heading closes `rotationSpeed` × frame time of the
    /// remaining angle (all of it from a factor of 1 on).
    float rotationSpeed = 50.0f;
    /// The bot's own walking speed, world units per second, for walks authored without a speed.
    float moveSpeed = 0.0f;

    /// Takes the actor's transform as the one to move.
    void Init() override;
    /// Walks to `position` at `speed` world units per second.
    void MoveTo(const glm::vec3& position, float speed);
    /// Follows `target` at `speed` world units per second, re-planning as it moves away.
    void Follow(Engine::Transform& target, float speed);
    /// Stands still where the bot is. The stored path is kept but no longer walked; requests
    /// under way are not cancelled.
    void Stop();
    /// One walking step.
    void OnUpdate(float deltaTime) override;

    /// 0 while `Speed()` is exactly 0, otherwise 1 (also before the first path and on arrival).
    float GetSpeedPercentage() const override;

    MoveType GetMoveType() const { return moveType; }
    float Speed() const { return speed; }
    /// Goal of the last request; in `Stay`, where the bot stopped.
    glm::vec3 CurrentTarget() const { return currentTarget; }
    /// The last successful path, or null before the first one.
    const Engine::Nav::Path* Waypoints() const { return waypoints ? &*waypoints : nullptr; }
    /// Index of the waypoint the bot walks to.
    std::int32_t WaypointIndex() const { return waypointIndex; }

  private:
    void RequestPath();
    void OnPathCalculated(Engine::Nav::Path path);
    /// The rotation turned from the current one towards `point` seen from `at`, the shorter way
    /// round, pitch and roll kept; none when `point` is straight above, below or on `at`.
    std::optional<glm::quat> TurnedTowards(const glm::vec3& point, const glm::vec3& at,
                                           float deltaTime) const;

    Engine::Ref<Engine::Transform> mainTransform;
    MoveType moveType = MoveType::Stay;
    float speed = 0.0f;
    glm::vec3 currentTarget{0.0f};
    Engine::Ref<Engine::Transform> chaseTarget;
    std::optional<Engine::Nav::Path> waypoints;
    std::int32_t waypointIndex = 0;
};

}  // namespace Game::Actors
