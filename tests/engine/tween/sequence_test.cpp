/*
 * Steps a scene by hand in fixed frames and checks how tween sequences place their steps, in which
 * order these run and what killing does. Nothing moves until the scene runs a frame, so each test
 * first builds its timeline, then advances time and looks at plain variables, transforms or a
 * journal of callbacks. Building comes first for a reason: once a sequence has started, it refuses
 * further steps. Callbacks capture local variables by reference, so these have to live as long as
 * frames are run.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/tween/tweens.h"

namespace Engine {
namespace {

// Twenty frames make one second, so a frame count times 0.05 gives the time on the timeline.
constexpr float kDt = 0.05f;

// Records named events with the scene time of the frame they happened in.
struct Journal {
    explicit Journal(Scene& s) : scene(s) {}
    Scene& scene;
    std::vector<std::string> names;
    std::vector<double> times;
    // The callback keeps a pointer to this journal and a copy of the name, so the journal has to
    // stay where it is while callbacks can still run.
    std::function<void()> Note(std::string name) {
        return [this, name] {
            names.push_back(name);
            times.push_back(scene.time().time);
        };
    }
};

// The marker cross-fade with pulse: fades of two images out and in, each joined by a pulse up,
// then both pulses back, all with half of the swap time for the scalings.
struct CrossFade {
    // Members are initialised in the order they are declared, and the two objects are created from
    // the scene, so it has to come first. The fades hold references to the alpha members, so a
    // copied or moved struct would leave them pointing at the old one.
    Scene scene;
    GameObject& inactive = scene.CreateObject("inactive");
    GameObject& active = scene.CreateObject("active");
    float inactiveAlpha = 1.0f, activeAlpha = 0.0f;
    Sequence sequence;

    Tween Fade(float& alpha, float to, float d) {
        return Tweens::To<float>(
            scene, [&alpha] { return alpha; }, [&alpha](float a) { alpha = a; }, to, d);
    }
    explicit CrossFade(float swap) {
        sequence = Tweens::NewSequence(scene);
        sequence.Append(Fade(inactiveAlpha, 0.0f, swap));
        sequence.Join(Fade(activeAlpha, 1.0f, swap));
        sequence.Join(Tweens::Scale(inactive.transform(), glm::vec3(1.35f), swap / 2));
        sequence.Join(Tweens::Scale(active.transform(), glm::vec3(1.35f), swap / 2));
        // Append goes after the end of everything placed so far. With a swap of 0.4 that is 0.4,
        // where the fades end, and not 0.2, where the pulses end. The last two scalings therefore
        // run from 0.4 to 0.6.
        sequence.Append(Tweens::Scale(inactive.transform(), glm::vec3(1.0f), swap / 2));
        sequence.Join(Tweens::Scale(active.transform(), glm::vec3(1.0f), swap / 2));
    }
};

TEST(Sequence, AppendAndJoinPlaceTheCrossFadeOverOneAndAHalfSwapTimes) {
    CrossFade f(0.4f);
    EXPECT_NEAR(f.sequence.Duration(), 0.6f, 1e-6f);
    int completions = 0;
    f.sequence.OnComplete([&] { ++completions; });

    f.scene.RunFrames(4, kDt);  // 0.2 s: pulses are up, fades half-way
    EXPECT_NEAR(f.inactive.transform().LocalScale().x, 1.35f, 1e-5f);
    EXPECT_NEAR(f.active.transform().LocalScale().x, 1.35f, 1e-5f);
    EXPECT_GT(f.inactiveAlpha, 0.0f);
    EXPECT_LT(f.activeAlpha, 1.0f);

    f.scene.RunFrames(4, kDt);  // 0.4 s: fades done; the scale back starts only now
    EXPECT_EQ(f.inactiveAlpha, 0.0f);
    EXPECT_EQ(f.activeAlpha, 1.0f);
    EXPECT_NEAR(f.active.transform().LocalScale().x, 1.35f, 1e-5f);

    // Three quarters of the way back, so the scale is still above 1 and completion may not have
    // been reported.
    f.scene.RunFrames(3, kDt);  // 0.55 s
    EXPECT_GT(f.active.transform().LocalScale().x, 1.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(f.sequence.IsPlaying());

    f.scene.Frame(kDt);  // 0.6 s
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(f.sequence.IsPlaying());
    // Exact comparison is meant: a finished step has to land on its end value and not just near
    // it.
    EXPECT_EQ(f.inactive.transform().LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(f.active.transform().LocalScale(), glm::vec3(1.0f));
}

TEST(Sequence, KilledHalfWayItLeavesEverythingWhereItIs) {
    CrossFade f(0.4f);
    // At 0.1 s both the fades and the pulses are under way, so a kill that jumped to the end or
    // back to the start would show.
    f.scene.RunFrames(2, kDt);
    const float alpha = f.activeAlpha;
    const glm::vec3 scale = f.active.transform().LocalScale();
    f.sequence.Kill();
    f.scene.RunFrames(20, kDt);
    EXPECT_EQ(f.activeAlpha, alpha);
    EXPECT_EQ(f.active.transform().LocalScale(), scale);
    EXPECT_FALSE(f.sequence.IsPlaying());
}

TEST(Sequence, KillWithCompletingRunsTheRestInOrder) {
    Scene scene;
    Journal j(scene);
    float x = 0.0f;
    Sequence s = Tweens::NewSequence(scene);
    s.Append(Tweens::To<float>(
        scene, [&] { return x; }, [&](float v) { x = v; }, 4.0f, 1.0f));
    s.AppendCallback(j.Note("a"));
    // Placed after "a" but at an earlier time. The journal below lists it first, which shows that
    // time decides the order before placement does.
    s.InsertCallback(0.5f, j.Note("half"));
    s.AppendInterval(1.0f).AppendCallback(j.Note("b"));
    s.OnComplete(j.Note("done"));
    scene.Frame(kDt);
    // Passing true runs what is left at once: the tween ends at 4, then the callbacks follow at
    // 0.5, 1 and 2 s, and completion comes last.
    s.Kill(true);
    EXPECT_EQ(x, 4.0f);
    EXPECT_EQ(j.names, (std::vector<std::string>{"half", "a", "b", "done"}));
    // Far more frames than the timeline had left, to show that nothing fires a second time.
    scene.RunFrames(50, kDt);
    EXPECT_EQ(j.names.size(), 4u);
}

TEST(Sequence, PlacementRulesSetTheStartOfEveryStep) {
    Scene scene;
    Journal j(scene);
    float dummy = 0.0f;
    // The setter ignores its value because only the moment of completion matters here. It also
    // shows that a tween keeps its own completion callback inside a sequence.
    auto tween = [&](const std::string& name, float d) {
        return Tweens::To<float>(
                   scene, [&] { return dummy; }, [&](float) {}, 1.0f, d)
            .OnComplete(j.Note(name));
    };
    Sequence s = Tweens::NewSequence(scene);
    s.Join(tween("join-first", 0.2f));      // nothing placed yet: starts at 0
    s.Append(tween("append", 0.3f));        // after the 0.2 s: 0.2..0.5
    s.Join(tween("join", 0.1f));            // with the last placed: 0.2..0.3
    s.Insert(1.0f, tween("insert", 0.2f));  // 1.0..1.2
    s.Join(tween("join-insert", 0.4f));     // 1.0..1.4
    s.AppendInterval(0.5f);                 // end 1.9
    s.AppendCallback(j.Note("callback"));   // at 1.9
    s.InsertCallback(0.25f, j.Note("inserted-callback"));
    EXPECT_NEAR(s.Duration(), 1.9f, 1e-6f);
    s.OnComplete(j.Note("sequence"));
    // Forty frames are 2.0 s, just past the end at 1.9.
    scene.RunFrames(40, kDt);

    const std::vector<std::string> order = {"join-first", "inserted-callback", "join",     "append",
                                            "insert",     "join-insert",       "callback", "sequence"};
    ASSERT_EQ(j.names, order);
    // Each end falls on a frame boundary, so the recorded scene time equals the planned one apart
    // from summed rounding. The last callback and the sequence's completion share 1.9, in that
    // order.
    const std::vector<double> at = {0.2, 0.25, 0.3, 0.5, 1.2, 1.4, 1.9, 1.9};
    for (std::size_t i = 0; i < at.size(); ++i)
        EXPECT_NEAR(j.times[i], at[i], 1e-4) << j.names[i];
}

TEST(Sequence, CallbacksAtTheSameTimeRunInPlacementOrderAtTheNextUpdate) {
    Scene scene;
    Journal j(scene);
    Sequence s = Tweens::NewSequence(scene);
    s.AppendCallback(j.Note("start game")).AppendCallback(j.Note("hide label"));
    s.InsertCallback(0.0f, j.Note("third"));
    // Even a callback at time 0 waits for an update and does not run inside the call that places
    // it.
    EXPECT_TRUE(j.names.empty());
    scene.Frame(kDt);
    EXPECT_EQ(j.names, (std::vector<std::string>{"start game", "hide label", "third"}));
    EXPECT_FALSE(s.IsPlaying()) << "an empty timeline completes at its first update";
}

TEST(Sequence, IntervalThenCallbackFiresOnceTheDelayHasPassed) {
    Scene scene;
    Journal j(scene);
    Sequence s = Tweens::NewSequence(scene);
    s.AppendInterval(0.5f).AppendCallback(j.Note("open"));
    // Nine frames reach 0.45 s. The tenth brings the sum to 0.5, which has to count as reached
    // despite rounding.
    scene.RunFrames(9, kDt);
    EXPECT_TRUE(j.names.empty());
    scene.Frame(kDt);
    EXPECT_EQ(j.names.size(), 1u);
}

TEST(Sequence, LaterStepsStartFromWhereEarlierOnesLeftThings) {
    Scene scene;
    GameObject& emoji = scene.CreateObject("emoji");
    emoji.transform().SetLocalScale(glm::vec3(0.0f));
    Sequence s = Tweens::NewSequence(scene);
    s.Append(Tweens::Scale(emoji.transform(), 2.0f, 0.5f).SetEase(Ease::Linear));
    // The start value is read when the step begins, which is 2 here. Read at creation it would be
    // 0, and the check below would find 0.5. The linear curve matters as well, as OutQuad would
    // give 1.25 at the half-way point.
    s.Append(Tweens::Scale(emoji.transform(), 1.0f, 0.5f).SetEase(Ease::Linear));
    scene.RunFrames(15, kDt);  // 0.75 s: half-way from 2 to 1
    EXPECT_NEAR(emoji.transform().LocalScale().x, 1.5f, 1e-4f);
}

TEST(Sequence, OneLongFrameRunsEveryPassedStepInTimeOrder) {
    Scene scene;
    Journal j(scene);
    float x = 0.0f;
    auto to = [&](float end) {
        return Tweens::To<float>(
            scene, [&] { return x; }, [&](float v) { x = v; }, end, 0.05f);
    };
    Sequence s = Tweens::NewSequence(scene);
    s.Append(to(1.0f))
        .AppendCallback(j.Note("1"))
        .Append(to(2.0f))
        .AppendCallback(j.Note("2"))
        .Append(to(3.0f));
    s.OnComplete(j.Note("done"));
    // One frame of 0.3 s passes all three tweens of 0.05 s, and the callbacks between them may be
    // neither skipped nor run out of order.
    scene.Frame(0.3f);
    EXPECT_EQ(x, 3.0f);
    EXPECT_EQ(j.names, (std::vector<std::string>{"1", "2", "done"}));
}

TEST(Sequence, ACallbackKillingItsSequenceStopsTheRest) {
    Scene scene;
    Journal j(scene);
    Sequence s = Tweens::NewSequence(scene);
    // Kill without an argument does not complete, so the callback at the same time, the later one
    // and the completion callback all have to stay silent.
    s.AppendCallback([&] { s.Kill(); });
    s.AppendCallback(j.Note("same time, later"));
    s.AppendInterval(0.1f).AppendCallback(j.Note("later"));
    s.OnComplete(j.Note("done"));
    scene.RunFrames(5, kDt);
    EXPECT_TRUE(j.names.empty());
    EXPECT_FALSE(s.IsPlaying());
}

TEST(Sequence, ACallbackCanStartANewSequenceInPlaceOfItsOwn) {
    // The marker pattern: kill the running one, start another, from a callback.
    Scene scene;
    Journal j(scene);
    Sequence current = Tweens::NewSequence(scene);
    current.AppendCallback([&] {
        // The function being run belongs to the sequence it kills and goes on to use its captures,
        // so it has to stay alive until it returns.
        current.Kill();
        current = Tweens::NewSequence(scene);
        current.AppendCallback(j.Note("second"));
    });
    current.AppendCallback(j.Note("first, killed"));
    scene.Frame(kDt);
    // The new sequence waits for the next frame and is not picked up by the update that created
    // it.
    EXPECT_TRUE(j.names.empty());
    EXPECT_TRUE(current.IsPlaying());
    scene.Frame(kDt);
    EXPECT_EQ(j.names, std::vector<std::string>{"second"});
}

TEST(Sequence, KillingTheSequenceEndsItsTweensAndAKilledStepIsSkipped) {
    Scene scene;
    Journal j(scene);
    float x = 0.0f, y = 0.0f;
    Tween tx = Tweens::To<float>(
        scene, [&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f);
    Tween ty = Tweens::To<float>(
        scene, [&] { return y; }, [&](float v) { y = v; }, 1.0f, 1.0f);
    Sequence s = Tweens::NewSequence(scene);
    // The handles still refer to the placed tweens, so a single step can be stopped or queried
    // from outside.
    s.Append(tx).Join(ty).AppendCallback(j.Note("end"));
    scene.RunFrames(2, kDt);
    EXPECT_TRUE(tx.IsPlaying());
    // Only this step stops: y keeps its value while x goes on, and the timeline keeps its length.
    ty.Kill();
    const float yHeld = y;
    scene.RunFrames(2, kDt);
    EXPECT_EQ(y, yHeld);
    EXPECT_GT(x, 0.0f);
    s.Kill();
    EXPECT_FALSE(tx.IsPlaying());
    // Thirty frames would have taken x past its one second, so a value below 1 shows that the
    // tween ended with its sequence and was not completed.
    scene.RunFrames(30, kDt);
    EXPECT_TRUE(j.names.empty());
    EXPECT_LT(x, 1.0f);
}

TEST(Sequence, PlacementMistakesAreReportedAndIgnored) {
    LogCapture log;
    Scene scene;
    float x = 0.0f;
    auto tween = [&] {
        return Tweens::To<float>(
            scene, [&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f);
    };
    Sequence s = Tweens::NewSequence(scene);
    Tween t = tween();
    s.Append(t);
    // The second placement of the same tween is refused, so the length stays at 1 and does not
    // become 2.
    s.Append(t);
    EXPECT_TRUE(log.ContainsFragment(LogLevel::Error, "already started or sits in a sequence"));
    EXPECT_NEAR(s.Duration(), 1.0f, 1e-6f);

    Tween started = tween();
    // A tween outside a sequence starts by itself in this frame, which is why it can no longer be
    // placed below.
    scene.Frame(kDt);
    log.Clear();
    Sequence late = Tweens::NewSequence(scene);
    late.Append(started);
    EXPECT_TRUE(log.ContainsFragment(LogLevel::Error, "already started"));

    log.Clear();
    s.Append(tween());  // s has started now
    s.AppendInterval(1.0f);
    s.AppendCallback([] {});
    // One error for each refused call, with the length unchanged.
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    EXPECT_NEAR(s.Duration(), 1.0f, 1e-6f);

    log.Clear();
    Sequence self = Tweens::NewSequence(scene);
    self.Append(self);
    // A default handle stands for no sequence, so there is nothing to append to.
    Sequence().Append(tween());
    Sequence other = Tweens::NewSequence(scene);
    other.Insert(-1.0f, tween());
    // Appending to itself, using the empty handle and the negative time each report once. Only the
    // last one still places its step.
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    EXPECT_NEAR(other.Duration(), 1.0f, 1e-6f) << "a negative time is placed at 0";
}

TEST(Sequence, SequencesNest) {
    Scene scene;
    Journal j(scene);
    Sequence inner = Tweens::NewSequence(scene);
    inner.AppendInterval(0.2f).AppendCallback(j.Note("inner"));
    Sequence outer = Tweens::NewSequence(scene);
    // The inner sequence counts as one step from 0.1 to 0.3. Its callback and the outer one both
    // fall at 0.3, and the inner runs first because its step was placed earlier.
    outer.AppendInterval(0.1f).Append(inner).AppendCallback(j.Note("outer"));
    EXPECT_NEAR(outer.Duration(), 0.3f, 1e-6f);
    scene.RunFrames(10, kDt);
    ASSERT_EQ(j.names, (std::vector<std::string>{"inner", "outer"}));
    EXPECT_NEAR(j.times[0], 0.3, 1e-4);
}

}  // namespace
}  // namespace Engine
