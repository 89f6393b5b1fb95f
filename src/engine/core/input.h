#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace Engine {

/// Edges of the screen that the UI keeps clear (a notch, rounded corners, system bars), in
/// pixels.
struct SafeInsets {
    float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
};

/// Size of the screen (or window) in pixels, and the part the UI may use.
struct Screen {
    int width = 1080;
    int height = 1920;
    SafeInsets safeArea{};
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen during this frame. Positions are in screen pixels with the
/// origin at the bottom-left corner, y up.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

enum class Key : std::uint8_t {
    Unknown,
    Return,
    KeypadEnter,
    Escape,
    Space,
    Backspace,
    Tab,
    Up,
    Down,
    Left,
    Right,
    A,
    D,
    S,
    W,
    E,
    F,
    P,
    R,
    Q,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    F1,
    F12,
    Count
};

/// The input state of one frame: touches, keys and the mouse.
///
/// Sources (the platform's window events, a replay, a test) queue raw events; the scene's
/// input poll at the start of each frame turns them into this frame's state. A finger
/// changes phase at most once per frame, so a press and release queued in the same frame
/// are seen as Began in one frame and Ended in the next: taps are never lost.
class Input {
  public:
    // Queries for this frame.
    const std::vector<Touch>& Touches() const { return touches_; }
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    bool GetKey(Key key) const { return held_[Index(key)]; }
    bool GetKeyDown(Key key) const { return down_[Index(key)]; }
    bool GetKeyUp(Key key) const { return up_[Index(key)]; }
    bool GetMouseButton(int button) const { return button >= 0 && button < 3 && mouseHeld_[button]; }
    bool GetMouseButtonDown(int button) const { return button >= 0 && button < 3 && mouseDown_[button]; }
    bool GetMouseButtonUp(int button) const { return button >= 0 && button < 3 && mouseUp_[button]; }
    glm::vec2 MousePosition() const { return mousePosition_; }
    /// True when the source also reports the left mouse button as a finger (the desktop
    /// platform does), so pointer handling must take one of the two and not both.
    bool MouseMirroredAsTouch() const { return mouseMirroredAsTouch_; }
    void SetMouseMirroredAsTouch(bool mirrored) { mouseMirroredAsTouch_ = mirrored; }
    /// True while the window has the keyboard focus and is not minimised (also before any
    /// source says otherwise, as in headless runs).
    bool HasFocus() const { return hasFocus_; }
    /// True in the frame in which the window lost the focus or was minimised.
    bool FocusLost() const { return focusLost_; }

    // Feeding, applied at the next poll.
    void QueueTouch(int fingerId, TouchPhase phase, glm::vec2 position);
    void QueueKey(Key key, bool pressed);
    void QueueMouseButton(int button, bool pressed, glm::vec2 position);
    void QueueMouseMove(glm::vec2 position);
    /// The window gained (`true`) or lost (`false`) the focus; minimising counts as a loss.
    void QueueFocus(bool focused);

    /// Builds this frame's state from the queued events. Called by the scene once per frame.
    void Poll();
    /// Drops every queued event and all held fingers, keys and buttons.
    void Clear();

  private:
    static std::size_t Index(Key k) { return static_cast<std::size_t>(k); }
    struct Event {
        enum class Kind { Touch, Key, MouseButton, MouseMove, Focus } kind;
        int id = 0;
        TouchPhase phase = TouchPhase::Began;
        bool pressed = false;
        glm::vec2 position{0.0f};
    };

    std::vector<Event> queue_;
    std::vector<Event> polling_;  // reused by Poll so a frame allocates nothing
    std::vector<Touch> touches_;
    bool held_[static_cast<std::size_t>(Key::Count)] = {};
    bool down_[static_cast<std::size_t>(Key::Count)] = {};
    bool up_[static_cast<std::size_t>(Key::Count)] = {};
    bool mouseHeld_[3] = {};
    bool mouseDown_[3] = {};
    bool mouseUp_[3] = {};
    glm::vec2 mousePosition_{0.0f};
    bool mouseMirroredAsTouch_ = false;
    bool hasFocus_ = true;
    bool focusLost_ = false;
};

}  // namespace Engine
