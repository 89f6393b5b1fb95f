/*
 * Looks up the session's last result in an authored table and writes its text on the label when
 * the window opens. The result has to be stored before that, as the text is not refreshed later.
 */
#include "game/flow/screens/result_reason_view.h"

#include "game/flow/game_manager.h"
#include "game/flow/session_manager.h"

namespace Game::UI {

void ResultReasonView::OnInit() {
    sessionManager = Engine::Ref<Managers::SessionManager>(
        &Managers::GameManager::Manager<Managers::SessionManager>());
}

void ResultReasonView::OnOpen() {
    const Managers::SessionManager* session = sessionManager.Get();
    if (!session || !session->LastResult())
        return;
    const auto it = reasons.find(*session->LastResult());
    if (it != reasons.end())
        if (Engine::UI::Text* label = _reasonText.Get())
            label->SetText(it->second);
}

}  // namespace Game::UI
