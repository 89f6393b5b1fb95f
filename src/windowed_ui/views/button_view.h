#pragma once

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "windowed_ui/core/window_view.h"

namespace WindowedUI::Views {

/// A view that routes its canvas button's clicks to `OnButtonPress`.
class ButtonView : public Core::WindowView {
  public:
    /// Authored: the canvas button whose clicks this view handles.
    Engine::Ref<Engine::UI::Button> _attachedButton;

  protected:
    /// Adds the click handler (once per root initialisation). Throws std::logic_error naming
    /// the view's object when no button is attached.
    void OnInit() override;
    /// What a click does.
    virtual void OnButtonPress() = 0;
};

}  // namespace WindowedUI::Views
