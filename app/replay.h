#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/input.h"
#include "engine/platform/scripted_input.h"

namespace QuietFox {

/// A scripted playthrough: taps on named screen objects, joystick deflections and key presses
/// at given times, fed through the app loop into the scene's input as fingers and keys would be.
/// Times are the run's unscaled time: game time, except that it goes on while the game is paused,
/// so a replay can resume a pause.
///
/// Text form, one step per line (`#` starts a comment):
///
///     1.0  tap StartButton        # a touch pressed and released on the object's centre
///     1.5  stick 1 0              # hold the stick deflected to (x, y); "stick 0 0" lets go
///     2.0  key KeypadEnter        # a key pressed and released
///     30   end                    # the replay is over
class Replay : public Engine::Platform::ScriptedInput {
  public:
    /// Steps lie within the first hour of game time: a later one (or "inf") would keep a run
    /// going for ever.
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
    static Replay Parse(const std::string& text, const std::string& source);
    /// Reads and parses a replay file; throws std::invalid_argument naming `path` when it is
    /// missing, is not a regular file (a folder, a FIFO, a device), is over `kMaxFileBytes` or
    /// does not parse.
    static Replay Load(const std::string& path);

    /// Queues the input of every step due by the scene's current time. Throws
    /// std::runtime_error when a tap names an object that is not on screen.
    void Pump(Engine::Scene& scene) override;
    /// True once the `end` step (or the last step) has been fed.
    bool Finished() const override { return finished_; }
    double EndTime() const;
    const std::vector<Step>& Steps() const { return steps_; }

    /// The key of a name used in the text form ("Space", "KeypadEnter", "A", "Num1", ...);
    /// `Key::Unknown` for any other name.
    static Engine::Key KeyFromName(std::string_view name);

  private:
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    bool stickHeld_ = false;
    glm::vec2 stickCentre_{0.0f};
    bool finished_ = false;
    std::string source_;
};

}  // namespace QuietFox
