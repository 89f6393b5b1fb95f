#include "input_recorder.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/joystick.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/replay_script.h"

namespace QuietFox {
namespace {

using Game::Managers::ReplayScript;

// The shortest decimal time that a replay feeds after the frame ending at `before` and no later
// than the one ending at `at` (a step is due once the time is within 1e-6 s).
std::string TimeText(double at, double before) {
    for (int digits = 1; digits <= 6; ++digits) {
        const std::string text = fmt::format("{:.{}f}", at, digits);
        const double value = std::stod(text);
        if (value <= at + 5e-7 && value > before + 2e-6)
            return text;
    }
    return fmt::format("{:.6f}", at);
}

// A deflection as written: three decimals at most, without trailing zeros.
std::string AxisText(float v) {
    std::string text = fmt::format("{:.3f}", v);
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text == "-0" ? "0" : text;
}

glm::vec2 Rounded(glm::vec2 v) {
    auto round = [](float x) { return std::clamp(std::round(x * 1000.0f) / 1000.0f, -1.0f, 1.0f); };
    return {round(v.x), round(v.y)};
}

// The stick's own keys move it; they are recorded as its deflection.
bool MovesStick(Engine::Key k) {
    using K = Engine::Key;
    return k == K::Up || k == K::Down || k == K::Left || k == K::Right || k == K::W || k == K::A ||
           k == K::S || k == K::D;
}

}  // namespace

InputRecorder::InputRecorder(double startTime) {
    for (double& e : ends_)
        e = -std::numeric_limits<double>::infinity();
    ends_[0] = startTime;
}

void InputRecorder::Add(std::string time, std::string step) {
    lines_.push_back(time + " " + step);
}

void InputRecorder::OnInputPolled(Engine::Scene& scene) {
    for (int i = 3; i > 0; --i)
        ends_[i] = ends_[i - 1];
    ends_[0] = scene.time().unscaledTime;

    const Engine::Input& input = scene.input();
    for (const Engine::Touch& t : input.Touches()) {
        if (t.phase == Engine::TouchPhase::Began)
            Pressed(scene, t.fingerId, t.position - t.deltaPosition);
        else if (t.phase == Engine::TouchPhase::Ended || t.phase == Engine::TouchPhase::Canceled)
            Released(t.fingerId, t.position, t.phase == Engine::TouchPhase::Canceled);
    }
    if (!input.MouseMirroredAsTouch()) {
        if (input.GetMouseButtonDown(0))
            Pressed(scene, Engine::UI::kMousePointerId, input.MousePosition());
        if (input.GetMouseButtonUp(0))
            Released(Engine::UI::kMousePointerId, input.MousePosition(), false);
    }
    for (int k = 1; k < static_cast<int>(Engine::Key::Count); ++k) {
        const auto key = static_cast<Engine::Key>(k);
        if (input.GetKeyDown(key) && !MovesStick(key) && !ReplayScript::NameOfKey(key).empty())
            Add(TimeText(ends_[1], ends_[2]), "key " + std::string(ReplayScript::NameOfKey(key)));
    }
    RecordStick(scene);
}

void InputRecorder::Pressed(Engine::Scene& scene, int pointer, glm::vec2 at) {
    presses_.erase(pointer);
    auto* canvas = scene.GetSystem<Engine::UI::CanvasSystem>();
    Engine::GameObject* hit = canvas ? canvas->HitTest(at) : nullptr;
    // The press goes to the nearest button on the element hit or above it.
    for (Engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->Parent()) {
        if (auto* button = t->gameObject().GetComponent<Engine::UI::Button>()) {
            if (button->IsPressed())
                presses_[pointer] = {Engine::Ref<Engine::UI::Button>(button), t->gameObject().Name()};
            return;
        }
    }
}

void InputRecorder::Released(int pointer, glm::vec2 at, bool canceled) {
    auto it = presses_.find(pointer);
    if (it == presses_.end())
        return;
    const Press press = it->second;
    presses_.erase(it);
    const Engine::UI::Button* button = press.button.Get();
    const auto* rect = button ? button->GetComponent<Engine::UI::RectTransform>() : nullptr;
    // A button clicks when released inside it, as here; a replayed tap releases a frame after it
    // presses, so it is stamped with the previous frame.
    if (!canceled && rect && rect->ScreenRect().Contains(at))
        Add(TimeText(ends_[2], ends_[3]), "tap " + press.name);
}

void InputRecorder::RecordStick(Engine::Scene& scene) {
    // The stick a replay deflects: the first one in the scene.
    if (!stick_)
        for (int i = 0; i < scene.RootCount() && !stick_; ++i)
            if (auto* found = scene.Root(i).GetComponentInChildren<Engine::UI::Joystick>())
                stick_ = Engine::Ref<Engine::UI::Joystick>(found);
    const Engine::UI::Joystick* stick = stick_.Get();
    if (!stick)
        return;
    const glm::vec2 now = Rounded(stick->Direction());
    if (now == lastStick_)
        return;
    lastStick_ = now;
    Add(TimeText(ends_[1], ends_[2]), "stick " + AxisText(now.x) + " " + AxisText(now.y));
}

std::string InputRecorder::Text(const std::string& header) const {
    std::string text = header;
    for (const std::string& line : lines_)
        text += line + "\n";
    // Before any frame ran, the end is at once.
    text += (std::isfinite(ends_[1]) ? TimeText(ends_[1], ends_[2]) : std::string("0")) + " end\n";
    return text;
}

}  // namespace QuietFox
