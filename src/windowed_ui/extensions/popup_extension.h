#pragma once

#include "windowed_ui/core/window_extension.h"

namespace WindowedUI::Extensions {

/// Marks a window as a pop-up (found with `GetExtension<PopupExtension>()`); no behaviour.
class PopupExtension : public Core::WindowExtension {};

}  // namespace WindowedUI::Extensions
