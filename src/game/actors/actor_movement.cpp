#include "game/actors/actor_movement.h"

#include "engine/core/rotation.h"
#include "engine/physics/rigidbody.h"
#include "game/actors/actor.h"
#include "game/actors/actor_input.h"

namespace Game::Actors {

void ActorMovement::Move(float x, float y) {
    Engine::Physics::Rigidbody* body = rigidbody.Get();
    if (!body)
        return;
    const glm::vec3 v = body->Velocity();
    body->SetVelocity({maxSpeed * x, v.y, maxSpeed * y});
    if (x != 0.0f || y != 0.0f)
        MainBehaviour()->transform().SetRotation(Engine::LookRotation({x, 0.0f, y}));
}

void ActorPlayerInput::Init() {
    _actorInput = Engine::Ref<ActorInput>(&MainBehaviour()->Component<ActorInput>());
    _actorMovement = Engine::Ref<ActorMovement>(&MainBehaviour()->Component<ActorMovement>());
}

void ActorPlayerInput::FixedUpdate(float) {
    Actor* actor = MainBehaviour();
    ActorMovement* movement = _actorMovement.Get();
    ActorInput* input = _actorInput.Get();
    if (!actor || !movement || !input)
        return;  // before Init
    if (actor->UpdateBlocked())
        movement->Move(0.0f, 0.0f);
    else
        movement->Move(input->XMovement(), input->YMovement());
}

}  // namespace Game::Actors
