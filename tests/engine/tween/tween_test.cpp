/*
 * Follows a tween through its life: creation, first update, steps, completion, kill, and the use
 * of its handle afterwards. Most tests give Tweens::To a getter and a setter over a local
 * variable, run frames and compare the value, the writes and the completions. The start value is
 * read at the first update rather than at creation, and the last step writes the end exactly
 * before the tween counts as over. A handle may be kept after its tween, target or scene is gone;
 * calls on it then have no effect.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"

namespace Engine {
namespace {

constexpr float kDt = 0.1f;

// A float value tweened through a getter and a setter, counting the setter's calls.
struct Value {
    float value = 0.0f;
    int writes = 0;
    Tween To(Scene& scene, float end, float duration) {
        // Both lambdas hold this, so a Value must stay at its address and alive for as long as
        // frames step its tween.
        return Tweens::To<float>(
            scene, [this] { return value; },
            [this](float v) {
                value = v;
                ++writes;
            },
            end, duration);
    }
};

TEST(Tween, AdvancesOncePerFrameByTheFrameTimeAndCompletesAtItsEnd) {
    Scene scene;
    Value v;
    int completions = 0;
    Tween t = v.To(scene, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_EQ(v.writes, 0) << "nothing happens before the first tween update";
    for (int frame = 1; frame <= 9; ++frame) {
        scene.Frame(kDt);
        EXPECT_NEAR(v.value, frame * 1.0f, 1e-4f) << "frame " << frame;
        EXPECT_TRUE(t.IsPlaying());
    }
    scene.Frame(kDt);
    // Compared exactly: the tenth frame must write the end itself, whatever rounding error the
    // summed frame times carry.
    EXPECT_EQ(v.value, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsPlaying());
    scene.RunFrames(3, kDt);
    EXPECT_EQ(completions, 1);
    // Ten frames made ten writes. The end is part of the tenth step, not an extra write, and the
    // three later frames add none.
    EXPECT_EQ(v.writes, 10);
}

TEST(Tween, DefaultEaseIsOutQuadAndTimeScaleSlowsTweens) {
    Scene scene;
    Value v;
    // The returned handle is dropped and the tween still runs, so keeping a handle is optional.
    v.To(scene, 1.0f, 1.0f);
    scene.time().timeScale = 0.5f;
    scene.Frame(0.2f);  // 0.1 s of game time
    // OutQuad at 0.1 is 1 - 0.9 * 0.9 = 0.19; a linear default would give 0.1, and an unscaled
    // frame time 0.36.
    EXPECT_NEAR(v.value, EvaluateEase(Ease::OutQuad, 0.1f), 1e-5f);
}

TEST(Tween, RoundFrameTimesCompleteOnTheExpectedFrame) {
    // 50 steps of 0.02 s sum to slightly less than 1 s in floating point.
    Scene scene;
    Value v;
    Tween t = v.To(scene, 1.0f, 1.0f);
    scene.RunFrames(50, 0.02f);
    // A tiny shortfall has to count as the full duration, or the tween would need a 51st frame.
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(v.value, 1.0f);
}

TEST(Tween, ZeroDurationCompletesAtItsFirstUpdate) {
    Scene scene;
    Value v;
    int completions = 0;
    v.To(scene, 5.0f, 0.0f).OnComplete([&] { ++completions; });
    EXPECT_EQ(completions, 0);
    scene.Frame(kDt);
    EXPECT_EQ(v.value, 5.0f);
    EXPECT_EQ(completions, 1);
    // The single write is the end value; the start is not written first.
    EXPECT_EQ(v.writes, 1);
}

TEST(Tween, InvalidDurationIsReportedAndTreatedAsZero) {
    LogCapture log;
    Scene scene;
    Value v;
    v.To(scene, 5.0f, -1.0f);
    // The error appears at creation, before a frame has run.
    EXPECT_TRUE(log.ContainsFragment(LogLevel::Error, "duration -1"));
    scene.Frame(kDt);
    EXPECT_EQ(v.value, 5.0f);
}

TEST(Tween, KillStopsWithOrWithoutCompleting) {
    struct Case {
        bool complete;
        float valueAfter;
        int completions;
    };
    // Five of ten linear frames towards 10 leave the value at 5. A plain kill holds it there
    // without the callback; a completing kill jumps to 10 and runs the callback once.
    for (const Case c : {Case{false, 5.0f, 0}, Case{true, 10.0f, 1}}) {
        SCOPED_TRACE(c.complete ? "complete" : "no complete");
        Scene scene;
        Value v;
        int completions = 0;
        Tween t = v.To(scene, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
        scene.RunFrames(5, kDt);
        t.Kill(c.complete);
        EXPECT_FALSE(t.IsPlaying());
        EXPECT_NEAR(v.value, c.valueAfter, 1e-4f);
        EXPECT_EQ(completions, c.completions);
        scene.RunFrames(10, kDt);
        EXPECT_NEAR(v.value, c.valueAfter, 1e-4f) << "a killed tween writes nothing more";
        EXPECT_EQ(completions, c.completions);
        t.Kill(true);  // again: nothing
        EXPECT_EQ(completions, c.completions);
    }
}

TEST(Tween, KillWithCompletingBeforeTheFirstUpdateWritesTheEnd) {
    Scene scene;
    Value v;
    int completions = 0;
    Tween t = v.To(scene, 3.0f, 1.0f).OnComplete([&] { ++completions; });
    Sequence s = Tweens::NewSequence(scene);
    // The interval has not begun to elapse when the sequence is killed, yet the completing kill
    // still runs the callback behind it. Adding 10 instead of 1 keeps the two callbacks apart in
    // the sum of 11.
    s.AppendInterval(2.0f).AppendCallback([&] { completions += 10; });
    t.Kill(true);
    s.Kill(true);
    EXPECT_EQ(v.value, 3.0f);
    EXPECT_EQ(completions, 11);
    scene.RunFrames(3, kDt);
    EXPECT_EQ(completions, 11);
    EXPECT_EQ(v.writes, 1);
}

TEST(Tween, KillBeforeTheFirstUpdateNeverReadsOrWrites) {
    Scene scene;
    int reads = 0, writes = 0;
    // The getter returns its own call count, so even one early read of the start value would show
    // up in reads.
    Tween t = Tweens::To<float>(
        scene, [&] { return float(++reads); }, [&](float) { ++writes; }, 1.0f, 1.0f);
    // Without an argument the kill does not complete, so the end is not written either.
    t.Kill();
    scene.RunFrames(3, kDt);
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(writes, 0);
}

// Creates a tween from its Update, to show when such a tween starts.
class Starter : public Behaviour {
  public:
    // Has to be set before the first frame, because Update uses it as it is.
    Value* value = nullptr;
    bool done = false;
    void Update(float) override {
        if (done)
            return;
        // Update runs again in later frames; the flag keeps it to one tween.
        done = true;
        value->To(scene(), 1.0f, 1.0f).SetEase(Ease::Linear);
    }
};

TEST(Tween, MadeInUpdateStartsInTheSameFrameAndMadeInACallbackInTheNext) {
    Scene scene;
    Value fromUpdate, fromCallback;
    scene.CreateObject("starter").AddComponent<Starter>().value = &fromUpdate;
    Value trigger;
    // A duration of zero completes in the first tween update, so this callback creates its tween
    // while that update is still going on.
    trigger.To(scene, 1.0f, 0.0f).OnComplete([&] {
        fromCallback.To(scene, 1.0f, 1.0f).SetEase(Ease::Linear);
    });
    scene.Frame(kDt);
    EXPECT_NEAR(fromUpdate.value, 0.1f, 1e-5f) << "counts the whole frame it was made in";
    EXPECT_EQ(fromCallback.writes, 0) << "made during the tween update: waits for the next";
    scene.Frame(kDt);
    // One frame behind the tween made in Update: after two frames it has advanced by one.
    EXPECT_NEAR(fromCallback.value, 0.1f, 1e-5f);
}

TEST(Tween, CallbacksCanKillOtherTweensAndTheirOwn) {
    Scene scene;
    Value a, b;
    // Declared before a's tween so that the callback can capture it by reference; it gets its real
    // handle two lines below, before a frame runs.
    Tween tb;
    int bCompletions = 0;
    a.To(scene, 1.0f, 0.2f).OnComplete([&] { tb.Kill(); });
    tb = b.To(scene, 1.0f, 0.2f).OnComplete([&] { ++bCompletions; });
    scene.Frame(kDt);
    // Both tweens would complete in the second frame. The first one is stepped first and its
    // callback kills the second before that one's last step, so the count from the first frame
    // must stay.
    const int bWrites = b.writes;
    scene.RunFrames(3, kDt);
    EXPECT_EQ(b.writes, bWrites) << "b, later in the same walk, is not stepped once killed";
    EXPECT_EQ(bCompletions, 0);

    // A tween killing itself, with completion, from its own completion callback: no second run.
    Value c;
    int cCompletions = 0;
    Tween tc;
    tc = c.To(scene, 1.0f, 0.1f).OnComplete([&] {
        ++cCompletions;
        // The tween is already completing, so this must not start the callback again.
        tc.Kill(true);
        // A callback set at this point comes too late to run; if it did, the count would become
        // 101.
        tc.OnComplete([&] { cCompletions += 100; });
    });
    scene.RunFrames(3, kDt);
    EXPECT_EQ(cCompletions, 1);
}

TEST(Tween, IntTweenReadsItsStartWhenItStartsAndWritesEveryStep) {
    Scene scene;
    int label = 100;
    std::vector<int> written;
    Tweens::To<int>(
        scene, [&] { return label; },
        [&](int v) {
            label = v;
            written.push_back(v);
        },
        0, 1.0f)
        .SetEase(Ease::Linear);
    label = 10;  // changed after creation: the tween starts from 10
    scene.RunFrames(10, kDt);
    const std::vector<int> expected = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    EXPECT_EQ(written, expected);

    // Every step writes, even when the rounded value stays the same.
    written.clear();
    label = 0;
    // Between 0 and 1 the steps round to one or the other, so values repeat, and ten frames must
    // still give ten writes. The setter leaves label alone.
    Tweens::To<int>(
        scene, [&] { return label; }, [&](int v) { written.push_back(v); }, 1, 1.0f)
        .SetEase(Ease::Linear);
    scene.RunFrames(10, kDt);
    EXPECT_EQ(written.size(), 10u);
    EXPECT_EQ(written.front(), 0);
    EXPECT_EQ(written.back(), 1);
}

TEST(Tween, IntTweenKeepsLargeValuesExact) {
    Scene scene;
    int money = 0;
    // A float holds 24 significant bits and near this size moves in steps of 8, so it would turn
    // 123456789 into 123456792.
    Tweens::To<int>(
        scene, [&] { return money; }, [&](int v) { money = v; }, 123456789, 0.5f);
    scene.RunFrames(5, kDt);
    EXPECT_EQ(money, 123456789);
}

TEST(Tween, VectorColourAndAlphaOnlyTweens) {
    Scene scene;
    glm::vec3 position(0.0f);
    glm::vec4 colour(1.0f, 0.0f, 0.0f, 1.0f);
    glm::vec4 tinted(0.2f, 0.4f, 0.6f, 1.0f);
    Tweens::To<glm::vec3>(
        scene, [&] { return position; }, [&](glm::vec3 p) { position = p; }, {2, 4, 6}, 1.0f)
        .SetEase(Ease::Linear);
    Tweens::To<glm::vec4>(
        scene, [&] { return colour; }, [&](glm::vec4 c) { colour = c; }, {0, 0, 1, 0}, 1.0f)
        .SetEase(Ease::Linear);
    // Fades the alpha alone, taking the other channels afresh from the getter at each step.
    Tweens::ColorAlpha(
        scene, [&] { return tinted; }, [&](glm::vec4 c) { tinted = c; }, 0.0f, 1.0f)
        .SetEase(Ease::Linear);
    scene.RunFrames(5, kDt);
    EXPECT_NEAR(position.y, 2.0f, 1e-4f);
    EXPECT_NEAR(colour.r, 0.5f, 1e-4f);
    EXPECT_NEAR(colour.b, 0.5f, 1e-4f);
    EXPECT_NEAR(tinted.a, 0.5f, 1e-4f);
    tinted.r = 0.9f;  // another owner changes the colour: the alpha tween leaves it alone
    scene.RunFrames(5, kDt);
    // A tween that kept the whole colour from its start would have put red back to 0.2.
    EXPECT_EQ(tinted, glm::vec4(0.9f, 0.4f, 0.6f, 0.0f));
    EXPECT_EQ(colour, glm::vec4(0, 0, 1, 0));
}

TEST(Tween, EndsQuietlyWhenItsTargetIsReleased) {
    Scene scene;
    GameObject& object = scene.CreateObject("target");
    auto value = std::make_shared<float>(0.0f);
    int completions = 0;
    // The lambdas share ownership of the float, so it outlives the object. They do not touch the
    // object at all: SetTarget alone ties this tween to its life. The move below needs no such
    // call.
    Tween generic = Tweens::To<float>(
                        scene, [value] { return *value; }, [value](float v) { *value = v; }, 1.0f, 1.0f)
                        .SetTarget(object)
                        .OnComplete([&] { ++completions; });
    Tween move = Tweens::Move(object.transform(), {5, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    scene.Frame(kDt);
    scene.Destroy(&object);
    scene.Frame(kDt);  // released at the end of this frame
    // Taken once the object is gone. What counts is that the value stays put from here on, long
    // past the tween's one second.
    const float held = *value;
    scene.RunFrames(15, kDt);
    EXPECT_FALSE(generic.IsPlaying());
    EXPECT_FALSE(move.IsPlaying());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(*value, held);
    EXPECT_FALSE(move.IsPlaying());
    move.Kill(true);  // safe on an ended tween
    EXPECT_EQ(completions, 0);
}

TEST(Tween, OldHandlesDoNotReachTheTweenThatReusesTheirRecord) {
    Scene scene;
    Value a, b;
    // Zero duration ends this tween in the next frame, which frees its record for the one created
    // after it.
    Tween old = a.To(scene, 1.0f, 0.0f);
    scene.Frame(kDt);
    ASSERT_FALSE(old.IsPlaying());
    Tween fresh = b.To(scene, 1.0f, 1.0f);
    old.Kill();
    old.SetEase(Ease::InBounce);
    old.OnComplete([] { FAIL() << "reached the reused record"; });
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_FALSE(old == fresh);
    // The new tween lasts 1 s, so a 0 here shows that the old handle does not read the new tween's
    // record.
    EXPECT_EQ(old.Duration(), 0.0f);
    scene.RunFrames(10, kDt);
    EXPECT_EQ(b.value, 1.0f);
    EXPECT_FALSE(Tween().IsPlaying());
    EXPECT_FALSE(Tween().IsValid());
    Tween().Kill(true);  // an empty handle does nothing
}

TEST(Tween, HandlesOutliveTheirScene) {
    Tween t;
    Sequence s;
    {
        Scene scene;
        // Destroyed before the scene, in reverse order of declaration, so a write during teardown
        // would reach an object that is already gone.
        Value v;
        t = v.To(scene, 1.0f, 1.0f).OnComplete([] { FAIL() << "no callbacks at teardown"; });
        s = Tweens::NewSequence(scene);
        s.AppendInterval(5.0f).AppendCallback([] { FAIL() << "no callbacks at teardown"; });
        scene.Frame(kDt);
        EXPECT_TRUE(t.IsPlaying());
    }
    // Validity and playing are separate: a handle that once got a tween stays valid after the
    // scene is gone, while a default-made one is not valid.
    EXPECT_TRUE(t.IsValid());
    EXPECT_FALSE(t.IsPlaying());
    // Completing would normally run the callback, which fails the test; with the scene gone the
    // call must do nothing.
    t.Kill(true);
    s.Kill(true);
    EXPECT_EQ(t.Elapsed(), 0.0f);
}

TEST(Tween, RecordsAreReusedSoTheMemoryStaysFlat) {
    Scene scene;
    Value v;
    for (int i = 0; i < 300; ++i)
        v.To(scene, 1.0f, 0.05f);
    // Each tween lasts half a frame, so all 300 have ended by now and their records are free
    // again.
    scene.RunFrames(2, kDt);
    auto& system = scene.GetOrAddSystem<TweenSystem>();
    const std::size_t pool = system.PoolSize();
    EXPECT_EQ(system.PlayingCount(), 0u);
    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < 300; ++i)
            v.To(scene, 1.0f, 0.05f);
        scene.RunFrames(2, kDt);
    }
    // Twenty rounds created 6000 more tweens, 300 at a time. The first batch already made room for
    // that many, so the pool must not have grown.
    EXPECT_EQ(system.PoolSize(), pool);
}

}  // namespace
}  // namespace Engine
