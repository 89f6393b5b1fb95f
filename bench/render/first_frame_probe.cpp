// The engine shell's time to first frame: the app loop offscreen, a level with walls and three
// characters, the canvas font, one frame drawn and presented, one pixel read back (as the
// minimal peer does), then exit. With a file argument the frame is also saved as a PNG.
#include <cstdio>
#include <filesystem>

#include "bench_scene.h"
#include "engine/platform/app_loop.h"
#include "engine/render/graphics_device.h"

int main(int argc, char** argv) {
    Engine::Platform::AppOptions o;
    o.window.mode = Engine::Platform::VideoMode::Offscreen;
    o.fixedDeltaTime = 1.0f / 60.0f;
    o.fontPath = std::filesystem::path(QF_ASSETS_DIR) / "fonts/DejaVuSans.ttf";
    if (argc > 1)
        o.screenshots.push_back({0.0, argv[1]});
    Engine::Platform::AppLoop loop(o);
    Engine::Scene scene;
    loop.Attach(scene);
    QfBench::BuildLevel(scene, 3);
    loop.RunFrame();
    const auto px = loop.Device()->ReadPixels(nullptr, {270, 480, 1, 1});
    return px.size() == 4 ? 0 : 1;
}
