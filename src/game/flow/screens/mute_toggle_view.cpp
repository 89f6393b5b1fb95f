/*
 * Keeps a label in step with the mute flag held by the settings manager. A click goes through
 * Toggle, which flips the flag there and then reads it back for the label, so no copy is kept
 * here.
 */
#include "game/flow/screens/mute_toggle_view.h"

#include "game/flow/game_manager.h"
#include "game/flow/settings_manager.h"

namespace Game::UI {

using Managers::GameManager;
using Managers::SettingsManager;

void MuteToggleView::OnInit() {
    settings = Engine::Ref<SettingsManager>(&GameManager::Manager<SettingsManager>());
    if (auto* button = toggleButton.Get())
        button->onClick.Subscribe([this] { Toggle(); });
    ShowState();
}

// Read again, because the flag can have changed while the window was closed.
void MuteToggleView::OnOpen() {
    ShowState();
}

void MuteToggleView::Toggle() {
    if (auto* s = settings.Get())
        s->SetMuted(!s->IsMuted());
    ShowState();
}

void MuteToggleView::ShowState() {
    const SettingsManager* s = settings.Get();
    if (auto* label = stateText.Get(); label && s)
        label->SetText(s->IsMuted() ? soundOffText : soundOnText);
}

}  // namespace Game::UI
