#include "game/flow/screens/first_list_done_view.h"

#include "game/flow/game_manager.h"
#include "game/flow/session_manager.h"
#include "game/flow/world_manager.h"

namespace Game::UI {

void FirstListDoneView::OnOpen() {
    using Managers::GameManager;
    // The session's level is the one just played; the saved level has moved on already.
    const auto played = GameManager::Manager<Managers::SessionManager>().CurrentLevel();
    const auto first = GameManager::Manager<Managers::WorldManager>().firstLevels.size();
    if (Engine::UI::Text* title = _titleText.Get())
        title->SetText(static_cast<std::size_t>(played) == first ? allDoneText : levelDoneText);
}

}  // namespace Game::UI
