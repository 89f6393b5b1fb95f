#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/bots/ai_state.h"

namespace Game::Actors::AI {

/// The authored map from state name to state asset of one bot template. It owns its assets;
/// controllers only look names up in it and never change it.
class StateDictionary {
  public:
    StateDictionary() = default;
    StateDictionary(const StateDictionary&) = delete;
    StateDictionary& operator=(const StateDictionary&) = delete;
    StateDictionary(StateDictionary&&) = default;
    StateDictionary& operator=(StateDictionary&&) = default;

    /// Adds or replaces the asset registered under `name`; returns it.
    AIState& Add(std::string name, std::unique_ptr<AIState> state);
    /// The asset registered under `name`, or null.
    const AIState* Find(const std::string& name) const;
    bool Contains(const std::string& name) const { return Find(name) != nullptr; }
    /// Every registered name, in name order.
    std::vector<std::string> Names() const;

  private:
    std::map<std::string, std::unique_ptr<AIState>, std::less<>> states_;
};

}  // namespace Game::Actors::AI
