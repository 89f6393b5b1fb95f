/*
 * Places the exit badge anew on every refresh. The indicator supplies the arrows, the one for the
 * named target is kept, its height is limited, and KeepClear slides it away from the actors'
 * screen rectangles. `shown_` is emptied at the start and filled only when such an arrow exists,
 * and the badge's active state follows it at the end. `side_` carries the last slide direction
 * from one refresh to the next.
 */
#include "game/flow/screens/off_screen_arrow_view.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/off_screen_target.h"
#include "game/actors/actor.h"
#include "game/flow/enemy_manager.h"
#include "game/flow/game_manager.h"
#include "game/flow/player_manager.h"

namespace Game::UI {

namespace {

// Strict comparisons: rectangles that only share an edge do not overlap.
bool Overlap(const Engine::UI::Rect& a, const Engine::UI::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool Clear(glm::vec2 at, glm::vec2 half, const std::vector<Engine::UI::Rect>& figures) {
    const Engine::UI::Rect badge{at - half, at + half};
    return std::none_of(figures.begin(), figures.end(), [&](const auto& f) { return Overlap(badge, f); });
}

}  // namespace

// Searches outwards from `at` in steps of a quarter of the badge's size along the edge, trying
// both directions at each distance and keeping the cheapest clear spot. Only the coordinate along
// the edge changes.
glm::vec2 OffScreenArrowView::KeepClear(glm::vec2 at, glm::vec2 size, bool alongX,
                                        const Engine::UI::Rect& bounds,
                                        const std::vector<Engine::UI::Rect>& figures, int& side) {
    const glm::vec2 half = size * 0.5f;
    if (Clear(at, half, figures)) {
        // Once the wanted spot is clear the preference is dropped, so the next slide may go either
        // way at no extra cost.
        side = 0;
        return at;
    }
    const int axis = alongX ? 0 : 1;
    // At least one pixel, because a badge of no size would give a step of zero and the loop below
    // would never end.
    const float width = std::max(size[axis], 1.0f);
    const float step = width * 0.25f;
    const float lowest = bounds.min[axis], highest = bounds.max[axis];
    float bestCost = 0.0f;
    std::optional<glm::vec2> best;
    int bestSide = 0;
    // Goes on to the full length of the bounds, so a badge at one end can still reach the other.
    for (int k = 1; step * static_cast<float>(k) <= highest - lowest; ++k)
        for (int sign : {-1, 1}) {
            glm::vec2 p = at;
            p[axis] += static_cast<float>(sign * k) * step;
            if (p[axis] < lowest || p[axis] > highest || !Clear(p, half, figures))
                continue;
            // With a width of 100 and `side` at 1, a clear spot 50 to the negative side costs 150
            // and one 125 to the positive side costs 125, so the badge stays on the positive side
            // although that is farther.
            const float cost = static_cast<float>(k) * step + (side != 0 && sign != side ? width : 0.0f);
            // On equal cost the spot found first stays, which is the one with fewer steps, or the
            // negative side at the same distance.
            if (!best || cost < bestCost) {
                best = p;
                bestCost = cost;
                bestSide = sign;
            }
        }
    // `side` keeps its value here, so the preference outlasts a moment with no clear spot.
    if (!best)
        return at;
    side = bestSide;
    return *best;
}

void OffScreenArrowView::CollectFigures(const Engine::Render::Camera& camera) {
    figures_.clear();
    auto* game = Managers::GameManager::Instance();
    if (!game)
        return;
    const auto screen = scene().screen();
    const auto project = camera.ScreenProjectionFor(screen.width, screen.height);
    auto add = [&](const Actors::Actor* actor) {
        if (!actor)
            return;
        // Feet to head, shoulder to shoulder.
        const glm::vec3 at = actor->transform().Position();
        // Starts inside out, so the first projected point sets both corners.
        Engine::UI::Rect r{glm::vec2(1e9f), glm::vec2(-1e9f)};
        // Four corners of a box 0.7 wide and 1.8 high stand for the figure: two opposite ones at
        // the feet and the other two at the head. One corner behind the camera drops the whole
        // figure, as the return comes before the rectangle is stored.
        for (glm::vec3 d : {glm::vec3(-0.35f, 0, -0.35f), glm::vec3(0.35f, 0, 0.35f),
                            glm::vec3(-0.35f, 1.8f, 0.35f), glm::vec3(0.35f, 1.8f, -0.35f)}) {
            const glm::vec3 p = project(at + d);
            if (p.z <= 0.0f)
                return;  // behind the camera: not drawn
            r.min = glm::min(r.min, glm::vec2(p));
            r.max = glm::max(r.max, glm::vec2(p));
        }
        figures_.push_back(r);
    };
    add(Managers::GameManager::Manager<Managers::PlayerManager>().SpawnedActor());
    for (const auto& bot : Managers::GameManager::Manager<Managers::EnemyManager>().AliveEnemies())
        add(bot.Get());
}

void OffScreenArrowView::OnOpen() {
    Refresh();
}

void OffScreenArrowView::Update(float) {
    Refresh();
}

void OffScreenArrowView::Refresh() {
    shown_.reset();
    Engine::GameObject* badge = arrowObject.Get();
    if (!badge)
        return;
    auto* rect = badge->GetComponent<Engine::UI::RectTransform>();
    // The main camera is looked up (a walk of the scene) only when the one kept is gone or off.
    if (!camera_ || !camera_->IsActiveAndEnabled())
        camera_ = Engine::Ref<Engine::Render::Camera>(Engine::Render::Camera::Main(scene()));
    const Engine::Render::Camera* camera = camera_.Get();
    if (camera && rect) {
        const Engine::UI::Canvas* canvas = rect->GetCanvas();
        // Converts reference units to screen pixels: at a scale of 1.5 a margin of 110 becomes 165
        // pixels.
        const float scale = canvas ? canvas->ScaleFactor(scene().screen()) : 1.0f;
        Engine::UI::OffScreenIndicator indicator(scene());
        indicator.edgeMargin = edgeMargin * scale;
        indicator.Arrows({&camera->transform(), camera->fieldOfView, camera->nearClipPlane}, scene().screen(),
                         arrows_);
        for (const Engine::UI::IndicatorArrow& arrow : arrows_)
            if (const Engine::UI::OffScreenTarget* t = arrow.target.Get();
                t && t->gameObject().Name() == targetName) {
                shown_ = arrow;
                break;
            }
        if (shown_) {
            // Screen y grows upwards, so the top inset is taken off the height. The limit is
            // applied before KeepClear, which then starts from a spot below the inset.
            const float highest = static_cast<float>(scene().screen().height) - topInset * scale;
            shown_->position.y = std::min(shown_->position.y, highest);
            CollectFigures(*camera);
            const glm::vec2 size = rect->ScreenRect().Size();
            const float margin = edgeMargin * scale;
            const float width = static_cast<float>(scene().screen().width);
            // On a side edge the badge slides up and down; on the top or bottom, across.
            const bool onSide =
                shown_->position.x <= margin + 0.5f || shown_->position.x >= width - margin - 0.5f;
            // The badge's centre keeps the margin on the left, right and bottom, and stays below
            // the inset at the top.
            const Engine::UI::Rect bounds{glm::vec2(margin), glm::vec2(width - margin, highest)};
            shown_->position = KeepClear(shown_->position, size, !onSide, bounds, figures_, side_);
            const glm::vec3 at = rect->Position();
            rect->SetPosition({shown_->position.x, shown_->position.y, at.z});
            if (Engine::UI::RectTransform* t = tip.Get()) {
                // Angle 0 points right and 90 up: with a `tipDistance` of 80, 90 degrees puts the
                // tip at (0, 80) from its anchor.
                const float a = glm::radians(shown_->angleDegrees);
                t->SetAnchoredPosition({std::cos(a) * tipDistance, std::sin(a) * tipDistance});
            }
        }
    }
    // Switches the badge only when its state has to change, not on every frame.
    if (badge->ActiveSelf() != shown_.has_value())
        badge->SetActive(shown_.has_value());
}

}  // namespace Game::UI
