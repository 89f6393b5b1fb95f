/*
 * Handles the buttons and the reward counter of the end screens. Button clicks share one guarded
 * route to GameManager::ResetGame, re-armed on each opening. The counter restarts its tween on
 * each opening and writes its values through SetText, which also keeps the number the tween reads
 * back.
 */
#include "game/flow/screens/end_views.h"

#include <string>

#include "engine/tween/tweens.h"
#include "game/flow/game_manager.h"
#include "game/flow/session_manager.h"

namespace Game::UI {

using Managers::GameManager;

void ResetOnceView::Subscribe(Engine::Ref<Engine::UI::Button>& button) {
    if (auto* b = button.Get())
        b->onClick.Subscribe([this] {
            if (pressed_)
                return;
            // Set before the reset, so a click arriving during it is ignored too.
            pressed_ = true;
            GameManager::ResetGame();
        });
}

void EndGameView::OnInit() {
    Subscribe(startGameButton);
}

void NextLevelButtonView::OnInit() {
    Subscribe(restartButton);
}

void NextLevelButtonView::ResetGame() {
    GameManager::ResetGame();
}

void LevelMoneyTextView::OnInit() {
    sessionManager = Engine::Ref<Managers::SessionManager>(&GameManager::Manager<Managers::SessionManager>());
    _winMoney = sessionManager->WinMoney();
}

void LevelMoneyTextView::SetText(int money) {
    currentMoney = money;
    if (auto* label = _moneyText.Get())
        label->SetText("+" + std::to_string(money));
}

void LevelMoneyTextView::OnOpen() {
    // An earlier count still running would write over the zero set next.
    if (moneyTweener.IsPlaying())
        moneyTweener.Kill(false);
    SetText(0);
    // Read again here because the amount from OnInit may be out of date.
    if (sessionManager)
        _winMoney = sessionManager->WinMoney();
    Engine::Ref<LevelMoneyTextView> self(this);
    // With the default times and 50 won, the label shows "+0" for 0.3 s and reaches "+50" 0.8 s
    // later.
    moneyTweener = Engine::Tweens::NewSequence(scene())
                       .AppendInterval(_showDelay)
                       .Append(Engine::Tweens::To<int>(
                                   scene(), [self] { return self ? self->GetMoney() : 0; },
                                   [self](int v) {
                                       if (self)
                                           self->SetText(v);
                                   },
                                   _winMoney, _showTime)
                                   .SetTarget(*this));
}

}  // namespace Game::UI
