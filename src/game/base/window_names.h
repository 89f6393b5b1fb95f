#pragma once

#include <array>
#include <string>
#include <string_view>

namespace Game::UI {

/// A window the game's code opens or looks up by name, and the registered view the catalog's
/// window of that name must carry for the code to find what it looks for there.
struct NamedWindow {
    std::string_view name;
    std::string_view view;  ///< "" when the code needs the window only

    std::string Name() const { return std::string(name); }
};

namespace Windows {
/// The play-time window: the player's input and the UI manager take the joystick from it.
inline constexpr NamedWindow PlayTime{"PlayTimeWindow", "JoystickView"};

/// Every window the code needs by name; the content check requires each of them.
inline constexpr std::array All{PlayTime};
}  // namespace Windows

}  // namespace Game::UI
