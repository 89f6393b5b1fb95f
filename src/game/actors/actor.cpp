#include "game/actors/actor.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/ui/off_screen_target.h"

namespace Game::Actors {
template <class Hook>
void Actor::ForEachComponent(Hook&& hook) {
    // The components listed when the walk starts, by index: a hook may add components (they
    // wait for the next walk) or destroy some (their handles read empty) without upsetting it.
    const std::size_t n = components.size();
    for (std::size_t i = 0; i < n && i < components.size(); ++i)
        if (ActorComponent* c = components[i].Get())
            hook(*c);
}

void Actor::Init() {
    isAlive = true;
    InitComponents();
    ForEachComponent([](ActorComponent& c) { c.Init(); });
}

void Actor::StartGame() {
    ForEachComponent([](ActorComponent& c) { c.OnStartGame(); });
    isActive = true;
}

void Actor::OnFinish(Managers::GameResult result) {
    ForEachComponent([result](ActorComponent& c) { c.OnFinish(result); });
    isActive = false;
}

void Actor::Kill() {
    if (!isAlive)
        return;
    isAlive = false;
    isActive = false;
    if (auto* marker = gameObject().GetComponent<Engine::UI::OffScreenTarget>())
        scene().Destroy(marker);
    for (int i = 0; i < transform().ChildCount(); ++i)
        if (Engine::GameObject& child = transform().GetChild(i).gameObject(); child.CompareTag(kShownWhileAliveTag))
            child.SetActive(false);
    ForEachComponent([](ActorComponent& c) { c.OnDeath(); });
}

void Actor::Dispose() {
    ForEachComponent([](ActorComponent& c) { c.OnDispose(); });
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
    // components of this walk.
    if (!isActive || UpdateBlocked())
        return;
    ForEachComponent([deltaTime](ActorComponent& c) { c.OnUpdate(deltaTime); });
}

void Actor::FixedUpdate(float fixedDeltaTime) {
    if (!isActive || UpdateBlocked())
        return;
    ForEachComponent([fixedDeltaTime](ActorComponent& c) { c.OnFixedUpdate(fixedDeltaTime); });
}

}  // namespace Game::Actors
