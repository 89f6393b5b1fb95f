#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/scripted_input.h"
#include "game/flow/replay_script.h"

namespace QuietFox {

/// A scripted playthrough (see `Game::Managers::ReplayScript` for the text form) fed through the
/// app loop into the scene's input as fingers and keys would be. Times are the run's unscaled
/// time: game time, except that it goes on while the game is paused, so a replay can resume a
/// pause.
class Replay : public Engine::Platform::ScriptedInput {
  public:
    using Step = Game::Managers::ReplayScript::Step;
    static constexpr double kMaxTimeSeconds = Game::Managers::ReplayScript::kMaxTimeSeconds;
    static constexpr std::size_t kMaxFileBytes = Game::Managers::ReplayScript::kMaxFileBytes;

    explicit Replay(Game::Managers::ReplayScript script) : script_(std::move(script)) {}

    /// Parses the text form; throws std::invalid_argument naming `source`, the line and the fault.
    static Replay Parse(const std::string& text, const std::string& source) {
        return Replay(Game::Managers::ReplayScript::Parse(text, source));
    }
    /// Reads and parses a replay file; throws std::invalid_argument naming `path`.
    static Replay Load(const std::string& path) { return Replay(Game::Managers::ReplayScript::Load(path)); }

    /// Queues the input of every step due by the scene's current time. Throws
    /// std::runtime_error when a tap names an object that is not on screen.
    void Pump(Engine::Scene& scene) override;
    /// True once the `end` step (or the last step) has been fed.
    bool Finished() const override { return finished_; }
    double EndTime() const { return script_.EndTime(); }
    const std::vector<Step>& Steps() const { return script_.Steps(); }

    static Engine::Key KeyFromName(std::string_view name) {
        return Game::Managers::ReplayScript::KeyFromName(name);
    }

  private:
    Game::Managers::ReplayScript script_;
    std::size_t next_ = 0;
    bool stickHeld_ = false;
    glm::vec2 stickCentre_{0.0f};
    bool finished_ = false;
};

}  // namespace QuietFox
