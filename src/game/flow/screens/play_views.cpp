/*
 * Shows the level's hint as a timed fade and writes the player's place on a label. When its window
 * opens, HintView takes the hint from the current level, sets the label and only then starts the
 * fade; PlayerPosition changes its label when SetPlace is called.
 */
#include "game/flow/screens/play_views.h"

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_tweens.h"
#include "game/flow/game_manager.h"
#include "game/flow/level.h"
#include "game/flow/world_manager.h"

namespace Game::UI {

void HintView::ShowHint() {
    Engine::UI::CanvasGroup* group = _canvasGroup.Get();
    if (!group)
        return;
    // The steps run one after another, with the defaults 0.3 + 1.0 + 0.3 = 1.6 seconds in all;
    // this method does not wait for them.
    Engine::Tweens::NewSequence(scene())
        .Append(Engine::UI::TweenAlpha(*group, 1.0f, _duration))
        .AppendInterval(_showDuration)
        .Append(Engine::UI::TweenAlpha(*group, 0.0f, _duration));
}

void HintView::OnOpen() {
    if (!showLevelHintOnOpen)
        return;
    Managers::GameManager* gm = Managers::GameManager::Instance();
    const World::Levels::LevelData* level =
        gm ? gm->Managers().Get<Managers::WorldManager>()->CurrentLevelSettings() : nullptr;
    // Leaving here touches neither the label's text nor the group's alpha.
    if (!level || level->hint.empty())
        return;
    if (Engine::UI::Text* label = _hintText.Get())
        label->SetText(level->hint);
    ShowHint();
}

std::string PlayerPosition::PlaceText(int place) {
    const char* suffix = place == 1 ? "st" : place == 2 ? "nd" : place == 3 ? "rd" : "th";
    return std::to_string(place) + suffix;
}

void PlayerPosition::SetPlace(int place) {
    if (auto* label = _placeText.Get())
        label->SetText(PlaceText(place));
}

}  // namespace Game::UI
