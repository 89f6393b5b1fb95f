#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "windowed_ui/core/window_view.h"

namespace Game::UI {

/// Badges at the screen's edge pointing at the bots whose detection timer runs while they are
/// out of view, so a player is never noticed by someone they cannot see. The badges are the
/// view element's children, one bot each, bots taken in spawn order.
class ThreatArrowsView : public WindowedUI::Core::WindowView {
  public:
    /// Pixels kept between a badge's centre and the screen's edge, in reference units.
    float edgeMargin = 110.0f;

    /// Where a badge stands for a point at `screenPoint` (pixels from the bottom-left; `ahead`
    /// false when the point is behind the camera) on a screen of `size`: nothing while the
    /// point is in view, else the point on the rectangle `margin` inside the edge in its
    /// direction from the centre.
    static std::optional<glm::vec2> EdgePoint(glm::vec2 screenPoint, bool ahead, glm::vec2 size, float margin);

  protected:
    void OnInit() override;
    void Update(float deltaTime) override;

  private:
    std::vector<Engine::Ref<Engine::UI::RectTransform>> badges_;
};

}  // namespace Game::UI
