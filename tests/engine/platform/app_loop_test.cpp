/*
 * Drives the app loop one frame at a time and reads the results from the scene attached to it:
 * game time, input, screen size and the render device. A loop is built from AppOptions, given a
 * scene with Attach and only then run. Most loop tests set a fixed step, so expected times follow
 * from the number of frames and not from the speed of the machine. The later tests cover the
 * screenshot argument, the preference directory and the connectivity check, which are used here
 * without a loop.
 */
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/core/connectivity.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/platform/app_loop.h"
#include "engine/platform/connectivity_check.h"
#include "engine/platform/platform_error.h"
#include "engine/platform/pref_path.h"
#include "engine/render/render_system.h"

namespace {

using namespace Engine;
using namespace Engine::Platform;

std::filesystem::path TempDir(const char* name) {
    // Clears what an earlier run left behind and does not create the directory, so the code under
    // test has to make it.
    auto d = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(d);
    return d;
}

// Presses Space once game time has reached `at`, and notes the game time of every pump.
class PressSpaceAt : public ScriptedInput {
  public:
    explicit PressSpaceAt(double at) : at_(at) {}
    void Pump(Scene& scene) override {
        pumpedAt.push_back(scene.time().time);
        // The small tolerance accepts a clock that rounding left just below the wanted time, and
        // the flag keeps later pumps from queueing the key again.
        if (!pressed_ && scene.time().time + 1e-9 >= at_) {
            scene.input().QueueKey(Key::Space, true);
            pressed_ = true;
        }
    }
    bool Finished() const override { return pressed_; }
    std::vector<double> pumpedAt;

