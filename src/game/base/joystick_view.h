#pragma once

#include "engine/core/ref.h"
#include "engine/ui/joystick.h"
#include "windowed_ui/core/window_view.h"

namespace Game::UI {

/// The play-time window's view that names its joystick, so the player's input and the UI
/// manager can find it.
class JoystickView : public WindowedUI::Core::WindowView {
  public:
    Engine::Ref<Engine::UI::Joystick> Joystick;
};

}  // namespace Game::UI
