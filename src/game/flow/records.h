#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/flow/objectives.h"

namespace Game::Managers {

/// The best a level was ever played: the objectives won in any game, and the fastest win.
struct LevelRecord {
    ObjectiveSet won;
    std::optional<float> bestTime;  ///< seconds; none before the first win

    bool operator==(const LevelRecord&) const = default;
};

/// A part of the records file this game does not read; written back as it was read, so that a
/// newer game's additions survive a run of this one.
struct RecordsSection {
    std::string name;
    std::vector<std::string> lines;

    bool operator==(const RecordsSection&) const = default;
};

/// Everything the records file keeps beside the progress record.
struct Records {
    /// By level number, from 1; a level never won has no entry.
    std::map<int, LevelRecord> levels;
    std::vector<RecordsSection> otherSections;

    /// The record of level `level` (empty when it was never won).
    LevelRecord Level(int level) const;
    /// Books a game of level `level`: adds what it earned to the level's objectives and keeps
    /// the faster time of a win. Gives the objectives that game earned for the first time.
    ObjectiveSet Book(int level, const GameOutcome& outcome);

    bool operator==(const Records&) const = default;
};

}  // namespace Game::Managers
