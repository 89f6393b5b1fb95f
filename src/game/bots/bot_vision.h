#pragma once

#include <cstdint>

#include "engine/core/layers.h"
#include "engine/core/ref.h"
#include "game/actors/actor_component.h"

namespace Game::Actors {

class Actor;
class ActorEnemyNeutralizer;
class ActorSimpleAreaDetector;
class EmotionsViewer;
class PlayerAreaDetector;

/// A bot's view cone. Each frame it tests whether the player stands inside the cone; when the
/// bot may react and the player is where the player's skin is not admitted, with nothing on the
/// obstacle layers in between, a detection timer starts (with an angry marker) and runs down
/// faster the nearer and the more central the player is. When it runs out the bot reports a
/// crime, and keeps reporting each frame while the conditions hold.
class BotVision : public ActorComponent {
  public:
    /// Authored: radius of the cone, full opening angle (degrees), layers that block the view
    /// (never the player's own layer: the line ends at the player).
    float detectionRange = 8.0f;
    float detectionAngle = 90.0f;
    std::uint32_t obstacleMask =
        Engine::Layers::Mask(Engine::Layers::Obstacle) | Engine::Layers::Mask(Engine::Layers::Wall);
    /// Authored: start value of the detection timer, seconds.
    float detectionTime = 1.0f;

    float DetectionRange() const { return detectionRange; }
    float DetectionAngle() const { return detectionAngle; }
    std::uint32_t ObstacleMask() const { return obstacleMask; }

    /// The player is inside the cone this frame (range and angle only).
    bool CanSeePlayer() const { return canSeePlayer; }
    /// Set on the bot chosen to chase; never cleared.
    bool IsChasing() const { return _isChasing; }
    void SetIsChasing(bool chasing) { _isChasing = chasing; }
    /// The bot reacts to the player: it is not passive where it stands, or the player is caught
    /// in the act of neutralizing, and it does not chase already.
    bool CanCatchPlayer() const;
    bool TimerRunning() const { return _timerRunning; }
    float DetectionTimer() const { return _detectionTimer; }

    /// Nothing on the obstacle layers between the bot's and the player's positions.
    bool IsInLineOfSight() const;

    /// The detection coefficient of a player at `distance` and `angle` degrees off the bot's
    /// forward direction, for a cone of `range` and full angle `fullAngle`: 1 at the bot
    /// straight ahead, 0.25 at the rim; near and nearly straight ahead practically immediate.
    static float Coefficient(float distance, float angle, float range, float fullAngle);

    /// Takes the running game's player with its area detector and neutralizer, and the bot's
    /// marker and area detector.
    void Init() override;
    void OnUpdate(float deltaTime) override;

  private:
    void StartChasingIfPossible(float k, float deltaTime);
    void ResetCatchTimer();

    bool canSeePlayer = false;
    Engine::Ref<Actor> _player;
    Engine::Ref<ActorEnemyNeutralizer> _actorEnemyNeutralizer;
    Engine::Ref<EmotionsViewer> _emotionsViewer;
    Engine::Ref<ActorSimpleAreaDetector> _botAreaDetector;
    Engine::Ref<PlayerAreaDetector> _playerAreaDetector;
    bool _isChasing = false;
    float _detectionTimer = 0.0f;
    bool _timerRunning = false;
};

}  // namespace Game::Actors
