#pragma once

#include <map>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/ref.h"
#include "engine/core/scene_system.h"

namespace Engine::UI {
class Button;
class Joystick;
}  // namespace Engine::UI

namespace QuietFox {

/// Writes down what the player does, as replay steps: the stick's deflection whenever it changes,
/// taps on named buttons and the keys the game reads (the stick's own keys show as its
/// deflection). Added to the scene after its canvas system, it sees each frame's input as the
/// canvas has dispatched it.
///
/// Each step is timed so that `Replay` feeds it to the frame in which it happened here: a step is
/// fed before the first frame whose start time has reached the step's, so a change seen in a
/// frame is stamped with that frame's start. A tap is stamped one frame before its release, since
/// a replayed tap is pressed in one frame and released (clicked) in the next.
class InputRecorder : public Engine::SceneSystem {
  public:
    /// `startTime`: the scene's unscaled time when recording begins (the first frame's start).
    explicit InputRecorder(double startTime);

    void OnInputPolled(Engine::Scene& scene) override;

    /// The replay text: `header` (comment lines), the steps so far, and the end at the start of
    /// the last frame seen, so a replay of it runs as many frames as were recorded.
    std::string Text(const std::string& header) const;

  private:
    struct Press {
        Engine::Ref<Engine::UI::Button> button;
        std::string name;
    };
    void Add(std::string time, std::string step);
    void Pressed(Engine::Scene& scene, int pointer, glm::vec2 at);
    void Released(int pointer, glm::vec2 at, bool canceled);
    void RecordStick(Engine::Scene& scene);

    std::vector<std::string> lines_;
    // Unscaled times at the ends of the last frames: [0] the current one, [1] the one before...
    double ends_[4];
    std::map<int, Press> presses_;
    Engine::Ref<Engine::UI::Joystick> stick_;
    glm::vec2 lastStick_{0.0f};
};

}  // namespace QuietFox
