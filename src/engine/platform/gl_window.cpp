/*
 * Sets up SDL video, a window and an OpenGL context in the constructor and takes them down in
 * reverse order in the destructor. The steps depend on each other: the driver hint precedes the
 * start of SDL video, the GL attributes precede the window, and the swap interval needs a current
 * context. A failed step undoes the earlier ones and throws, so a constructed object has both
 * handles and the other methods use them without checking.
 */
#include "engine/platform/gl_window.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "engine/platform/platform_error.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with this macro. Clang answers through `__has_feature`, which
// sits in a nested `#if` because a preprocessor without it cannot parse the call.
#define QF_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QF_LEAK_CHECKED 1
#endif
#endif

#ifdef QF_LEAK_CHECKED
// Mesa's EGL and software rasteriser keep a few allocations for the life of the process. In
// sanitizer builds the driver libraries stay loaded (so the leak checker can name their frames)
// and those leaks are ignored; leaks in our own code are still reported.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libEGL\nleak:libEGL_mesa\nleak:libglapi\nleak:swrast_dri\nleak:kms_swrast_dri\n"
           "leak:libgallium\nleak:libLLVM\nleak:libgbm\nleak:libdrm\nleak:libSDL2\n";
}
#endif

namespace Engine::Platform {
namespace {
// RTLD_NODELETE keeps a library mapped even after SDL closes it. Results are ignored, so a library
// that is absent is skipped; in other builds the body is empty.
void KeepGlDriversLoaded() {
#ifdef QF_LEAK_CHECKED
    for (const char* lib :
         {"libEGL.so.1", "libEGL_mesa.so.0", "libglapi.so.0", "libgbm.so.1",
          "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"})
        dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
#endif
}
}  // namespace

struct GlWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

// `mode_` keeps the mode the caller asked for; the browser's overrides change just the local copy
// `s`.
GlWindow::GlWindow(const WindowSettings& settings) : impl_(std::make_unique<Impl>()), mode_(settings.mode) {
    WindowSettings s = settings;
#ifdef __EMSCRIPTEN__
    // A browser gives WebGL2, which SDL asks for as OpenGL ES 3.0. The page's style sizes the
    // canvas; SDL follows it (the window is resizable) and scales its back buffer by the
    // device pixel ratio (high-DPI allowed).
    s.gles = true;
    s.mode = VideoMode::Window;
    s.resizable = true;
    s.fitToDisplay = false;
#endif
    if (s.mode == VideoMode::None) {
        throw PlatformError("GlWindow: headless mode has no window");
    }
    // The offscreen driver renders through EGL without any display server.
    if (s.mode == VideoMode::Offscreen)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    KeepGlDriversLoaded();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::string why = SDL_GetError();
        throw PlatformError(std::string("GlWindow: cannot start SDL video (") +
                            (s.mode == VideoMode::Offscreen ? "offscreen" : "window") + "): " + why);
    }
    // SDL reads these attributes when it creates the window and context, so setting them later
    // would have no effect on either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        s.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, s.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    glm::ivec2 size(s.width, s.height);
    // Uses the first display. If its bounds cannot be read, the requested size stands.
    if (SDL_Rect usable; s.fitToDisplay && s.mode == VideoMode::Window && SDL_GetDisplayUsableBounds(0, &usable) == 0)
        size = FitToDisplay(size, {usable.w, usable.h});
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.resizable && s.mode == VideoMode::Window)
        flags |= SDL_WINDOW_RESIZABLE;
    impl_->window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                                     size.y, flags);
    if (impl_->window)
        impl_->context = SDL_GL_CreateContext(impl_->window);
    // Covers both failures, since without a window the context is still null. The destructor does
    // not run when a constructor throws, hence the clean-up here.
    if (!impl_->context) {
        // Copied first, because the clean-up calls may overwrite SDL's error text.
        std::string why = SDL_GetError();
        if (impl_->window)
            SDL_DestroyWindow(impl_->window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw PlatformError("GlWindow: cannot create a " + std::to_string(size.x) + " x " +
                            std::to_string(size.y) + " window with an " +
                            (s.gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core") + " context: " + why);
    }
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    // An interval of 1 waits for the display's refresh, 0 does not wait.
    if (s.mode == VideoMode::Window)
        SDL_GL_SetSwapInterval(s.vsync ? 1 : 0);
}

GlWindow::~GlWindow() {
    SDL_GL_DeleteContext(impl_->context);
    SDL_DestroyWindow(impl_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool GlWindow::HasDisplay() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    // A variable that is set but empty counts as absent. No connection to the display is tried.
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
#endif
}

// Example: 540 x 960 in a usable 1920 x 1045 gives ratios of about 3.56 and 1.09. The smaller one
// times 0.9 is about 0.98, so the result is 529 x 940. A small request is enlarged in the same
// way.
glm::ivec2 GlWindow::FitToDisplay(glm::ivec2 wanted, glm::ivec2 usable) {
    if (wanted.x <= 0 || wanted.y <= 0 || usable.x <= 0 || usable.y <= 0)
        return wanted;
    const double scale = 0.9 * std::min(static_cast<double>(usable.x) / wanted.x,
                                        static_cast<double>(usable.y) / wanted.y);
    // Rounding down keeps the result within the 90 %; the minimum of 1 stops a very long, thin
    // shape from losing a side.
    return {std::max(1, static_cast<int>(std::floor(wanted.x * scale))),
            std::max(1, static_cast<int>(std::floor(wanted.y * scale)))};
}

// Can exceed `WindowSize` on a high-DPI display: a 540 x 960 window at a pixel ratio of 2 has 1080
// x 1920 pixels.
glm::ivec2 GlWindow::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return {w, h};
}

glm::ivec2 GlWindow::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    return {w, h};
}

bool GlWindow::IsMinimized() const {
    return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_MINIMIZED) != 0;
}

// May block until the display's refresh when vsync is on.
void GlWindow::Swap() {
    SDL_GL_SwapWindow(impl_->window);
}

unsigned GlWindow::Id() const {
    return SDL_GetWindowID(impl_->window);
}

}  // namespace Engine::Platform
