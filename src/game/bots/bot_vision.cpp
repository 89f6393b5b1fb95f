/*
 * Turns the player's position into a crime report, frame by frame. `Init` looks up the player and
 * the components needed, then `OnUpdate` tests range and angle and hands a player inside the cone
 * to `StartChasingIfPossible`, which checks the remaining conditions and runs the timer. A failed
 * condition goes through `ResetCatchTimer`, so progress is lost rather than paused. The references
 * may be empty and are checked before use.
 */
#include "game/bots/bot_vision.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/audio/audio_system.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "game/actors/actor.h"
#include "game/actors/actor_of.h"
#include "game/actors/i_game_world.h"
#include "game/base/sounds.h"
#include "game/bots/actor_enemy_neutralizer.h"
#include "game/bots/actor_simple_area_detector.h"
#include "game/bots/emotions_viewer.h"
#include "game/bots/player_area_detector.h"

namespace Game::Actors {
namespace {

// Close and nearly straight ahead: detection is practically immediate.
constexpr float kImmediate = 10000.0f;

template <class T>
Engine::Ref<T> Find(Actor* actor) {
    if (!actor || !actor->Components())
        return {};
    return Engine::Ref<T>(actor->Components()->GetDirect<T>());
}

}  // namespace

// With range 8 and full angle 90, a player at distance 4 and 22.5 degrees gives 1 - 0.25 * (1 +
// 0.5) = 0.625, so a one-second timer lasts about 1.6 seconds. The half-range test is strict, so
// distance 4 uses the formula even straight ahead.
float BotVision::Coefficient(float distance, float angle, float range, float fullAngle) {
    if (distance / range < 0.5f && angle < 10.0f)
        return kImmediate;
    return 1.0f - 0.25f * (2.0f * distance / range + angle / (fullAngle * 0.5f));
}

// Chasing rules out everything; otherwise a crime overrides passivity. A missing area detector
// counts as not passive, a missing neutralizer as no crime.
bool BotVision::CanCatchPlayer() const {
    const ActorSimpleAreaDetector* area = _botAreaDetector.Get();
    const ActorEnemyNeutralizer* neutralizer = _actorEnemyNeutralizer.Get();
    const bool passive = area && area->BotPassive();
    const bool crime = neutralizer && neutralizer->DoingCrime();
    return (!passive || crime) && !_isChasing;
}

bool BotVision::IsInLineOfSight() const {
    const Actor* player = _player.Get();
    const Engine::Physics::PhysicsWorld* physics = scene().GetSystem<Engine::Physics::PhysicsWorld>();
    if (!player || !physics)
        return false;
    const glm::vec3 from = ActorOf(*this).transform().Position();
    return !physics->FlatLinecast(from, player->transform().Position(), obstacleMask).has_value();
}

void BotVision::Init() {
    IGameWorld* world = IGameWorld::Of(*this);
    Actor* player = world ? world->Player() : nullptr;
    _player = Engine::Ref<Actor>(player);
    _playerAreaDetector = Find<PlayerAreaDetector>(player);
    _actorEnemyNeutralizer = Find<ActorEnemyNeutralizer>(player);
    Actor* self = &ActorOf(*this);
    _emotionsViewer = Find<EmotionsViewer>(self);
    _botAreaDetector = Find<ActorSimpleAreaDetector>(self);
    canSeePlayer = false;
    _detectionTimer = 0.0f;
    _timerRunning = false;
}

void BotVision::OnUpdate(float deltaTime) {
    const Actor* player = _player.Get();
    if (!player) {
        ResetCatchTimer();
        canSeePlayer = false;
        return;
    }
    const Engine::Transform& self = ActorOf(*this).transform();
    const glm::vec3 toPlayer = player->transform().Position() - self.Position();
    const float d = glm::length(toPlayer);
    float angle = 0.0f;
    if (d > 0.0f) {
        // Rounding can push the dot product just past 1, where `acos` gives NaN; the angle test
        // would then fail for a player straight ahead.
        const float c = std::clamp(glm::dot(glm::normalize(self.Forward()), toPlayer / d), -1.0f, 1.0f);
        angle = glm::degrees(std::acos(c));
    }
    if (d < detectionRange && angle < detectionAngle * 0.5f) {
        // Set before the wall and area checks, so it stays true for a player behind an obstacle.
        canSeePlayer = true;
        StartChasingIfPossible(Coefficient(d, angle, detectionRange, detectionAngle), deltaTime);
    } else {
        ResetCatchTimer();
        canSeePlayer = false;
    }
}

void BotVision::StartChasingIfPossible(float k, float deltaTime) {
    const PlayerAreaDetector* area = _playerAreaDetector.Get();
    const bool admitted = area && area->CanBeInCurrentArea();
    if (!CanCatchPlayer() || admitted || !IsInLineOfSight()) {
        ResetCatchTimer();
        return;
    }
    if (!_timerRunning) {
        _timerRunning = true;
        _detectionTimer = detectionTime;
        Engine::Audio::AudioSystem::Play(scene(), Sounds::kDetection);
        if (EmotionsViewer* marker = _emotionsViewer.Get())
            marker->ShowRandomAngryMarker();
        // The starting frame only arms the timer, so even an immediate coefficient needs another
        // update to report.
        return;
    }
    _detectionTimer -= deltaTime * k;
    if (_detectionTimer < 0.0f)
        if (IGameWorld* world = IGameWorld::Of(*this))
            world->NotifyNpcsAboutCrime(true);
}

void BotVision::ResetCatchTimer() {
    // Runs on every frame without a detection, so this return limits `HideMarker` to the end of a
    // run.
    if (!_timerRunning)
        return;
    _detectionTimer = 0.0f;
    _timerRunning = false;
    if (EmotionsViewer* marker = _emotionsViewer.Get())
        marker->HideMarker();
}

}  // namespace Game::Actors
