#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/platform/gl_window.h"
#include "engine/platform/scripted_input.h"
#include "engine/platform/sdl_input.h"

namespace Engine {
class Scene;
}
namespace Engine::Render {
class GraphicsDevice;
class Font;
}  // namespace Engine::Render

namespace Engine::Platform {

/// "Take a picture into `file` of the first frame at whose end the run's time has reached `time`
/// seconds". The run's time is unscaled: it equals game time unless the game pauses itself.
struct ScreenshotRequest {
    double time = 0.0;
    std::filesystem::path file;
    /// Parses the `--screenshot T:FILE` form ("2.5:shot.png"). Throws std::invalid_argument
    /// saying what is wrong.
    static ScreenshotRequest Parse(std::string_view text);
};

struct AppOptions {
    WindowSettings window;        ///< mode (window, offscreen, none), size, title, vsync
    float fixedDeltaTime = 0.0f;  ///< > 0: every frame advances exactly this many seconds
    int targetFramesPerSecond = 60;
    std::vector<ScreenshotRequest> screenshots;
    /// TrueType font of canvas labels (e.g. assets/fonts/DejaVuSans.ttf); empty: no labels.
    std::filesystem::path fontPath;
    /// Screen edges the UI keeps clear, in pixels (SDL 2 reports none on its own).
    SafeInsets safeArea;
};

/// The application shell around one scene: the window (or none), the graphics device, input
/// from SDL and from an optional replay, frame timing and screenshots.
///
/// `RunFrame` runs one frame and returns; it never waits, so a browser or a phone can call it
/// from its own frame callback. `Run` is the desktop driver that calls it in a loop with frame
/// pacing. While the window is minimised the scene is not stepped.
class AppLoop {
  public:
    /// Opens the window (or offscreen surface) and the graphics device; with `VideoMode::None`
    /// neither. Throws `PlatformError` (or `Render::GraphicsError`) saying what failed.
    explicit AppLoop(AppOptions options);
    ~AppLoop();
    AppLoop(const AppLoop&) = delete;
    AppLoop& operator=(const AppLoop&) = delete;

    /// Drives `scene` from now on (not owned; it must stay alive while frames are run): hands it
    /// the graphics device and the screen size.
    void Attach(Scene& scene);
    /// Feeds this script's input (a replay) at the start of every frame, as game time passes
    /// (not owned; it must stay alive while frames are run; null: none).
    void SetScriptedInput(ScriptedInput* input) { scripted_ = input; }

    /// Runs one frame of the attached scene. Returns false once quitting was asked for (the
    /// window was closed or `RequestQuit` was called). Throws std::logic_error without a scene.
    bool RunFrame();
    /// Calls `RunFrame` until it returns false or `keepGoing` (if given) returns false, pacing
    /// frames to the target rate when time is real. In a browser the page's animation frames
    /// drive it and it does not return.
    void Run(const std::function<bool()>& keepGoing = {});

    void RequestQuit() { quit_ = true; }
    bool QuitRequested() const { return quit_; }
    VideoMode Mode() const { return options_.window.mode; }
    /// The graphics device, or null in headless mode.
    Render::GraphicsDevice* Device() const { return device_.get(); }
    GlWindow* Window() const { return window_.get(); }
    /// Seconds from construction to the end of the first frame that was drawn (0 before it).
    double TimeToFirstFrame() const { return firstFrameSeconds_; }
    /// Screenshots written so far.
    const std::vector<std::filesystem::path>& ScreenshotsWritten() const { return written_; }

  private:
    void PumpEvents();
    void TakeDueScreenshots();

    AppOptions options_;
    std::unique_ptr<GlWindow> window_;
    // Owned here alone; scenes' render systems watch it through weak handles, so a scene may
    // outlive the loop (it then draws nothing) and the loop may outlive a scene.
    std::shared_ptr<Render::GraphicsDevice> device_;
    std::shared_ptr<const Render::Font> font_;
    SdlInput sdlInput_;
    ScriptedInput* scripted_ = nullptr;
    std::function<bool()> keepGoing_;  // browser main loop: asked after each frame
    Scene* scene_ = nullptr;
    bool quit_ = false;
    bool minimized_ = false;
    std::chrono::steady_clock::time_point created_;
    std::chrono::steady_clock::time_point lastFrame_;
    bool firstFrame_ = true;
    double firstFrameSeconds_ = 0.0;
    std::vector<ScreenshotRequest> pendingShots_;
    std::vector<std::filesystem::path> written_;
};

}  // namespace Engine::Platform
