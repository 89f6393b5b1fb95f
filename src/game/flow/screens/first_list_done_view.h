#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "windowed_ui/core/window_view.h"

namespace Game::UI {

/// The win screen's title: after the last level of the first list it says that every level is
/// done, so the player knows that what comes next is the levels again in a new order.
class FirstListDoneView : public WindowedUI::Core::WindowView {
  public:
    Engine::Ref<Engine::UI::Text> _titleText;
    std::string levelDoneText = "LEVEL COMPLETE";
    std::string allDoneText = "EVERY LEVEL DONE";

  protected:
    void OnOpen() override;
};

}  // namespace Game::UI