  private:
    double at_;
    bool pressed_ = false;
};

TEST(AppLoop, HeadlessRunsFramesWithoutAnyVideo) {
    AppOptions o;
    o.window.mode = VideoMode::None;
    o.fixedDeltaTime = 0.1f;
    AppLoop loop(o);
    EXPECT_EQ(loop.Device(), nullptr);
    Scene scene;
    loop.Attach(scene);
    EXPECT_EQ(scene.screen().width, 540);
    int frames = 0;
    // The callback returns true for its calls 1 to 4 and false for the fifth. Five counted frames
    // therefore mean that it is asked after each frame; asked before, it would allow only four.
    loop.Run([&] { return ++frames < 5; });
    EXPECT_EQ(scene.time().frameCount, 5);
    EXPECT_NEAR(scene.time().time, 0.5, 1e-5) << "fixed steps, whatever the real time";
    loop.RequestQuit();
    EXPECT_FALSE(loop.RunFrame());
}

TEST(AppLoop, ScriptedInputIsPumpedBeforeEachFrameAndReadInThatFrame) {
    AppOptions o;
    o.window.mode = VideoMode::None;
    o.fixedDeltaTime = 0.1f;
    AppLoop loop(o);
    Scene scene;
    loop.Attach(scene);
    PressSpaceAt script(0.2);
    loop.SetScriptedInput(&script);
    // These two frames start at 0 and 0.1, both too early for the press.
    loop.RunFrame();
    loop.RunFrame();
    EXPECT_FALSE(scene.input().GetKey(Key::Space));
    loop.RunFrame();  // starts at 0.2: the press is queued and polled in this frame
    EXPECT_TRUE(scene.input().GetKeyDown(Key::Space));
    EXPECT_TRUE(script.Finished());
    // Detaching stops the pumping, so the fourth frame adds no entry and three times remain: 0,
    // 0.1 and 0.2.
    loop.SetScriptedInput(nullptr);
    loop.RunFrame();
    ASSERT_EQ(script.pumpedAt.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(script.pumpedAt[i], 0.1 * i, 1e-5) << "the game time before frame " << i;
}

TEST(AppLoop, SetUpTimeBeforeTheFirstFrameIsNotGameTime) {
    AppOptions o;
    o.window.mode = VideoMode::None;  // real time
    AppLoop loop(o);
    Scene scene;
    loop.Attach(scene);
    std::this_thread::sleep_for(std::chrono::milliseconds(80));  // building a level
    loop.RunFrame();
    // The first frame counts as one sixtieth of a second, about 0.0167. Had the clock been running
    // since Attach, the sleep alone would have made it at least 0.08.
    EXPECT_NEAR(scene.time().time, 1.0 / 60.0, 1e-4);
}

TEST(AppLoop, HeadlessRefusesScreenshotsAndNeedsAScene) {
    AppOptions o;
    o.window.mode = VideoMode::None;
    o.screenshots.push_back({1.0, "x.png"});
    EXPECT_THROW(AppLoop{o}, PlatformError);
    // The same options are used again, and without the screenshot the constructor accepts them.
    // What fails next is running a frame before Attach.
    o.screenshots.clear();
    AppLoop loop(o);
    EXPECT_THROW(loop.RunFrame(), std::logic_error);
}

TEST(AppLoop, OffscreenScreenshotIsWrittenAtItsTime) {
    // Has to be set before the loop is made, because SDL reads the variable when its video part
    // starts. The last argument replaces a value that is already set.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const auto dir = TempDir("qf_app_loop_shot");
    AppOptions o;
    o.window.mode = VideoMode::Offscreen;
    o.window.width = 90;
    o.window.height = 160;
    o.fixedDeltaTime = 0.25f;
    o.screenshots.push_back({0.5, dir / "frame.png"});
    // Held by pointer so that the construction can sit inside the try block while the loop lives
    // on after it.
    std::unique_ptr<AppLoop> loop;
    try {
        loop = std::make_unique<AppLoop>(o);
    } catch (const std::exception& e) {
        // FAIL also returns from the test, so the code below never sees an empty pointer.
        FAIL() << "no offscreen OpenGL 3.3 context (SDL offscreen driver with EGL): " << e.what();
    }
    Scene scene;
    loop->Attach(scene);
    EXPECT_EQ(scene.screen().width, 90);
    loop->RunFrame();  // game time 0.25 after it
    EXPECT_TRUE(loop->ScreenshotsWritten().empty());
    loop->RunFrame();  // 0.5: the frame that reaches the requested time is taken
    ASSERT_EQ(loop->ScreenshotsWritten().size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(dir / "frame.png"));
    EXPECT_GT(loop->TimeToFirstFrame(), 0.0);
    std::filesystem::remove_all(dir);
}

TEST(AppLoop, SceneAndLoopMayEndInEitherOrder) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    AppOptions o;
    o.window.mode = VideoMode::Offscreen;
    o.window.width = 32;
    o.window.height = 32;
    o.fixedDeltaTime = 0.02f;
    {
        // The scene outlives the loop: afterwards it runs headless.
        Scene scene;
        {
            AppLoop loop(o);
            loop.Attach(scene);
            loop.RunFrame();
            EXPECT_NE(scene.GetSystem<Render::RenderSystem>()->Device(), nullptr);
        }
        auto& rs = *scene.GetSystem<Render::RenderSystem>();
        EXPECT_EQ(rs.Device(), nullptr);
        // Counting from here shows that a frame without a device still runs but is not counted as
        // drawn.
        const long drawn = rs.FramesDrawn();
        scene.Frame(0.02f);
        EXPECT_EQ(rs.FramesDrawn(), drawn);
        EXPECT_TRUE(rs.ReadScreenPixels().empty());
    }
    {
        // The loop outlives the scene.
        AppLoop loop(o);
        {
            // Declared inside the loop's block, so it is destroyed while still attached. Nothing
            // is expected explicitly: the test passes if the loop's own destructor then copes with
            // the scene being gone.
            Scene scene;
            loop.Attach(scene);
            loop.RunFrame();
        }
    }
}

// A window that goes out of sight (minimised, or a browser tab put in the background, which SDL
// reports as hidden) stops the game's clock and tells the game it lost focus, so it pauses
// itself; coming back runs frames again.
TEST(AppLoop, AWindowOutOfSightStopsTheClockAndLosesFocus) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    AppOptions o;
    o.window.mode = VideoMode::Offscreen;
    o.window.width = 32;
    o.window.height = 32;
    o.fixedDeltaTime = 0.1f;
    struct Case {
        const char* name;
        Uint8 away, back;
    };
    const Case cases[] = {{"minimised", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                          {"hidden", SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}};
    // One loop serves both cases, so the second Attach replaces a scene that has already been
    // destroyed.
    AppLoop loop(o);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        loop.Attach(scene);
        loop.RunFrame();
        const double before = scene.time().unscaledTime;
        // An ASSERT returns only from the function it stands in, here the lambda, so a failed push
        // is reported but the case goes on.
        auto send = [&](Uint8 event) {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = event;
            // Addresses the event to this loop's window.
            e.window.windowID = loop.Window()->Id();
            ASSERT_EQ(SDL_PushEvent(&e), 1);
        };
        send(c.away);
        // Being out of sight is not a request to quit, so RunFrame keeps returning true while the
        // clock stands still.
        EXPECT_TRUE(loop.RunFrame());
        EXPECT_TRUE(loop.RunFrame());
        EXPECT_DOUBLE_EQ(scene.time().unscaledTime, before);
        send(c.back);
        loop.RunFrame();
        // Exactly one step of 0.1 is added: the two frames spent away are not made up for.
        EXPECT_NEAR(scene.time().unscaledTime, before + 0.1, 1e-6);
        // Becoming visible again does not by itself give the focus back.
        EXPECT_FALSE(scene.input().HasFocus());
    }
}

