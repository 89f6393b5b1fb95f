/*
 * Measures one game at a time against its objectives. Awake loads the records; preparing a world
 * fixes the level and par time, starting a game resets the unseen flag and the clock, and crime
 * reports and updates change these two until OnFinishGame turns them into an outcome. That outcome
 * goes into the records and, for a win, on to disk.
 */
#include "game/flow/records_manager.h"

#include "game/flow/session_manager.h"

#include "engine/core/scene.h"
#include "game/flow/game_manager.h"
#include "game/flow/player_data_manager.h"
#include "game/flow/player_detection_manager.h"
#include "game/flow/records_file.h"
#include "game/flow/world_manager.h"

namespace Game::Managers {

void RecordsManager::Awake() {
    records = RecordsFile::Load(scene().dataDirectory());
}

void RecordsManager::OnInitGame() {
    auto* found = GameManager::Managers().Get<PlayerDetectionManager>();
    // Without a detection manager nothing here can clear `unseen`.
    if (!found)
        return;
    detection = Engine::Ref<PlayerDetectionManager>(found);
    // Both a run-out detection timer and a kill in the open go through the crime report.
    crimeSubscription = found->CrimeReported.Subscribe([this](bool) {
        if (GameManager::IsGameActive())
            unseen = false;
    });
}

void RecordsManager::OnDestroy() {
    if (PlayerDetectionManager* d = detection.Get())
        d->CrimeReported.Unsubscribe(crimeSubscription);
}

void RecordsManager::OnPrepareWorld() {
    level = GameManager::Manager<PlayerDataManager>().GetCurrentLevel();
    const World::Levels::LevelData* settings = GameManager::Manager<WorldManager>().CurrentLevelSettings();
    parTime = settings ? settings->ParTime() : 0.0f;
}

void RecordsManager::OnStartGame() {
    unseen = true;
    playTime = 0.0f;
}

void RecordsManager::OnUpdate(float deltaTime) {
    const float scale = scene().time().timeScale;
    // Undoes the time scale: at 0.5 a step of 0.01 adds 0.02. A scale of zero adds nothing, which
    // also keeps the division valid.
    playTime += scale > 0.0f ? deltaTime / scale : 0.0f;
}

void RecordsManager::OnFinishGame(GameResult gameResult) {
    // A demonstration's win is the committed solution's, not the player's.
    if (!GameManager::Manager<SessionManager>().bookWins)
        return;
    FinishedGame game;
    // Uses the number from OnPrepareWorld, because the saved level may have moved on by now.
    game.level = level;
    game.outcome = {gameResult == GameResult::Win, unseen, playTime, parTime};
    game.earned = game.outcome.Earned();
    game.firstTime = records.Book(level, game.outcome);
    lastGame = game;
    if (game.outcome.won)
        Save();
}

bool RecordsManager::Save() {
    return RecordsFile::Save(records, scene().dataDirectory());
}

}  // namespace Game::Managers
