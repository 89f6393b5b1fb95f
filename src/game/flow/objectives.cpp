/*
 * Turns a game's outcome into a set of objectives, and converts objectives to and from their saved
 * words. ObjectiveFromString searches through ToString, so both directions share one spelling.
 */
#include "game/flow/objectives.h"

namespace Game::Managers {

std::string_view ToString(Objective objective) {
    switch (objective) {
        case Objective::Finish:
            return "finish";
        case Objective::Unseen:
            return "unseen";
        case Objective::Par:
            return "par";
    }
    return "?";
}

std::optional<Objective> ObjectiveFromString(std::string_view word) {
    for (Objective o : kObjectives)
        if (ToString(o) == word)
            return o;
    return std::nullopt;
}

int ObjectiveSet::Count() const {
    int n = 0;
    for (Objective o : kObjectives)
        n += Has(o) ? 1 : 0;
    return n;
}

ObjectiveSet GameOutcome::Earned() const {
    ObjectiveSet earned;
    // A lost game returns the empty set, which Records::Book takes as nothing to record.
    if (!won)
        return earned;
    earned.Add(Objective::Finish);
    if (unseen)
        earned.Add(Objective::Unseen);
    if (playTime <= parTime)
        earned.Add(Objective::Par);
    return earned;
}

}  // namespace Game::Managers
