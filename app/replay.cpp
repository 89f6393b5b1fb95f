/*
 * Feeds a parsed script into the scene's input queue as touches and key presses. Each Pump resumes
 * at next_ and handles the steps that have come due, in script order, so one call may queue
 * several or none. The stick's finger stays down between calls, which is why its state is kept in
 * members.
 */
#include "replay.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/scene.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"

namespace QuietFox {
namespace {

// The ids differ so that a tap made while the stick is held does not end the stick's touch.
constexpr int kTapFinger = 7;
constexpr int kStickFinger = 8;

}  // namespace

void Replay::Pump(Engine::Scene& scene) {
    const std::vector<Step>& steps = script_.Steps();
    const std::string& source = script_.Source();
    Engine::Input& input = scene.input();
    // The tolerance absorbs rounding in the clock: a step at 0.5 still runs when the time reads
    // 0.4999995.
    while (next_ < steps.size() && steps[next_].time <= scene.time().unscaledTime + 1e-6) {
        // next_ moves on before the step is handled, so a step that throws is not tried again.
        const Step& s = steps[next_++];
        switch (s.kind) {
            case Step::Kind::Tap: {
                Engine::GameObject* o = scene.Find(s.name);
                auto* rect = o ? o->GetComponent<Engine::UI::RectTransform>() : nullptr;
                if (!rect)
                    throw std::runtime_error(source + ":" + std::to_string(s.line) + ": no '" + s.name +
                                             "' is on screen to tap");
                const glm::vec2 c = rect->ScreenRect().Center();
                input.QueueTouch(kTapFinger, Engine::TouchPhase::Began, c);
                input.QueueTouch(kTapFinger, Engine::TouchPhase::Ended, c);
                break;
            }
            case Step::Kind::Stick: {
                if (s.stick == glm::vec2(0.0f)) {
                    // Letting go needs no joystick on screen: the finger just lifts.
                    if (stickHeld_)
                        input.QueueTouch(kStickFinger, Engine::TouchPhase::Ended, stickCentre_);
                    stickHeld_ = false;
                    break;
                }
                Engine::UI::Joystick* stick = nullptr;
                for (int i = 0; i < scene.RootCount() && !stick; ++i)
                    stick = scene.Root(i).GetComponentInChildren<Engine::UI::Joystick>();
                if (!stick)
                    throw std::runtime_error(source + ":" + std::to_string(s.line) +
                                             ": no joystick is on screen");
                const auto r = stick->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
                // With handleRange 1 and a 200 by 100 rect the radius is 50, so a stick of (0.5,
                // 0) puts the finger 25 right of the centre.
                const float radius = stick->handleRange * 0.5f * std::min(r.Size().x, r.Size().y);
                const glm::vec2 at = r.Center() + s.stick * radius;
                // The touch begins once, at the centre; later stick steps only move it until a
                // zero stick lifts it.
                if (!stickHeld_)
                    input.QueueTouch(kStickFinger, Engine::TouchPhase::Began, r.Center());
                input.QueueTouch(kStickFinger, Engine::TouchPhase::Moved, at);
                stickHeld_ = true;
                stickCentre_ = r.Center();
                break;
            }
            case Step::Kind::Key: {
                const Engine::Key key = KeyFromName(s.name);
                input.QueueKey(key, true);
                input.QueueKey(key, false);
                break;
            }
            case Step::Kind::End:
                finished_ = true;
                break;
        }
    }
    // Covers a script with no end step; an empty one finishes on the first Pump.
    if (next_ >= steps.size())
        finished_ = true;
}

}  // namespace QuietFox
