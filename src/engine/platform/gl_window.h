#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

namespace Engine::Platform {

/// How the program shows its frames.
enum class VideoMode {
    Window,     ///< a desktop window
    Offscreen,  ///< SDL's offscreen driver with EGL (Mesa): frames without any display
    None,       ///< no video and no GL at all (headless)
};

/// Settings of the window.
struct WindowSettings {
    VideoMode mode = VideoMode::Window;
    int width = 540;  ///< pixels; portrait by default
    int height = 960;
    std::string title = "Quiet Fox";
    bool vsync = true;
    bool resizable = true;
    /// A desktop window is sized to fit the display: `width` x `height` scaled to 90 % of the
    /// usable area (without task bars), keeping its shape. Offscreen surfaces keep their size.
    bool fitToDisplay = true;
    /// An OpenGL ES 3.0 context (what phones and WebGL2 give) instead of desktop GL 3.3 core;
    /// the same shaders run on both.
    bool gles = false;
};

/// An SDL window with a current OpenGL 3.3 core context (or GLES 3.0 with `gles`). Only one exists at a time.
/// `VideoMode::None` is refused: headless runs make no window.
class GlWindow {
  public:
    /// Throws `PlatformError` saying what failed (no display, no EGL, no GL 3.3, ...).
    explicit GlWindow(const WindowSettings& settings);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    /// Whether windows can be shown: a desktop display (X11 or Wayland) is named in the
    /// environment, or the program runs in a browser page.
    static bool HasDisplay();

    /// `wanted` scaled, keeping its shape, to fill 90 % of `usable` in the tighter direction;
    /// `wanted` itself when either size is not positive.
    static glm::ivec2 FitToDisplay(glm::ivec2 wanted, glm::ivec2 usable);

    /// Size of the GL back buffer in pixels.
    glm::ivec2 DrawableSize() const;
    /// Size of the window in screen coordinates (input events use these).
    glm::ivec2 WindowSize() const;
    bool IsMinimized() const;
    /// Shows the frame just drawn.
    void Swap();
    VideoMode Mode() const { return mode_; }
    /// SDL's id of the window, to match events.
    unsigned Id() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    VideoMode mode_;
};

}  // namespace Engine::Platform
