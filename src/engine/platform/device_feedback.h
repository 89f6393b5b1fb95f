#pragma once

namespace Engine::Platform {

/// What the phone does for the player besides the screen and the speaker: a short vibration,
/// and keeping the screen on while a level is played. In a browser these are the page's
/// vibration and screen wake lock (where the browser has them); on desktops they do nothing.
class DeviceFeedback {
  public:
    /// One vibration of about `milliseconds`.
    static void Vibrate(int milliseconds);
    /// Whether the screen should stay on. Cheap to call every frame: only a change reaches the
    /// browser, which also drops the lock while the tab is hidden and takes it back when shown.
    static void KeepScreenOn(bool on);
};

}  // namespace Engine::Platform
