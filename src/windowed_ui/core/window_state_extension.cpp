/*
 * Decides from a window's state alone whether an open or close request is accepted, and throws for
 * values that are not one of the named states.
 */
#include "windowed_ui/core/window_state_extension.h"

#include <stdexcept>
#include <string>

namespace WindowedUI::Core {
namespace {

[[noreturn]] void OutOfRange(WindowState s) {
    throw std::out_of_range("Argument out of range: currentState = " + std::to_string(static_cast<int>(s)));
}

}  // namespace

bool WindowStateExtension::CanOpen(WindowState currentState) {
    switch (currentState) {
        case WindowState::Missing:
        case WindowState::Closed:
            return true;
        case WindowState::Opening:
        case WindowState::Opened:
        case WindowState::Closing:
            return false;
    }
    OutOfRange(currentState);
}

// `Missing` is accepted, so closing a window that was never opened still takes it to `Closed` and
// deactivates its object.
bool WindowStateExtension::CanClose(WindowState currentState) {
    switch (currentState) {
        case WindowState::Missing:
        case WindowState::Opening:
        case WindowState::Opened:
            return true;
        case WindowState::Closing:
        case WindowState::Closed:
            return false;
    }
    OutOfRange(currentState);
}

}  // namespace WindowedUI::Core
