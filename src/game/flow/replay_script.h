#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/input.h"

namespace Game::Managers {

/// The steps of a scripted playthrough, as read from its text form: taps on named screen objects,
/// stick deflections and key presses at given times. Who plays them decides how (the app feeds
/// them to the scene's input; a demonstration drives the stick and buttons directly).
///
/// Text form, one step per line (`#` starts a comment):
///
///     1.0  tap StartButton        # a touch pressed and released on the object's centre
///     1.5  stick 1 0              # hold the stick deflected to (x, y); "stick 0 0" lets go
///     2.0  key KeypadEnter        # a key pressed and released
///     30   end                    # the replay is over
class ReplayScript {
  public:
    /// Steps lie within the first hour: a later one (or "inf") would keep a run going for ever.
    static constexpr double kMaxTimeSeconds = 3600.0;
    /// The largest replay file read, in bytes (an hour of steps is far less).
    static constexpr std::size_t kMaxFileBytes = std::size_t{4} << 20;

    struct Step {
        double time = 0.0;
        enum class Kind { Tap, Stick, Key, End } kind = Kind::End;
        std::string name;  ///< object name (tap) or key name (key)
        glm::vec2 stick{0.0f};
        int line = 0;
    };

    /// Parses the text form; throws std::invalid_argument naming `source`, the line and the
    /// fault. A text without any step is refused too.
    static ReplayScript Parse(const std::string& text, const std::string& source);
    /// Reads and parses a replay file; throws std::invalid_argument naming `path` when it is
    /// missing, is not a regular file (a folder, a FIFO, a device), is over `kMaxFileBytes` or
    /// does not parse.
    static ReplayScript Load(const std::string& path);

    /// The time of the `end` step, or of the last step without one.
    double EndTime() const;
    const std::vector<Step>& Steps() const { return steps_; }
    const std::string& Source() const { return source_; }

    /// The key of a name used in the text form ("Space", "KeypadEnter", "A", "Num1", ...);
    /// `Key::Unknown` for any other name.
    static Engine::Key KeyFromName(std::string_view name);
    /// The text form's name of a key; empty for a key it has no name for.
    static std::string_view NameOfKey(Engine::Key key);

  private:
    std::vector<Step> steps_;
    std::string source_;
};

}  // namespace Game::Managers
