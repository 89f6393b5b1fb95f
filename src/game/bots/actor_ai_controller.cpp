/*
 * Runs one `AIState` copy at a time: `SetState` clones the dictionary's asset, makes the clone
 * current and calls its `Set`, and `OnUpdate` passes the frame time on to it. Both hold a
 * `HookScope`, so a state replaced from inside its own hook waits in `retired` instead of being
 * destroyed under its running code. `Init` has to come before the first `Data`, which throws
 * otherwise.
 */
#include "game/bots/actor_ai_controller.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/actors/actor.h"

namespace Game::Actors::AI {

// Counts nested controller calls; the outermost one frees the replaced copies on its way out.
class ActorAIController::HookScope {
  public:
    explicit HookScope(ActorAIController& c) : c_(c) { ++c_.callDepth; }
    ~HookScope() {
        // A switch made inside `OnUpdate` raises the depth to 2 and leaves it at 1, freeing
        // nothing; the copies go once `OnUpdate` itself brings it to 0.
        if (--c_.callDepth == 0)
            c_.retired.clear();
    }
    HookScope(const HookScope&) = delete;
    HookScope& operator=(const HookScope&) = delete;

  private:
    ActorAIController& c_;
};

ActorAIController::~ActorAIController() = default;

// The bot's name for messages: its actor's object when linked, else this component's.
static const std::string& BotName(const ActorAIController& c) {
    return c.MainBehaviour() ? c.MainBehaviour()->gameObject().Name() : c.gameObject().Name();
}

AIData& ActorAIController::Data() {
    if (!data)
        throw std::logic_error("ActorAIController on '" + BotName(*this) + "': Data asked for before Init");
    return *data;
}

void ActorAIController::Init() {
    data = std::make_unique<AIData>();
}

void ActorAIController::OnStartGame() {
    SetState(defaultState);
}

void ActorAIController::OnUpdate(float deltaTime) {
    if (!currentState)
        return;
    HookScope scope(*this);
    currentState->OnUpdate(deltaTime);
}

void ActorAIController::SetState(std::string stateName) {
    HookScope scope(*this);
    if (currentState)
        currentState->Remove();

    const AIState* asset = states ? states->Find(stateName) : nullptr;
    if (!asset) {
        Engine::Log::ErrorF("ActorAIController on '{}': no state named '{}' in its state dictionary",
                            BotName(*this), stateName);
        return;
    }
    std::unique_ptr<AIState> copy = asset->Clone();
    AIState& entered = *copy;
    if (currentState)
        retired.push_back(std::move(currentState));
    currentState = std::move(copy);
    // Called last, so a `SetState` made from inside `Set` finds this copy current and retires it;
    // `entered` stays valid, as only the owning pointer moves.
    entered.Set(*this);
}

}  // namespace Game::Actors::AI
