#include "game/actors/actor.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/ui/off_screen_target.h"

namespace Game::Actors {
void Actor::Init() {
    isAlive = true;
    InitComponents();
    for (ActorComponent* c : *Components())
        if (c)
            c->Init();
}

void Actor::StartGame() {
    for (auto& c : components)
        if (c)
            c->OnStartGame();
    isActive = true;
}

void Actor::OnFinish(Managers::GameResult result) {
    for (auto& c : components)
        if (c)
            c->OnFinish(result);
    isActive = false;
}

void Actor::Kill() {
    if (!isAlive)
        return;
    isAlive = false;
    isActive = false;
    if (auto* marker = gameObject().GetComponent<Engine::UI::OffScreenTarget>())
        scene().Destroy(marker);
    for (auto& c : components)
        if (c)
            c->OnDeath();
}

void Actor::Dispose() {
    for (auto& c : components)
        if (c)
            c->OnDispose();
}

void Actor::LockUpdate(const void* blocker) {
    _updateBlockers.push_back(blocker);
}

void Actor::UnlockUpdate(const void* blocker) {
    auto it = std::find(_updateBlockers.begin(), _updateBlockers.end(), blocker);
    if (it != _updateBlockers.end())
        _updateBlockers.erase(it);
}

void Actor::Update(float deltaTime) {
    // The checks are made once: a blocker or kill from one component does not stop the later
    // components of this walk. The count is read again at each step.
    if (!isActive || UpdateBlocked())
        return;
    for (std::size_t i = 0; i < components.size(); ++i)
        if (ActorComponent* c = components[i].Get())
            c->OnUpdate(deltaTime);
}

void Actor::FixedUpdate(float fixedDeltaTime) {
    if (!isActive || UpdateBlocked())
        return;
    for (std::size_t i = 0; i < components.size(); ++i)
        if (ActorComponent* c = components[i].Get())
            c->OnFixedUpdate(fixedDeltaTime);
}

}  // namespace Game::Actors
