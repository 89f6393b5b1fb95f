/*
 * Turns the session's elapsed time and limit into a countdown label, reading both afresh on
 * opening and on each update, so it keeps no clock of its own. A refresh first settles visibility
 * from the limit, then sets text, colour and pulse from the time left. OnInit has to run before
 * that, since without a session the view behaves as if there were no limit.
 */
#include "game/flow/screens/level_clock_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "game/flow/game_manager.h"
#include "game/flow/session_manager.h"

namespace Game::UI {

std::string LevelClockView::ClockText(float secondsLeft) {
    // The small subtraction keeps float noise just above a whole number from showing the next one:
    // 13.00005 gives 13, while 64.2 gives 65, shown as "1:05".
    const int whole = static_cast<int>(std::ceil(std::max(secondsLeft, 0.0f) - 1e-4f));
    const int seconds = whole % 60;
    return std::to_string(whole / 60) + (seconds < 10 ? ":0" : ":") + std::to_string(seconds);
}

void LevelClockView::OnInit() {
    sessionManager = Engine::Ref<Managers::SessionManager>(
        &Managers::GameManager::Manager<Managers::SessionManager>());
}

bool LevelClockView::HasLimit() const {
    const Managers::SessionManager* session = sessionManager.Get();
    return session && session->hasMaxLevelTime;
}

float LevelClockView::SecondsLeft() const {
    if (!HasLimit())
        return 0.0f;
    return std::max(sessionManager->MaxLevelTime() - sessionManager->CurrentLevelTime(), 0.0f);
}

bool LevelClockView::IsWarning() const {
    return HasLimit() && SecondsLeft() <= warnTime;
}

void LevelClockView::OnOpen() {
    Refresh();
}

void LevelClockView::Update(float) {
    Refresh();
}

void LevelClockView::Refresh() {
    const bool shown = HasLimit();
    if (Engine::GameObject* o = clockObject.Get(); o && o->ActiveSelf() != shown)
        o->SetActive(shown);
    if (!shown)
        return;
    const float left = SecondsLeft();
    const bool warning = IsWarning();
    if (Engine::UI::Text* label = _clockText.Get()) {
        label->SetText(ClockText(left));
        label->color = warning ? warnColor : normalColor;
    }
    // A pulse per second: largest as a new number shows, shrinking back over that second. It
    // follows the clock, so it stands still while the game is paused.
    float scale = 1.0f;
    // With the default pulseScale, 4.9 seconds left give a phase of 0.9 and a scale of 1 + 0.2 *
    // 0.81 = 1.162. At 0 the pulse ends, though the warning colour stays.
    if (warning && left > 0.0f) {
        const float phase = left - std::floor(left);
        scale += pulseScale * phase * phase;
    }
    if (Engine::GameObject* o = clockObject.Get())
        o->transform().SetLocalScale({scale, scale, 1.0f});
}

}  // namespace Game::UI
