/*
 * Starts the authored open or close transition from the window's before-open and before-close
 * hooks; both go through one helper, which checks the window first because the message for a
 * missing transition needs the window's name.
 */
#include "windowed_ui/extensions/transition_extension.h"

#include <stdexcept>
#include <string>

#include "windowed_ui/core/ui_window.h"

namespace WindowedUI::Extensions {
namespace {

void PlayOn(Core::Transition* transition, Core::UIWindow* window, const char* which) {
    if (!window)
        throw std::logic_error("Transition extension used before its window was initialised");
    if (!transition)
        throw std::logic_error("Transition extension of window \"" + window->Name() + "\" has no " + which +
                               " transition");
    transition->Play(*window);
}

}  // namespace

void TransitionExtension::OnBeforeWindowOpened() {
    PlayOn(openTransition, ParentWindow(), "open");
}
void TransitionExtension::OnBeforeWindowClosed() {
    PlayOn(closeTransition, ParentWindow(), "close");
}

}  // namespace WindowedUI::Extensions
