/*
 * Looks up and updates the best results per level. Book ignores a game that earned nothing, so a
 * loss creates no entry.
 */
#include "game/flow/records.h"

namespace Game::Managers {

LevelRecord Records::Level(int level) const {
    const auto it = levels.find(level);
    return it == levels.end() ? LevelRecord{} : it->second;
}

ObjectiveSet Records::Book(int level, const GameOutcome& outcome) {
    const ObjectiveSet earned = outcome.Earned();
    if (earned.Empty())
        return {};
    LevelRecord& record = levels[level];
    // Must come before the merge below, after which nothing earned would be missing from `won`.
    const ObjectiveSet firstTime = earned.Without(record.won);
    record.won = record.won.With(earned);
    if (!record.bestTime || outcome.playTime < *record.bestTime)
        record.bestTime = outcome.playTime;
    return firstTime;
}

}  // namespace Game::Managers
