#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "windowed_ui/core/window_view.h"

namespace Game::UI {

/// Fades a hint in, holds it and fades it out again.
class HintView : public WindowedUI::Core::WindowView {
  public:
    Engine::Ref<Engine::UI::CanvasGroup> _canvasGroup;
    float _duration = 0.3f;
    float _showDuration = 1.0f;
    /// Authored: the label that shows the current level's hint, and whether the hint is shown
    /// each time the window opens (the play-time window opens when a game starts).
    Engine::Ref<Engine::UI::Text> _hintText;
    bool showLevelHintOnOpen = false;

    void ShowHint();

  protected:
    /// With `showLevelHintOnOpen`: puts the current level's hint on the label and shows it; a
    /// level without a hint shows nothing.
    void OnOpen() override;
};

/// The place label: 1st, 2nd, 3rd, then "th" for every other number.
class PlayerPosition : public WindowedUI::Core::WindowView {
  public:
    Engine::Ref<Engine::UI::Text> _placeText;

    void SetPlace(int place);
    static std::string PlaceText(int place);
};

}  // namespace Game::UI
