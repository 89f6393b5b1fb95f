/*
 * Points badges at enemies that are off the screen while their vision timer runs. The badges are
 * the view's own child elements, collected at start and handed out again on each update in the
 * order of the living enemies. EdgePoint decides whether an enemy needs a badge and where it goes;
 * badges left over are hidden.
 */
#include "game/flow/screens/threat_arrows_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "game/actors/actor.h"
#include "game/bots/bot_vision.h"
#include "game/flow/enemy_manager.h"
#include "game/flow/game_manager.h"

namespace Game::UI {

// Returns nothing for a point ahead and on the screen, borders included. Otherwise the direction
// from the centre is scaled until it meets the border inset by the margin. For a 1000 by 800
// screen, a margin of 50 and p = (1500, 400), d is (1000, 0), the scale is 450 / 1000 = 0.45 and
// the result is (950, 400).
std::optional<glm::vec2> ThreatArrowsView::EdgePoint(glm::vec2 p, bool ahead, glm::vec2 size, float margin) {
    const glm::vec2 centre = size * 0.5f;
    if (ahead && p.x >= 0 && p.y >= 0 && p.x <= size.x && p.y <= size.y)
        return std::nullopt;
    glm::vec2 d = p - centre;
    if (!ahead)
        d = -d;  // behind the camera the projection is mirrored
    // A point exactly at the centre but behind the camera has no direction, so one is chosen.
    if (d == glm::vec2(0.0f))
        d = {0.0f, -1.0f};
    // Kept at 1 or more, so a margin larger than half the screen cannot turn the direction round.
    const glm::vec2 half = glm::max(centre - glm::vec2(margin), glm::vec2(1.0f));
    // The smaller ratio belongs to the side that is reached first; the lower bounds avoid a
    // division by zero.
    const float scale = std::min(half.x / std::max(std::abs(d.x), 1e-6f), half.y / std::max(std::abs(d.y), 1e-6f));
    return centre + d * scale;
}

void ThreatArrowsView::OnInit() {
    for (int i = 0; i < transform().ChildCount(); ++i)
        if (auto* rect = transform().GetChild(i).gameObject().GetComponent<Engine::UI::RectTransform>())
            badges_.emplace_back(rect);
}

void ThreatArrowsView::Update(float) {
    std::size_t used = 0;
    const Engine::Render::Camera* camera = Engine::Render::Camera::Main(scene());
    if (camera && Managers::GameManager::Instance() && Managers::GameManager::IsGameActive()) {
        const auto screen = scene().screen();
        const glm::vec2 size{static_cast<float>(screen.width), static_cast<float>(screen.height)};
        const Engine::UI::Canvas* canvas = badges_.empty() || !badges_[0] ? nullptr : badges_[0]->GetCanvas();
        // Converts the margin from reference units to pixels, using the first badge's canvas for
        // all of them.
        const float margin = edgeMargin * (canvas ? canvas->ScaleFactor(screen) : 1.0f);
        for (const auto& ref : Managers::GameManager::Manager<Managers::EnemyManager>().AliveEnemies()) {
            // The number of child badges limits how many enemies can be marked at once.
            if (used == badges_.size())
                break;
            Actors::Actor* bot = ref.Get();
            auto* parts = bot ? bot->Components() : nullptr;
            const auto* vision = parts && parts->Has<Actors::BotVision>() ? parts->Get<Actors::BotVision>() : nullptr;
            if (!vision || !vision->TimerRunning())
                continue;
            const glm::vec3 p = camera->WorldToScreenPoint(bot->transform().Position() + glm::vec3(0, 1, 0),
                                                           screen.width, screen.height);
            const auto at = EdgePoint({p.x, p.y}, p.z > 0, size, margin);
            if (!at)
                continue;
            Engine::UI::RectTransform* badge = badges_[used++].Get();
            if (!badge)
                continue;
            // Only x and y come from the edge point; the badge keeps its depth.
            badge->SetPosition({at->x, at->y, badge->Position().z});
            if (!badge->gameObject().ActiveSelf())
                badge->gameObject().SetActive(true);
        }
    }
    // With no camera or no active game, used is still 0, so this hides all the badges.
    for (std::size_t i = used; i < badges_.size(); ++i)
        if (Engine::UI::RectTransform* badge = badges_[i].Get(); badge && badge->gameObject().ActiveSelf())
            badge->gameObject().SetActive(false);
}

}  // namespace Game::UI
