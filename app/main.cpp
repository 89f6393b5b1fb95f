#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "command_line.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/flow/game_manager.h"

namespace {

int RunHeadlessFrames(const QuietFox::CommandLine& cl) {
    Engine::SceneSettings settings;
    if (cl.dataDir) settings.dataDirectory = *cl.dataDir;
    Engine::Scene scene(settings);
    Engine::GameObject& main = scene.CreateObject("GameManager");
    scene.Build([&] { main.AddComponent<Game::Managers::GameManager>(); });
    const float dt = cl.fixedDt.value_or(1.0f / 60.0f);
    const int frames = cl.frames.value_or(60);
    for (int i = 0; i < frames; ++i) scene.Frame(dt);
    Engine::Log::InfoF("ran {} frames headless ({:.2f} s of game time)", frames, scene.time().time);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QuietFox::CommandLine cl;
    try {
        cl = QuietFox::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const QuietFox::CommandLineError& e) {
        std::fprintf(stderr, "quietfox: %s\n", e.what());
        return 2;
    }
    if (cl.help) {
        std::fputs(QuietFox::CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    try {
        return RunHeadlessFrames(cl);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quietfox: %s\n", e.what());
        return 1;
    }
}
