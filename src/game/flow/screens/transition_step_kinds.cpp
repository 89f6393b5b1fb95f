/*
 * Registers the kinds of step a window transition can be authored with. Each kind works in two
 * stages: the registered function reads and checks the JSON, then returns a lambda that holds the
 * values by copy and adds the matching tween or default to a TweenTransition when it is called.
 * Problems in the JSON are therefore reported while reading, and the second stage needs no JSON at
 * all. ReadTiming, ReadValue and AddTimed hold what several kinds share.
 */
#include "engine/tween/ease.h"
#include "game/authoring/json_view.h"
#include "game/flow/screens/view_kinds.h"
#include "windowed_ui/transitions/default_value.h"
#include "windowed_ui/transitions/tween_element.h"
#include "windowed_ui/transitions/tween_transition.h"

namespace Game::UI {
namespace {

using Authoring::JsonView;
using Authoring::NameReferences;
using Authoring::TransitionElementBuilder;
using Authoring::TransitionHold;

using namespace WindowedUI::Transitions;

// The keys of a timed step: its target element ("" for the window), start and length (s).
struct Timing {
    std::string target;
    float time = 0.0f;
    float duration = 0.0f;
    Engine::Ease ease = Engine::kDefaultEase;
    // A step at time 0 lasting 0 sets the value the transition starts from.
    bool IsStartValue() const { return time == 0.0f && duration == 0.0f; }
};

Timing ReadTiming(const JsonView& v) {
    Timing t;
    t.target = v.String("target", "");
    t.time = v.Number("time", 0.0f);
    t.duration = v.Number("duration", 0.0f);
    // Zero passes for both, because a time of 0 with a duration of 0 is how a start value is
    // written.
    if (t.time < 0 || t.duration < 0)
        v.Problem("times cannot be negative");
    const std::string ease = v.String("ease", "OutQuad");
    if (auto e = Engine::ParseEase(ease))
        t.ease = *e;
    else
        v.Problem("ease", "unknown ease '" + ease + "'");
    return t;
}

// A timed tween element of type T on the transition, with the step's target and timing set.
template <class T>
T& AddTimed(TweenTransition& t, const Timing& timing) {
    // AddElement hands back the element by reference, and it is passed on the same way so that the
    // caller can set the end value, whose field differs from tween to tween.
    auto& e = t.AddElement<T>();
    e.ObjectName = timing.target;
    e.StartTime = timing.time;
    e.Duration = timing.duration;
    e.Ease = timing.ease;
    return e;
}

// "value": a number for every axis, or [x, y, z].
glm::vec3 ReadValue(const JsonView& v) {
    // A lone number is spread over the three axes, so 0.5 gives (0.5, 0.5, 0.5); otherwise the key
    // is read as a vector.
    if (v.Optional("value").AsNumber())
        return glm::vec3(v.Number("value"));
    return v.Vec3("value");
}

}  // namespace

void RegisterTransitionStepKinds(Authoring::KindRegistry<TransitionElementBuilder>& registry) {
    // Releases the window stage the transition holds.
    registry.Register("State", [](const JsonView& v, NameReferences&) -> TransitionElementBuilder {
        const float time = v.Number("time", 0.0f);
        if (time < 0)
            v.Problem("time", "times cannot be negative");
        return [time](TweenTransition& t, TransitionHold hold) {
            auto& e = t.AddElement<WindowStateTween>();
            e.StartTime = time;
            // Every hold other than Close counts as opening.
            e.IsOpening = hold != TransitionHold::Close;
        };
    });
    registry.Register("Fade", [](const JsonView& v, NameReferences&) -> TransitionElementBuilder {
        const Timing timing = ReadTiming(v);
        const float value = v.Number("value");
        return [timing, value](TweenTransition& t, TransitionHold) {
            // At time 0 lasting 0 the alpha becomes a default of the transition and no tween is
            // added. At time 0 lasting 0.2 it is a FadeTween that ends at the value.
            if (timing.IsStartValue()) {
                auto& d = t.AddDefault<DefaultAlpha>();
                d.ObjectName = timing.target;
                d.Value = value;
                return;
            }
            AddTimed<FadeTween>(t, timing).EndValue = value;
        };
    });
    registry.Register("Scale", [](const JsonView& v, NameReferences&) -> TransitionElementBuilder {
        const Timing timing = ReadTiming(v);
        const glm::vec3 value = ReadValue(v);
        return [timing, value](TweenTransition& t, TransitionHold) {
            if (timing.IsStartValue()) {
                auto& d = t.AddDefault<DefaultScale>();
                d.ObjectName = timing.target;
                d.Scale = value;
                return;
            }
            AddTimed<ScaleTween>(t, timing).EndScale = value;
        };
    });
    registry.Register("Move", [](const JsonView& v, NameReferences&) -> TransitionElementBuilder {
        const Timing timing = ReadTiming(v);
        const glm::vec3 value = ReadValue(v);
        return [timing, value](TweenTransition& t, TransitionHold) {
            // Move has no start-value branch: a step at time 0 lasting 0 is added as a tween too.
            AddTimed<MoveTween>(t, timing).EndPosition = value;
        };
    });
    registry.Register("SetActive", [](const JsonView& v, NameReferences&) -> TransitionElementBuilder {
        const std::string target = v.String("target", "");
        const float time = v.Number("time", 0.0f);
        // Without "flag" the step switches its target off.
        const bool active = v.Bool("flag", false);
        return [target, time, active](TweenTransition& t, TransitionHold) {
            auto& e = t.AddElement<ObjectActiveStateTween>();
            e.ObjectName = target;
            e.StartTime = time;
            e.NewState = active;
        };
    });
}

}  // namespace Game::UI
