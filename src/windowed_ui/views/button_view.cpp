#include "windowed_ui/views/button_view.h"

#include <stdexcept>

#include "engine/core/game_object.h"

namespace WindowedUI::Views {

void ButtonView::OnInit() {
    Engine::UI::Button* button = _attachedButton.Get();
    if (!button)
        throw std::logic_error("Button view on \"" + gameObject().Name() + "\" has no button attached");
    // Through a weak handle: the button may outlive this view.
    Engine::Ref<ButtonView> self(this);
    button->onClick.Subscribe([self] {
        if (ButtonView* v = self.Get(); v && !v->IsDestroyed())
            v->OnButtonPress();
    });
}

}  // namespace WindowedUI::Views
