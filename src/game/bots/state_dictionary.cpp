/*
 * Stores states under their names and looks them up again; since null is refused on the way in, a
 * null from Find means the name is unknown.
 */
#include "game/bots/state_dictionary.h"

#include <stdexcept>

namespace Game::Actors::AI {

AIState& StateDictionary::Add(std::string name, std::unique_ptr<AIState> state) {
    if (!state)
        throw std::invalid_argument("StateDictionary::Add: no state asset given for '" + name + "'");
    auto& slot = states_[std::move(name)];
    // Replacing destroys the state held under this name before, so pointers and references to it
    // end here.
    slot = std::move(state);
    return *slot;
}

const AIState* StateDictionary::Find(const std::string& name) const {
    auto it = states_.find(name);
    return it == states_.end() ? nullptr : it->second.get();
}

std::vector<std::string> StateDictionary::Names() const {
    std::vector<std::string> names;
    names.reserve(states_.size());
    for (const auto& [name, state] : states_)
        names.push_back(name);
    return names;
}

}  // namespace Game::Actors::AI
