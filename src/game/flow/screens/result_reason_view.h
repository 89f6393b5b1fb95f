#pragma once

#include <map>
#include <string>

#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/base/game_result.h"
#include "windowed_ui/core/window_view.h"

namespace Game::Managers {
class SessionManager;
}

namespace Game::UI {

/// The end screen's reason label: when its window opens it shows the text of the session's
/// last result ("CAUGHT" for a catch, "TIME'S UP" for the clock), so one lose window serves
/// every way of losing. A result without a text leaves the label as it is.
class ResultReasonView : public WindowedUI::Core::WindowView {
  public:
    Engine::Ref<Engine::UI::Text> _reasonText;
    std::map<Managers::GameResult, std::string> reasons{{Managers::GameResult::Lose, "CAUGHT"},
                                                        {Managers::GameResult::Crash, "CAUGHT"},
                                                        {Managers::GameResult::TimeOver, "TIME'S UP"},
                                                        {Managers::GameResult::Stuck, "NO WAY LEFT"}};

  protected:
    void OnInit() override;
    void OnOpen() override;

  private:
    Engine::Ref<Managers::SessionManager> sessionManager;
};

}  // namespace Game::UI
