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

    void ShowHint();
};

/// The place label: 1st, 2nd, 3rd, then "th" for every other number.
class PlayerPosition : public WindowedUI::Core::WindowView {
  public:
    Engine::Ref<Engine::UI::Text> _placeText;

    void SetPlace(int place);
    static std::string PlaceText(int place);
};

}  // namespace Game::UI
