/*
 * Compares the carried keys with the last list shown on every update, and rewrites the label and
 * panel only when the two differ. Opening clears that list and draws an empty row, so keys already
 * held appear at the next update.
 */
#include "game/flow/screens/keys_view.h"

#include "game/actors/actor.h"
#include "game/actors/actor_door_controller.h"
#include "game/flow/game_manager.h"
#include "game/flow/player_manager.h"

namespace Game::UI {

std::string KeysView::KeysText(const std::vector<int>& keys) {
    if (keys.empty())
        return "";
    std::string text = keys.size() == 1 ? "KEY" : "KEYS";
    for (int key : keys)
        text += " " + std::to_string(key);
    return text;
}

void KeysView::OnOpen() {
    shown_.clear();
    Show({});
}

void KeysView::Update(float) {
    // A missing game manager, spawned actor or door controller counts as no keys, which hides the
    // row.
    const Managers::GameManager* gm = Managers::GameManager::Instance();
    const Actors::Actor* player = gm ? Managers::GameManager::Manager<Managers::PlayerManager>().SpawnedActor() : nullptr;
    const auto* doors = player ? player->Components()->GetDirect<Actors::ActorDoorController>() : nullptr;
    static const std::vector<int> none;
    const std::vector<int>& keys = doors ? doors->KeyIDs() : none;
    if (keys != shown_)
        Show(keys);
}

void KeysView::Show(const std::vector<int>& keys) {
    // The stored copy is what the next update compares against.
    shown_ = keys;
    if (Engine::UI::Text* label = _keysText.Get())
        label->SetText(KeysText(keys));
    if (Engine::UI::Image* panel = _panel.Get())
        panel->gameObject().SetActive(!keys.empty());
}

}  // namespace Game::UI
