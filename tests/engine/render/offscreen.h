#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/platform/app_loop.h"
#include "engine/platform/platform_error.h"
#include "engine/render/graphics_device.h"

namespace QfTest {

// Tests that do not choose a context get GLES 3.0 when QF_TEST_GLES is set (the render tests
// run once that way too), desktop GL 3.3 otherwise.
inline bool GlesByDefault() {
    const char* v = std::getenv("QF_TEST_GLES");
    return v && *v && std::string(v) != "0";
}

// Opens SDL's offscreen video driver (EGL + Mesa) so render tests need no display. Fails the
// test with the reason when no context can be made instead of crashing.
inline std::unique_ptr<Engine::Platform::AppLoop> OpenOffscreen(int width, int height, std::string& error,
                                                                bool gles = GlesByDefault()) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Engine::Platform::AppOptions o;
    o.window.mode = Engine::Platform::VideoMode::Offscreen;
    o.window.width = width;
    o.window.height = height;
    o.window.gles = gles;
    o.fixedDeltaTime = 1.0f / 60.0f;
    try {
        return std::make_unique<Engine::Platform::AppLoop>(o);
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
}

// RGBA of one pixel (origin bottom-left) from a bottom-up RGBA buffer.
struct Pixel {
    int r, g, b, a;
};
inline Pixel PixelAt(const std::vector<std::uint8_t>& px, int width, int x, int y) {
    std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {px[i], px[i + 1], px[i + 2], px[i + 3]};
}

}  // namespace QfTest

#define QF_OPEN_OFFSCREEN(loop, w, h)                                                             \
    std::string offscreenError_;                                                                  \
    auto loop = QfTest::OpenOffscreen(w, h, offscreenError_);                                     \
    ASSERT_TRUE(loop) << "no offscreen " << (QfTest::GlesByDefault() ? "GLES 3.0" : "OpenGL 3.3") \
                      << " context (SDL offscreen driver with EGL): " << offscreenError_
