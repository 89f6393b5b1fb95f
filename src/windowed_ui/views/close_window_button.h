#pragma once

#include "windowed_ui/views/button_view.h"

namespace WindowedUI::Views {

/// A button that closes the window it is in, through that window's root.
class CloseWindowButton : public ButtonView {
  protected:
    void OnButtonPress() override;
};

}  // namespace WindowedUI::Views