TEST(ScreenshotRequest, ParsesTimeColonFile) {
    auto r = ScreenshotRequest::Parse("2.5:out/shot.png");
    EXPECT_DOUBLE_EQ(r.time, 2.5);
    EXPECT_EQ(r.file, "out/shot.png");
    EXPECT_EQ(ScreenshotRequest::Parse("0:C:/x.png").file, "C:/x.png") << "only the first colon separates";
    // In turn: no colon, no time, no file, a time that is no number, a negative time, and a number
    // with something after it.
    for (const char* bad : {"shot.png", ":a.png", "1.5:", "abc:a.png", "-1:a.png", "1x:a.png"})
        EXPECT_THROW(ScreenshotRequest::Parse(bad), std::invalid_argument) << bad;
}

TEST(PrefPath, OverrideIsCreatedAndUsed) {
    // Neither the directory nor its parent exists at this point, so Resolve has to create both
    // levels.
    const auto dir = TempDir("qf_pref_path") / "nested";
    EXPECT_EQ(PrefPath::Resolve(dir), dir);
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    std::filesystem::remove_all(dir.parent_path());
}

TEST(ConnectivityCheck, OnlyHttpsIsTriedAndFailuresSayWhy) {
    // No network is used: these addresses fail before any connection is made.
    for (const char* url :
         {"http://example.com/", "ftp://example.com/", "file:///etc/passwd", "example.com"}) {
        ConnectivityCheck check({url, 1, 1});
        check.Start();
        // Read straight after Start without a Poll: the address is refused inside Start.
        EXPECT_EQ(check.GetState(), ConnectivityCheck::State::Failed) << url;
        EXPECT_NE(check.Error().find("only https"), std::string::npos) << check.Error();
    }
    // Polling a check that was never started leaves it idle.
    ConnectivityCheck idle;
    EXPECT_EQ(idle.Poll(), ConnectivityCheck::State::Idle);
}

TEST(ConnectivityCheck, TheSceneConnectivityMakesStartedChecks) {
    // What the app adds to the scene for game code; no network: a non-https address fails at once.
    Scene scene;
    // The system is given the function that starts a check, so Request returns one that is already
    // under way or has already failed.
    auto& connectivity = scene.AddSystem<Engine::Connectivity>(&ConnectivityCheck::StartRequest);
    std::unique_ptr<Engine::ConnectivityRequest> request = connectivity.Request("http://example.com/");
    EXPECT_EQ(request->Poll(), Engine::ConnectivityRequest::State::Failed);
}

TEST(ConnectivityCheck, AMalformedAddressFailsInTheHttpLibraryWithoutWaiting) {
    // Loads the HTTP library and runs a request that fails before any connection.
    ConnectivityCheck check({"https://", 1, 1});
    check.Start();
    // The limit of 100 polls turns a request that stays pending into a failed expectation instead
    // of an endless loop.
    for (int i = 0; i < 100 && check.Poll() == ConnectivityCheck::State::Pending; ++i) {
    }
    EXPECT_EQ(check.GetState(), ConnectivityCheck::State::Failed);
    EXPECT_FALSE(check.Error().empty());
    // Cancel also clears a failure: the check is idle again afterwards.
    check.Cancel();
    EXPECT_EQ(check.GetState(), ConnectivityCheck::State::Idle);
}

}  // namespace
