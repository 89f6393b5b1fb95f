#include "engine/platform/app_loop.h"

#include <SDL2/SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include <algorithm>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/platform_error.h"
#include "engine/render/font.h"
#include "engine/render/graphics_device.h"
#include "engine/render/render_system.h"

#ifdef __EMSCRIPTEN__
// The page can follow the run's clock and frame count (a test paces its input by them).
EM_JS(void, PublishClock, (double time, double frames), {
    Module['quietfoxTime'] = time;
    Module['quietfoxFrames'] = frames;
});
#endif

namespace Engine::Platform {

ScreenshotRequest ScreenshotRequest::Parse(std::string_view text) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 >= text.size())
        throw std::invalid_argument("--screenshot expects T:FILE (seconds, colon, file name), got '" +
                                    std::string(text) + "'");
    const std::string t(text.substr(0, colon));
    std::size_t used = 0;
    double time = 0.0;
    try {
        time = std::stod(t, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != t.size() || time < 0.0)
        throw std::invalid_argument("--screenshot: '" + t + "' is not a time in seconds");
    return {time, std::filesystem::path(std::string(text.substr(colon + 1)))};
}

AppLoop::AppLoop(AppOptions options)
    : options_(std::move(options)), created_(std::chrono::steady_clock::now()) {
    pendingShots_ = options_.screenshots;
    std::sort(pendingShots_.begin(), pendingShots_.end(),
              [](const ScreenshotRequest& a, const ScreenshotRequest& b) { return a.time < b.time; });
    if (options_.window.mode == VideoMode::None) {
        if (!pendingShots_.empty())
            throw PlatformError(
                "screenshots need a window or the offscreen mode; headless runs draw nothing");
    } else {
        window_ = std::make_unique<GlWindow>(options_.window);
        device_ = std::make_shared<Render::GraphicsDevice>();
        Log::InfoF("Graphics: {}", device_->Description());
        if (!options_.fontPath.empty())
            font_ = Render::Font::Load(options_.fontPath);
    }
    lastFrame_ = std::chrono::steady_clock::now();
}

AppLoop::~AppLoop() {
    // The scene may already be gone: it is not touched; its render system sees the device go.
    device_.reset();  // while the GL context still exists
    window_.reset();
}

void AppLoop::Attach(Scene& scene) {
    scene_ = &scene;
    auto& rs = scene.GetOrAddSystem<Render::RenderSystem>();
    rs.SetDevice(device_);
    rs.SetCanvasFont(font_);
    if (window_) {
        glm::ivec2 size = window_->DrawableSize();
        scene.screen() = {size.x, size.y, options_.safeArea};
    } else {
        scene.screen() = {options_.window.width, options_.window.height, options_.safeArea};
    }
}

void AppLoop::PumpEvents() {
    if (!window_)
        return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            quit_ = true;
        } else if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                quit_ = true;
            // A hidden window is a browser tab in the background: treated as minimised.
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN)
                minimized_ = true;
            if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
                minimized_ = false;
            // The game reads these from its input to pause itself; a minimised window is not
            // stepped, so the loss is seen in the first frame after it comes back.
            if (scene_ && (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                           e.window.event == SDL_WINDOWEVENT_HIDDEN))
                scene_->input().QueueFocus(false);
            if (scene_ && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                scene_->input().QueueFocus(true);
        } else if (scene_) {
            sdlInput_.Handle(e, scene_->input(), window_->WindowSize(), window_->DrawableSize());
        }
    }
}

bool AppLoop::RunFrame() {
    if (!scene_)
        throw std::logic_error("AppLoop::RunFrame: no scene attached");
    PumpEvents();
    if (quit_)
        return false;
    const auto now = std::chrono::steady_clock::now();
    float dt = std::chrono::duration<float>(now - lastFrame_).count();
    lastFrame_ = now;
    if (minimized_ || (window_ && window_->IsMinimized()))
        return true;  // paused: nothing runs, time does not pass
    // Building the scene before the first frame is not game time: the first frame is one nominal
    // frame long.
    if (firstFrame_)
        dt = 1.0f / static_cast<float>(std::max(options_.targetFramesPerSecond, 1));
    if (options_.fixedDeltaTime > 0.0f)
        dt = options_.fixedDeltaTime;
    dt = std::clamp(dt, 0.0f, 0.25f);
    if (window_) {
        glm::ivec2 size = window_->DrawableSize();
        scene_->screen() = {size.x, size.y, options_.safeArea};
    }
    if (scripted_)
        scripted_->Pump(*scene_);
    scene_->Frame(dt);
#ifdef __EMSCRIPTEN__
    PublishClock(scene_->time().unscaledTime, static_cast<double>(scene_->time().frameCount));
#endif
    TakeDueScreenshots();
    if (window_)
        window_->Swap();
    if (firstFrame_) {
        firstFrame_ = false;
        firstFrameSeconds_ =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - created_).count();
    }
    return !quit_;
}

void AppLoop::TakeDueScreenshots() {
    auto* rs = scene_->GetSystem<Render::RenderSystem>();
    // Real time of the run: the same as game time until the game pauses itself (time scale 0).
    while (!pendingShots_.empty() && scene_->time().unscaledTime + 1e-9 >= pendingShots_.front().time) {
        const auto file = pendingShots_.front().file;
        pendingShots_.erase(pendingShots_.begin());
        if (!rs)
            throw PlatformError("screenshot '" + file.string() + "': the scene has no renderer");
        rs->SaveScreenshot(file);
        written_.push_back(file);
        Log::InfoF("Screenshot written to {}", file.string());
    }
}

#ifdef __EMSCRIPTEN__
// The browser owns the loop: it calls one frame per animation frame. `Run` does not return
// (the page keeps the program alive), so objects on the caller's stack stay valid.
void AppLoop::Run(const std::function<bool()>& keepGoing) {
    keepGoing_ = keepGoing;
    emscripten_set_main_loop_arg(
        [](void* self) {
            auto& loop = *static_cast<AppLoop*>(self);
            if (!loop.RunFrame() || (loop.keepGoing_ && !loop.keepGoing_()))
                emscripten_cancel_main_loop();
        },
        this, 0, true);
}
#else
void AppLoop::Run(const std::function<bool()>& keepGoing) {
    const auto frame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / std::max(options_.targetFramesPerSecond, 1)));
    auto next = std::chrono::steady_clock::now();
    while (RunFrame()) {
        if (keepGoing && !keepGoing())
            break;
        // Pace only real-time windowed play; offscreen and fixed-step runs go as fast as they can.
        const bool realTime = options_.fixedDeltaTime <= 0.0f && Mode() == VideoMode::Window;
        if (minimized_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            next = std::chrono::steady_clock::now();
        } else if (realTime) {
            next += frame;
            const auto now = std::chrono::steady_clock::now();
            if (next > now)
                std::this_thread::sleep_until(next);
            else
                next = now;
        }
    }
}
#endif

}  // namespace Engine::Platform
