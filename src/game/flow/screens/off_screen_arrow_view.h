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
/// markers, such as those on bots an exit waits for, are not the exit).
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

  protected:
    void OnOpen() override;
    void Update(float deltaTime) override;

  private:
    void Refresh();
    std::optional<Engine::UI::IndicatorArrow> shown_;
    Engine::Ref<Engine::Render::Camera> camera_;
    std::vector<Engine::UI::IndicatorArrow> arrows_;  // kept from frame to frame
};

}  // namespace Game::UI
