/*
 * Freezes and restores the scene's time scale around the pause window. The paused flag decides
 * whether Pause or Resume can act, and the scale saved by Pause is what Resume or OnDestroy puts
 * back, so a time scale set by other code during a pause is overwritten.
 */
#include "game/flow/screens/pause_control_view.h"

#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "game/flow/game_manager.h"
#include "windowed_ui/core/root_ui.h"

namespace Game::UI {

using WindowedUI::Core::RootUI;

void PauseControlView::OnInit() {
    if (auto* button = pauseButton.Get())
        button->onClick.Subscribe([this] { Pause(); });
}

void PauseControlView::Update(float) {
    const Engine::Input& input = scene().input();
    if (input.GetKeyDown(Engine::Key::P) || input.GetKeyDown(Engine::Key::Escape)) {
        if (paused)
            Resume();
        else
            Pause();
    } else if (input.FocusLost()) {
        // Losing the focus can only pause; getting it back does not resume.
        Pause();
    }
}

void PauseControlView::Pause() {
    // A second pause would save the scale 0, and Resume would then leave the game frozen.
    if (paused || !Managers::GameManager::IsGameActive())
        return;
    paused = true;
    resumeScale = scene().time().timeScale;
    scene().time().timeScale = 0.0f;
    if (RootUI* root = RootUI::MainUI())
        root->OpenWindow(pauseWindowName, WindowedUI::Core::OpenMethod::ShowOnTop);
}

void PauseControlView::Resume() {
    if (!paused)
        return;
    paused = false;
    scene().time().timeScale = resumeScale;
    if (RootUI* root = RootUI::MainUI())
        root->CloseWindow(pauseWindowName);
}

void PauseControlView::OnDestroy() {
    // The time scale belongs to the scene, which may go on without this view.
    if (paused)
        scene().time().timeScale = resumeScale;
}

}  // namespace Game::UI
