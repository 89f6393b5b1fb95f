/*
 * Press handlers for two window buttons: one closes the window its button belongs to, the other
 * has that window's root open another window, found by stored reference or by name.
 */
#include <stdexcept>

#include "windowed_ui/core/root_ui.h"
#include "windowed_ui/views/close_window_button.h"
#include "windowed_ui/views/open_window_button.h"

namespace WindowedUI::Views {

void CloseWindowButton::OnButtonPress() {
    if (Core::UIWindow* w = ParentWindow())
        w->Close();
}

void OpenWindowButton::OnButtonPress() {
    Core::UIWindow* w = ParentWindow();
    // With no parent window or no root, the press does nothing.
    Core::RootUI* root = w ? w->Root() : nullptr;
    if (!root)
        return;
    switch (_referenceMethod) {
        case WindoewReferenceMethod::ByReference:
            root->OpenWindow(_windowReference.Get(), _openMethod);
            return;
        case WindoewReferenceMethod::ByName:
            root->OpenWindow(_windowName, _openMethod);
            return;
    }
    throw std::out_of_range("Argument out of range: reference method " +
                            std::to_string(static_cast<int>(_referenceMethod)));
}

}  // namespace WindowedUI::Views
