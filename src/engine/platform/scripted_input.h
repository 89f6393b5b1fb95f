#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/input.h"

namespace Engine::Platform {

/// A timed list of raw input events fed into the same input queue as the window's events, so
/// a replay drives the game exactly as fingers and keys would.
///
/// Text form, one event per line (`#` starts a comment; times in seconds of game time,
/// positions in pixels with the origin bottom-left):
///
///     0.50 key Space down
///     0.80 key Space up
///     1.00 touch 1 began 120 300
///     1.20 touch 1 moved 180 300
///     1.40 touch 1 ended 180 300
///     2.00 mouse 0 down 400 500
///     2.10 mouse 0 up 400 500
class ScriptedInput {
  public:
    struct Event {
        double time = 0.0;
        enum class Kind { Key, Touch, MouseButton } kind = Kind::Key;
        Engine::Key key = Engine::Key::Unknown;
        int id = 0;  ///< finger id or mouse button
        Engine::TouchPhase phase = Engine::TouchPhase::Began;
        bool pressed = false;
        glm::vec2 position{0.0f};
    };

    /// Parses the text form. Throws std::invalid_argument naming `sourceName`, the line number
    /// and what is wrong; events must come in time order.
    static ScriptedInput Parse(std::string_view text, const std::string& sourceName);

    void Add(const Event& event);
    /// Queues every event due at or before `time` that has not been queued yet.
    void Pump(double time, Engine::Input& input);
    bool Finished() const { return next_ >= events_.size(); }
    const std::vector<Event>& Events() const { return events_; }

    /// The key of a name used in the text form ("Space", "KeypadEnter", "A", "Num1", ...).
    static Engine::Key KeyFromName(std::string_view name);

  private:
    std::vector<Event> events_;
    std::size_t next_ = 0;
};

}  // namespace Engine::Platform
