#pragma once

#include <optional>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/flow/a_manager.h"
#include "game/flow/records.h"

namespace Game::Managers {

class PlayerDetectionManager;

/// Keeps the records file: watches each game for the three objectives (won, unseen, within the
/// level's par time), books every win into the level's record and saves the file after it.
/// Comes after the world manager, which chooses the level it reads the par time of.
class RecordsManager : public AManager {
  public:
    /// One finished game as the objectives saw it.
    struct FinishedGame {
        int level = 0;
        GameOutcome outcome;
        ObjectiveSet earned;     ///< what this game earned
        ObjectiveSet firstTime;  ///< the part of `earned` the level had never had
    };

    const Records& Data() const { return records; }
    /// The records for another part to change its own section in (the wardrobe); `Save` writes them.
    Records& Edit() { return records; }
    /// Writes the records file now (atomically); false, logged, when it failed.
    bool Save();
    /// The game running (or the last one) is still unseen.
    bool IsUnseen() const { return unseen; }
    /// Seconds of the game running (or the last one), counted as the level clock counts.
    float PlayTime() const { return playTime; }
    /// The last finished game of the run; none before the first.
    const std::optional<FinishedGame>& LastGame() const { return lastGame; }

    /// Subscribes to the crime reports.
    void OnInitGame() override;
    /// Takes the level number and its par time.
    void OnPrepareWorld() override;
    void OnStartGame() override;
    void OnUpdate(float deltaTime) override;
    /// Books the game; a win saves the file.
    void OnFinishGame(GameResult gameResult) override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    Records records;
    int level = 0;
    float parTime = 0.0f;
    bool unseen = true;
    float playTime = 0.0f;
    std::optional<FinishedGame> lastGame;
    Engine::Ref<PlayerDetectionManager> detection;
    Engine::Event<bool>::Id crimeSubscription = 0;
};

}  // namespace Game::Managers
