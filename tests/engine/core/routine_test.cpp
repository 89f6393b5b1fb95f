/*
 * Checks the life of routines, which are coroutines started on a behaviour and resumed by
 * Scene.Frame. StartRoutine runs the body up to its first real wait, and after that each frame
 * resumes those whose wait is over. The tests count steps or compare a shared log to show exactly
 * which segments ran. They also cover what ends a routine: its own return, an exception,
 * StopRoutine, and deactivating or destroying its object.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace {
using Engine::NextFrame;
using Engine::Routine;
using Engine::Scene;
using Engine::WaitForSeconds;
using Engine::WaitUntil;

class Host : public Engine::Behaviour {};

// Member order matters: object and host are made from the scene and so must follow it, and the log
// comes first so that it outlives the scene.
struct RoutineTest : ::testing::Test {
    std::vector<std::string> log;
    Scene scene;
    Engine::GameObject& object = scene.CreateObject("host");
    Host& host = object.AddComponent<Host>();
};

Routine Steps(std::vector<std::string>& log) {
    log.push_back("first");
    co_await NextFrame{};
    log.push_back("second");
    co_await WaitForSeconds{0.1f};
    log.push_back("third");
}

TEST_F(RoutineTest, FirstSegmentRunsInsideStartThenOneStepPerWait) {
    auto h = host.StartRoutine(Steps(log));
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(host.IsRoutineRunning(h));
    scene.Frame(0.02f);
    EXPECT_EQ(log.size(), 2u);
    scene.RunFrames(4, 0.02f);  // 0.08 s of the 0.1 s wait
    EXPECT_EQ(log.size(), 2u);
    scene.Frame(0.02f);
    EXPECT_EQ(log.back(), "third");
    EXPECT_FALSE(host.IsRoutineRunning(h));
}

TEST_F(RoutineTest, WaitUntilGoesOnAtOnceWhenThePredicateHolds) {
    bool open = true;
    // The lambda takes its data as parameters instead of captures: a coroutine frame keeps its
    // parameters but not the closure it came from. The references still need locals that outlive
    // the routine.
    auto r = [](std::vector<std::string>& l, bool& flag) -> Routine {
        co_await WaitUntil{[&] { return flag; }};
        l.push_back("passed");
    };
    host.StartRoutine(r(log, open));
    EXPECT_EQ(log.size(), 1u);
    open = false;
    host.StartRoutine(r(log, open));
    scene.RunFrames(3, 0.02f);
    EXPECT_EQ(log.size(), 1u);
    open = true;
    scene.Frame(0.02f);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(RoutineTest, StopDeactivateAndDestroyEndRoutines) {
    auto forever = [](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await NextFrame{};
        }
    };
    int a = 0, b = 0;
    auto ha = host.StartRoutine(forever(a));
    scene.Frame(0.02f);
    host.StopRoutine(ha);
    scene.RunFrames(2, 0.02f);
    // One step ran inside StartRoutine and one in the single frame before the stop.
    EXPECT_EQ(a, 2);

    host.StartRoutine(forever(b));
    object.SetActive(false);
    object.SetActive(true);  // reactivation does not bring it back
    scene.RunFrames(2, 0.02f);
    // Only the step inside StartRoutine ran, because the object was deactivated before the next
    // frame.
    EXPECT_EQ(b, 1);

    int c = 0;
    host.StartRoutine(forever(c));
    // Destroying only flags the object here, yet the routine must not step again, so the count
    // stays at 1.
    scene.Destroy(&object);
    scene.RunFrames(2, 0.02f);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(scene.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnObjectEndsThere) {
    auto r = [](Engine::GameObject& o, std::vector<std::string>& l) -> Routine {
        l.push_back("before");
        co_await NextFrame{};
        // Deactivation does not cut the running segment short: the line after it still runs, and
        // the routine ends at its next wait.
        o.SetActive(false);
        l.push_back("after deactivation, same segment");
        co_await NextFrame{};
        l.push_back("never");
    };
    host.StartRoutine(r(object, log));
    scene.RunFrames(3, 0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"before", "after deactivation, same segment"}));
}

TEST_F(RoutineTest, AwaitedChildRunsToItsEndFirst) {
    auto child = [](std::vector<std::string>& l) -> Routine {
        l.push_back("child start");
        co_await NextFrame{};
        l.push_back("child end");
    };
    auto quick = [](std::vector<std::string>& l) -> Routine {
        l.push_back("quick");
        // Without a co_await, this co_return is what makes the lambda a coroutine. It finishes
        // without waiting, so the parent goes on within the same segment.
        co_return;
    };
    auto parent = [&](std::vector<std::string>& l) -> Routine {
        co_await quick(l);
        l.push_back("after quick");
        co_await child(l);
        l.push_back("parent end");
    };
    host.StartRoutine(parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"quick", "after quick", "child start"}));
    scene.Frame(0.02f);
    // One frame is enough for both: the child resumes and ends, and the parent continues in that
    // same frame.
    EXPECT_EQ(log.back(), "parent end");
}

TEST_F(RoutineTest, ErrorsInTheFirstSegmentReachTheCallerLaterOnesAreLogged) {
    auto failsAtOnce = []() -> Routine {
        throw std::runtime_error("at once");
        // Not reached, but needed to make the lambda a coroutine. Otherwise it would be a plain
        // function that throws before StartRoutine is even called.
        co_return;
    };
    EXPECT_THROW(host.StartRoutine(failsAtOnce()), std::runtime_error);
    auto failsLater = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("later");
    };
    Engine::LogCapture capture;
    host.StartRoutine(failsLater());
    scene.Frame(0.02f);
    EXPECT_TRUE(capture.ContainsFragment(Engine::LogLevel::Error, "later"));
    EXPECT_EQ(scene.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, WaitForSecondsFollowsTheTimeScale) {
    scene.time().timeScale = 0.5f;
    host.StartRoutine(Steps(log));
    scene.Frame(0.02f);         // "second", wait 0.1 s of game time starts
    scene.RunFrames(9, 0.02f);  // 0.09 s real = 0.045 s game
    EXPECT_EQ(log.size(), 2u);
    // At half speed a 0.02 s frame is worth 0.01 s of game time. Nine frames gave 0.09 s, and
    // these bring the wait to 0.20 s, past its 0.1 s.
    scene.RunFrames(11, 0.02f);
    EXPECT_EQ(log.size(), 3u);
}

}  // namespace
