/*
 * Connects the pause window's buttons to the running game. The pause itself belongs to the
 * PauseControlView in the play-time window, so this view looks that control up when needed and
 * hands the resume over to it. Leaving the game starts with that same resume, so the game's time
 * runs again before the game is abandoned or a demonstration starts.
 */
#include "game/flow/screens/pause_menu_view.h"

#include "game/flow/demonstration.h"
#include "game/flow/game_manager.h"
#include "game/flow/player_data_manager.h"
#include "game/flow/screens/home_views.h"
#include "game/flow/screens/pause_control_view.h"
#include "windowed_ui/core/root_ui.h"
#include "windowed_ui/core/ui_window.h"

namespace Game::UI {

using Managers::GameManager;
using WindowedUI::Core::RootUI;
using WindowedUI::Core::UIWindow;

void PauseMenuView::OnInit() {
    // Button links are optional here; one that is empty is simply not subscribed.
    if (auto* button = resumeButton.Get())
        button->onClick.Subscribe([this] { Resume(); });
    if (auto* button = restartButton.Get())
        button->onClick.Subscribe([this] { Restart(); });
    if (auto* button = homeButton.Get())
        button->onClick.Subscribe([this] { GoHome(); });
    if (auto* button = showMeButton.Get())
        button->onClick.Subscribe([this] { ShowMe(); });
}

namespace {
// Falls back to level 1 when there is no player data manager.
int SavedLevel() {
    auto* progress = GameManager::Managers().Get<Managers::PlayerDataManager>();
    return progress ? progress->GetCurrentLevel() : 1;
}
}  // namespace

void PauseMenuView::OnOpen() {
    // Decided once per opening; ShowMe asks CanPlay again when pressed.
    if (auto* button = showMeButton.Get()) {
        const auto* demo = Managers::Demonstration::Find();
        button->interactable = demo && demo->CanPlay(showMePrice, SavedLevel());
    }
}

// Null when the root UI, the window or its view is not found; Resume then does nothing.
PauseControlView* PauseMenuView::Control() const {
    RootUI* root = RootUI::MainUI();
    UIWindow* window = root ? root->GetWindow(playTimeWindowName) : nullptr;
    return window ? window->GetView<PauseControlView>() : nullptr;
}

void PauseMenuView::Resume() {
    if (PauseControlView* control = Control())
        control->Resume();
}

void PauseMenuView::GoHome() {
    Resume();
    GameManager::AbandonGame();
    GameManager::ResetGame();
}

void PauseMenuView::ShowMe() {
    auto* demo = Managers::Demonstration::Find();
    if (!demo || !demo->CanPlay(showMePrice, SavedLevel()))
        return;
    Resume();
    demo->Play(showMePrice, SavedLevel());
}

// Builds on GoHome, so the old game is abandoned and reset before the home window's start control
// begins the countdown.
void PauseMenuView::Restart() {
    GoHome();
    RootUI* root = RootUI::MainUI();
    UIWindow* home = root ? root->GetWindow(homeWindowName) : nullptr;
    if (StartControllerView* start = home ? home->GetView<StartControllerView>() : nullptr)
        start->StartCountdown();
}

}  // namespace Game::UI
