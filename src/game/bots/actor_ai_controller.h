#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/actors/actor_component.h"
#include "game/bots/ai_data.h"
#include "game/bots/ai_state.h"
#include "game/bots/state_dictionary.h"
#include "game/bots/state_names.h"

namespace Game::World::Levels::BotCommands {
class BotCommand;
}

namespace Game::Actors::AI {

/// The bot's machine of named states. Each switch runs a fresh copy of the asset registered
/// under the name in the bot template's state dictionary; the controller owns the copies.
///
/// A replaced copy stays alive until the outermost controller call that replaced it has
/// returned, so a state may switch the machine from inside its own hook and go on using its
/// own fields.
class ActorAIController : public ActorComponent {
  public:
    using BotCommandList = std::vector<std::unique_ptr<World::Levels::BotCommands::BotCommand>>;

    ActorAIController() = default;
    ~ActorAIController() override;

    /// The template's state dictionary (authored, non-owning: the content catalog owns it and
    /// outlives every scene).
    void SetStates(const StateDictionary* states) { this->states = states; }
    const StateDictionary* States() const { return states; }

    /// The bot's scripted command list: the very list of its level description, not a copy
    /// (non-owning; the level data outlives the bot). Null until the enemy manager assigns it.
    const BotCommandList* PatrolCommands() const { return patrolCommands; }
    void SetPatrolCommands(const BotCommandList* commands) { patrolCommands = commands; }

    /// The bot's record that survives state switches; made by `Init`.
    AIData& Data();
    bool HasData() const { return data != nullptr; }

    bool IsCivilian() const { return isCivilian; }
    void SetIsCivilian(bool civilian) { isCivilian = civilian; }
    /// Name of the state entered when the game starts.
    void SetDefaultState(std::string name) { defaultState = std::move(name); }

    /// This bot's running copy; null until the game starts.
    AIState* CurrentState() const { return currentState.get(); }

    /// Makes a new `AIData`; reads none of the spawn-time values.
    void Init() override;
    /// Enters the default state.
    void OnStartGame() override;
    /// Advances the current state, if any, by `deltaTime` seconds.
    void OnUpdate(float deltaTime) override;

    /// Removes the current state, then runs a fresh copy of the asset named `stateName`. A
    /// name missing from the dictionary is logged as an error after the removal, and the
    /// removed state stays current.
    void SetState(std::string stateName);
    void SetTerrified() { SetState(States::Terrified.Name()); }
    void SetChasing() { SetState(States::ChasePlayer.Name()); }
    void SetLookingAtPlayer() { SetState(States::LookingAtPlayer.Name()); }

  private:
    class HookScope;

    const StateDictionary* states = nullptr;
    const BotCommandList* patrolCommands = nullptr;
    std::unique_ptr<AIData> data;
    bool isCivilian = false;
    std::string defaultState;
    std::unique_ptr<AIState> currentState;

    // Replaced copies, freed once no controller call is running any more.
    std::vector<std::unique_ptr<AIState>> retired;
    int callDepth = 0;
};

}  // namespace Game::Actors::AI
