#pragma once

#include <array>

#include <glm/vec4.hpp>

#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/flow/objectives.h"
#include "windowed_ui/core/window_view.h"

namespace Game::UI {

/// The win screen's three objective marks (finish, unseen, par): lit for the ones the game just
/// earned, which pop in one after the other; dim for ones won in an earlier game; grey for
/// ones never won. The par label gives the level's par time.
class ObjectivesView : public WindowedUI::Core::WindowView {
  public:
    enum class MarkState { Missed, WonBefore, EarnedNow };

    /// By objective, in the order of `Managers::kObjectives`.
    std::array<Engine::Ref<Engine::UI::Image>, 3> _marks;
    Engine::Ref<Engine::UI::Text> _parText;  ///< may be empty
    float _popDelay = 0.5f;                  ///< seconds after opening before the first pop
    float _popStep = 0.3f;                   ///< seconds between two pops
    float _popTime = 0.35f;                  ///< seconds of one pop
    glm::vec4 earnedColor{1.0f, 0.82f, 0.25f, 1.0f};
    glm::vec4 wonBeforeColor{0.75f, 0.62f, 0.3f, 0.75f};
    glm::vec4 missedColor{0.3f, 0.34f, 0.4f, 1.0f};

    MarkState StateOf(Managers::Objective objective) const { return states_[Index(objective)]; }

  protected:
    void OnOpen() override;

  private:
    static std::size_t Index(Managers::Objective o) { return static_cast<std::size_t>(o); }

    std::array<MarkState, 3> states_{MarkState::Missed, MarkState::Missed, MarkState::Missed};
    Engine::Tween pops_;
};

}  // namespace Game::UI
