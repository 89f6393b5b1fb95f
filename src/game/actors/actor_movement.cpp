/*
 * Carries the joystick sample to the rigidbody. At a physics step ActorPlayerInput reads
 * ActorInput, passes the pair to ActorMovement and times the footsteps from the same values; its
 * Init must have linked both first.
 */
#include "game/actors/actor_movement.h"

#include "engine/audio/audio_system.h"
#include "engine/core/rotation.h"
#include "engine/physics/rigidbody.h"
#include "game/actors/actor.h"
#include "game/actors/actor_input.h"
#include "game/base/sounds.h"

namespace Game::Actors {

void ActorMovement::Move(float x, float y) {
    Engine::Physics::Rigidbody* body = rigidbody.Get();
    if (!body)
        return;
    const glm::vec3 v = body->Velocity();
    // With maxSpeed 4, stick (0.5, -1) and a fall of -2, the velocity becomes (2, -2, -4).
    body->SetVelocity({maxSpeed * x, v.y, maxSpeed * y});
    // A zero pair has no direction to face, so the last facing stays.
    if (x != 0.0f || y != 0.0f)
        MainBehaviour()->transform().SetRotation(Engine::LookRotation({x, 0.0f, y}));
}

void ActorPlayerInput::Init() {
    _actorInput = Engine::Ref<ActorInput>(&MainBehaviour()->Component<ActorInput>());
    _actorMovement = Engine::Ref<ActorMovement>(&MainBehaviour()->Component<ActorMovement>());
}

void ActorPlayerInput::FixedUpdate(float fixedDeltaTime) {
    Actor* actor = MainBehaviour();
    ActorMovement* movement = _actorMovement.Get();
    ActorInput* input = _actorInput.Get();
    if (!actor || !movement || !input)
        return;  // before Init
    if (actor->UpdateBlocked())
        movement->Move(0.0f, 0.0f);
    else
        movement->Move(input->XMovement(), input->YMovement());
    const bool walking = !actor->UpdateBlocked() && (input->XMovement() != 0.0f || input->YMovement() != 0.0f);
    _stepTime = walking ? _stepTime + fixedDeltaTime : stepInterval;  // the first step sounds at once
    // With steps of 0.02 s and the interval of 0.35 s, the next sound comes after 18 steps, at
    // 0.36 s.
    if (walking && _stepTime >= stepInterval) {
        _stepTime = 0.0f;
        Engine::Audio::AudioSystem::Play(scene(), Sounds::kFootstep);
    }
}

}  // namespace Game::Actors
