#pragma once

#include "windowed_ui/core/window_enums.h"

namespace WindowedUI::Core {

/// Which requests a window in a given state accepts.
struct WindowStateExtension {
    /// True for `Missing` and `Closed`. Throws std::out_of_range naming "currentState" for a
    /// value outside the five states.
    static bool CanOpen(WindowState currentState);
    /// True for `Missing`, `Opening` and `Opened`. Throws like `CanOpen`.
    static bool CanClose(WindowState currentState);
};

}  // namespace WindowedUI::Core
