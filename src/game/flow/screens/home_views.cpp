/*
 * Drives the home screen: starting a game by button or Enter key, and showing the level number and
 * the money. Starting hides the start view, starts the game, opens the play window and closes the
 * home one; the WorldCreated notification brings the start view back. The level label is refreshed
 * on each opening, whereas the money label follows MoneyAmountChanged. Tween callbacks hold
 * Engine::Ref handles or copied names and test the handle before use.
 */
#include "game/flow/screens/home_views.h"

#include <charconv>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "game/flow/game_manager.h"
#include "game/flow/player_data_manager.h"
#include "game/flow/session_manager.h"
#include "windowed_ui/core/root_ui.h"
#include "windowed_ui/core/ui_window.h"

namespace Game::UI {

using Managers::GameManager;
using WindowedUI::Core::OpenMethod;
using WindowedUI::Core::RootUI;
using WindowedUI::Core::UIWindow;

void StartControllerView::OnInit() {
    if (auto* button = startButton.Get())
        button->onClick.Subscribe([this] { StartCountdown(); });
    worldCreatedId = GameManager::WorldCreated().Subscribe([this] { OnGameInit(); });
}

void StartControllerView::OnDestroy() {
    // The notification outlives the scene; a destroyed view must not be called by it.
    if (worldCreatedId)
        GameManager::WorldCreated().Unsubscribe(worldCreatedId);
}

// Undoes the hiding done by StartCountdown, so the view is ready for another start.
void StartControllerView::OnGameInit() {
    gameObject().SetActive(true);
    if (auto* label = countdownText.Get())
        label->gameObject().SetActive(false);
}

void StartControllerView::Update(float) {
    if (scene().input().GetKeyDown(Engine::Key::KeypadEnter) || scene().input().GetKeyDown(Engine::Key::Return))
        StartCountdown();
}

void StartControllerView::StartCountdown() {
    gameObject().SetActive(false);
    if (auto* label = countdownText.Get()) {
        label->gameObject().SetActive(true);
        label->SetText("3");
    }
    // The sequence captures copies instead of `this`, so its callbacks do not need the view to be
    // alive.
    Engine::Ref<Engine::UI::Text> label = countdownText;
    const std::string playTime = playTimeWindowName, home = homeWindowName;
    Engine::Tweens::NewSequence(scene())
        .AppendCallback([playTime, home] {
            GameManager::StartGame();
            RootUI* root = RootUI::MainUI();
            // Opened before the home window closes, so the screen is not left without a window
            // between the two.
            root->OpenWindow(playTime, OpenMethod::ShowOnTop);
            // A home window the root does not know is an authoring fault the content check
            // reports; at run time it is logged and the game goes on.
            if (UIWindow* window = root->GetWindow(home))
                window->Close();
            else
                Engine::Log::ErrorF("Can't hide window {}. It's null", home);
        })
        .AppendCallback([label] {
            if (auto* l = label.Get())
                l->gameObject().SetActive(false);
        });
}

void StartGameView::OnInit() {
    if (auto* button = startGameButton.Get())
        button->onClick.Subscribe([] { GameManager::StartGame(); });
}

void CurrentLevelView::OnInit() {
    sessionManager = Engine::Ref<Managers::SessionManager>(&GameManager::Manager<Managers::SessionManager>());
}

void CurrentLevelView::OnOpen() {
    if (auto* label = _levelText.Get(); label && sessionManager)
        label->SetText("Level " + std::to_string(sessionManager->CurrentLevel()));
}

void MoneyView::OnInit() {
    playerDataManager =
        Engine::Ref<Managers::PlayerDataManager>(&GameManager::Manager<Managers::PlayerDataManager>());
    // The first amount is written directly; just later changes count up.
    if (auto* label = _moneyText.Get())
        label->SetText(std::to_string(playerDataManager->GetCurrentMoney()));
    subscription =
        playerDataManager->MoneyAmountChanged.Subscribe([this](int v) { OnMoneyAmountChanged(v); });
}

void MoneyView::OnDestroy() {
    // The manager may be gone before this view, so the handle is tested; a zero id means OnInit
    // never subscribed.
    if (auto* manager = playerDataManager.Get(); manager && subscription)
        manager->MoneyAmountChanged.Unsubscribe(subscription);
}

// Counts from the shown number to the new one: with "120" on the label and 150 arriving, it runs
// from 120 to 150 over changeDuration.
void MoneyView::OnMoneyAmountChanged(int newValue) {
    Engine::UI::Text* label = _moneyText.Get();
    if (!label)
        return;
    Engine::Ref<Engine::UI::Text> ref(label);
    // The count-up starts from what the label shows when the tween starts.
    Engine::Tweens::To<int>(
        scene(),
        [ref] {
            // Stays 0 when the text does not begin with a number, since from_chars then leaves it
            // unchanged.
            int value = 0;
            if (auto* l = ref.Get()) {
                const std::string& s = l->GetText();
                std::from_chars(s.data(), s.data() + s.size(), value);
            }
            return value;
        },
        [ref](int v) {
            if (auto* l = ref.Get())
                l->SetText(std::to_string(v));
        },
        newValue, changeDuration)
        .SetTarget(*label);
}

}  // namespace Game::UI
