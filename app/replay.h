#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace Engine {
class Scene;
}

namespace QuietFox {

/// A scripted playthrough: taps on named screen objects, joystick deflections and key presses
/// at given times of game time, fed into the scene's input as fingers and keys would be.
///
/// Text form, one step per line (`#` starts a comment):
///
///     1.0  tap StartButton        # a touch pressed and released on the object's centre
///     1.5  stick 1 0              # hold the stick deflected to (x, y); "stick 0 0" lets go
///     2.0  key KeypadEnter        # a key pressed and released
///     30   end                    # the replay is over
class Replay {
  public:
    struct Step {
        double time = 0.0;
        enum class Kind { Tap, Stick, Key, End } kind = Kind::End;
        std::string name;  ///< object name (tap) or key name (key)
        glm::vec2 stick{0.0f};
        int line = 0;
    };

    /// Parses the text form; throws std::invalid_argument naming `source`, the line and the fault.
    static Replay Parse(const std::string& text, const std::string& source);
    static Replay Load(const std::string& path);

    /// Queues the input of every step due by the scene's current time. Throws
    /// std::runtime_error when a tap names an object that is not on screen.
    void Pump(Engine::Scene& scene);
    bool Finished() const { return finished_; }
    double EndTime() const;

  private:
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    bool stickHeld_ = false;
    glm::vec2 stickCentre_{0.0f};
    bool finished_ = false;
    std::string source_;
};

}  // namespace QuietFox
