/*
 * Drives the windows of the main root UI through the phases of a run. OnInitGame has to run first,
 * as it initialises the root and finds the joystick that OnStartGame resets. The end screen opens
 * later, from a callback on a tween sequence.
 */
#include "game/flow/ui_manager.h"

#include <stdexcept>

#include "engine/audio/audio_system.h"
#include "engine/tween/tweens.h"
#include "engine/ui/joystick.h"
#include "game/base/joystick_view.h"
#include "game/base/sounds.h"
#include "game/base/window_names.h"
#include "game/flow/game_manager.h"
#include "game/flow/session_manager.h"
#include "windowed_ui/core/root_ui.h"
#include "windowed_ui/core/ui_window.h"

namespace Game::Managers {

using WindowedUI::Core::OpenMethod;
using WindowedUI::Core::RootUI;

namespace {
RootUI& Main() {
    RootUI* root = RootUI::MainUI();
    if (!root)
        throw std::logic_error("there is no main root UI");
    return *root;
}
}  // namespace

void UIManager::OnInitGame() {
    Main().Init(false);
    auto* window = Main().GetWindow(UI::Windows::PlayTime.Name());
    if (!window)
        throw std::logic_error("the main root UI has no window \"PlayTimeWindow\"");
    auto* view = window->GetView<UI::JoystickView>();
    if (!view)
        throw std::logic_error("the window \"PlayTimeWindow\" has no JoystickView");
    _joystickControll = view->Joystick;
}

void UIManager::OnPrepareWorld() {
    for (const std::string& name : defaultScreenNames)
        Main().OpenWindow(name, OpenMethod::ShowOnTop);
}

void UIManager::OnStartGame() {
    if (auto* stick = _joystickControll.Get())
        stick->Reset();
}

void UIManager::OnFinishGame(GameResult gameResult) {
    // A play-time window that cannot be found is passed over, and the end screen is still
    // scheduled.
    if (auto* window = Main().GetWindow(playtimeScreenName))
        window->Close();
    float delay = 0.0f;
    switch (gameResult) {
        case GameResult::Win:
            delay = winScreenShowDelay;
            break;
        case GameResult::Lose:
        case GameResult::Crash:
        case GameResult::TimeOver:
        case GameResult::Stuck:
            delay = looseScreenShowDelay;
            break;
        default:
            throw std::out_of_range("gameResult");
    }
    const bool win = gameResult == GameResult::Win;
    Engine::Audio::AudioSystem::Play(scene(), win ? Sounds::kWin : Sounds::kLose);
    // Copied so that the callback reads no member of this manager when it runs after the delay.
    const std::string winName = winScreenName, loseName = loseScreenName;
    // Not cancelled by anything: a scheduled end screen always opens.
    Engine::Tweens::NewSequence(scene()).AppendInterval(delay).AppendCallback([win, winName, loseName] {
        // Asked when the delay ends, not when the game finishes. Both must hold for the win
        // window: the result passed in and the session's own flag, which preparing a world resets.
        const bool won = win && GameManager::Manager<SessionManager>().IsWin();
        // Checks the root itself instead of calling Main, so a root that is gone by then means no
        // window and not an exception.
        if (RootUI* root = RootUI::MainUI())
            root->OpenWindow(won ? winName : loseName, OpenMethod::ShowOnTop);
    });
}

void UIManager::OnDestroyWorld() {
    Main().HideAll();
}

}  // namespace Game::Managers
