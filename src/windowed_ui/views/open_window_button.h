#pragma once

#include <cstdint>
#include <string>

#include "engine/core/ref.h"
#include "windowed_ui/core/ui_window.h"
#include "windowed_ui/core/window_enums.h"
#include "windowed_ui/views/button_view.h"

namespace WindowedUI::Views {

/// How an `OpenWindowButton` names its target window.
enum class WindoewReferenceMethod : std::int32_t { ByName = 0, ByReference = 1 };

/// A button that opens another window of the same root (the root of the button's window,
/// not necessarily the main one) with `_openMethod`, found by name or by reference.
class OpenWindowButton : public ButtonView {
  public:
    Core::OpenMethod _openMethod = Core::OpenMethod::ShowOnTop;
    WindoewReferenceMethod _referenceMethod = WindoewReferenceMethod::ByName;
    std::string _windowName;
    Engine::Ref<Core::UIWindow> _windowReference;

  protected:
    /// Throws std::out_of_range for a reference method outside the two values.
    void OnButtonPress() override;
};

}  // namespace WindowedUI::Views
