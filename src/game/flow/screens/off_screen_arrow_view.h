#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/ui/off_screen_indicator.h"
#include "engine/ui/rect_transform.h"
#include "windowed_ui/core/window_view.h"

namespace Game::UI {

/// Shows where the exit is while it lies outside the main camera's view: `arrowObject` (a
/// labelled badge) sits on the screen's edge nearest the exit and `tip` (a child of it) sits
/// `tipDistance` reference units from its centre towards the exit. Hidden while the exit is in
/// view or there is no main camera. Only targets on objects named `targetName` count (other
/// markers, such as those on bots an exit waits for, are not the exit). The badge slides along
/// its edge off any actor's figure, so that it never hides a threat; it keeps to the side it
/// last slid to while that side is clear, so it does not flicker across a walking figure.
class OffScreenArrowView : public WindowedUI::Core::WindowView {
  public:
    Engine::Ref<Engine::GameObject> arrowObject;
    Engine::Ref<Engine::UI::RectTransform> tip;
    float tipDistance = 80.0f;
    std::string targetName = "Finish";
    /// Pixels kept between the badge's centre and the screen's edge, in reference units.
    float edgeMargin = 110.0f;
    /// Reference units kept free at the top of the screen (the clock and pause button sit there).
    float topInset = 0.0f;

    /// The arrow shown now, if any (after the last refresh).
    const std::optional<Engine::UI::IndicatorArrow>& Shown() const { return shown_; }

    /// Where a badge of `size` pixels centred at `at` on an edge goes to keep clear of `figures`:
    /// `at` itself when clear, else the nearest clear spot along the edge (x along the top or
    /// bottom, y along a side) within `bounds`; a spot on the other side than `side` (-1, 0, +1:
    /// the one slid to last) costs a badge's width more. `side` is updated; `at` when no spot is
    /// clear.
    static glm::vec2 KeepClear(glm::vec2 at, glm::vec2 size, bool alongX, const Engine::UI::Rect& bounds,
                               const std::vector<Engine::UI::Rect>& figures, int& side);

  protected:
    void OnOpen() override;
    void Update(float deltaTime) override;

  private:
    void Refresh();
    /// The screen rectangles of the agent's and the living bots' figures, into `figures_`.
    void CollectFigures(const Engine::Render::Camera& camera);
    std::optional<Engine::UI::IndicatorArrow> shown_;
    Engine::Ref<Engine::Render::Camera> camera_;
    std::vector<Engine::UI::IndicatorArrow> arrows_;  // kept from frame to frame
    std::vector<Engine::UI::Rect> figures_;           // kept from frame to frame
    int side_ = 0;
};

}  // namespace Game::UI
