/*
 * Tests scripted replays, first as text and then in play. The parsing tests check which lines are
 * refused, with what message, and how steps and the end time are read. The playing tests attach a
 * small scene to a headless app loop, hand the loop a parsed replay, and step frames of 0.05
 * seconds so that each step falls in a known frame.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/platform/app_loop.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "replay.h"

namespace {
using QuietFox::Replay;

// Parses under the name "r", which is why expected messages begin with "r:". The message is
// matched as a fragment, and ADD_FAILURE does not stop the test, so the remaining cases still run
// after one is accepted.
void ExpectRefused(const std::string& text, const std::string& message) {
    try {
        Replay::Parse(text, "r");
        ADD_FAILURE() << "accepted: " << text;
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
}

TEST(Replay, RejectsBadLinesNamingThem) {
    // Line numbers count from 1, so an out-of-order second line is reported as "r:2". A replay
    // without steps has no line to blame and is reported by name alone.
    const std::pair<const char*, const char*> cases[] = {
        {"1.0 tap", "r:1: tap needs an object name"},
        {"x tap A", "r:1: 'x' is not a time"},
        {"2 tap A\n1 tap B", "r:2: steps must come in time order"},
        {"1 stick 1", "r:1: stick needs two numbers"},
        {"1 key Hyper", "r:1: unknown key 'Hyper'"},
        {"1 dance", "r:1: unknown command 'dance'"},
        {"1 tap A B", "r:1: unexpected 'B'"},
        {"-1 end", "r:1: '-1' is not a time"},
        {"", "r: the replay has no steps"},
        {"# only a comment\n\n", "r: the replay has no steps"},
    };
    for (auto [text, message] : cases)
        ExpectRefused(text, message);
}

TEST(Replay, TimesThatNeverComeAreRefused) {
    // 1e308 still fits a double and is refused for its size, while 1e400 overflows one and is
    // refused as not being a time.
    const std::pair<const char*, const char*> cases[] = {
        // Not numbers at all: "nan" would also slip through every comparison of the time order.
        {"nan end", "r:1: 'nan' is not a time"},
        {"1 tap A\nnan tap B\n0.5 end", "r:2: 'nan' is not a time"},
        {"NaN end", "r:1: 'NaN' is not a time"},
        {"inf end", "r:1: 'inf' is not a time"},
        {"1 tap A\ninfinity end", "r:2: 'infinity' is not a time"},
        {"-inf end", "r:1: '-inf' is not a time"},
        // Numbers past the longest replay, which would run for ever (or for hours).
        {"1e308 end", "r:1: '1e308' is later than a replay may last (3600 seconds)"},
        {"1 tap A\n3600.5 end", "r:2: '3600.5' is later than a replay may last"},
        {"1e400 end", "r:1: '1e400' is not a time"},
        // Deflections that are not on the stick.
        {"1 stick nan 0", "r:1: stick needs two numbers from -1 to 1"},
        {"1 stick 0 inf", "r:1: stick needs two numbers from -1 to 1"},
        {"1 stick 2 0", "r:1: stick needs two numbers from -1 to 1"},
    };
    for (auto [text, message] : cases)
        ExpectRefused(text, message);
    EXPECT_DOUBLE_EQ(Replay::Parse("3600 end", "r").EndTime(), Replay::kMaxTimeSeconds) << "the limit itself";
}

TEST(Replay, CommentsAndTheEndTime) {
    // Of these five lines the comment and the blank one give no step, and the text after "# go" is
    // dropped. The `end` line counts as a step, which makes three.
    const Replay r = Replay::Parse("# a comment\n\n1 tap StartButton  # go\n2.5 stick 0.5 -1\n9 end\n", "r");
    EXPECT_EQ(r.Steps().size(), 3u);
    EXPECT_DOUBLE_EQ(r.EndTime(), 9.0);
}

TEST(Replay, LoadRefusesFoldersAndMissingFiles) {
    const std::filesystem::path dir = std::filesystem::path(QF_TEST_BINARY_DIR) / "replay_test_folder";
    // A folder with a file-like name, so the refusal has to come from what is on disk and not from
    // the extension.
    std::filesystem::create_directories(dir / "inner.replay");
    const std::pair<std::filesystem::path, const char*> cases[] = {
        {dir, "is a folder, not a replay file"},
        {dir / "inner.replay", "is a folder, not a replay file"},
        {dir / "missing.replay", "does not exist"},
    };
    for (const auto& [path, message] : cases) {
        try {
            Replay::Load(path.string());
            ADD_FAILURE() << "loaded " << path;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // Load reads it.
    std::ofstream(dir / "ok.replay") << "0.5 key Space\n1 end\n";
    EXPECT_EQ(Replay::Load((dir / "ok.replay").string()).Steps().size(), 2u);
    std::filesystem::remove_all(dir);
}

// A canvas with a button and a joystick, run by a headless app loop with a replay attached.
struct ReplayedScene {
    // The button spans 100 to 300 across and 100 to 200 up, the stick 340 to 740 and 600 to 1000,
    // so a touch on one cannot land on the other.
    ReplayedScene() {
        scene.screen() = {1080, 1920};
        Engine::GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Engine::UI::Canvas>();
        button = &Element("StartButton", {100, 100}, {200, 100}, canvas).AddComponent<Engine::UI::Button>();
        // The handler captures `this`, so the struct must stay where it was constructed.
        button->onClick.Subscribe([this] { ++clicks; });
        Engine::GameObject& stickObject = Element("Stick", {340, 600}, {400, 400}, canvas);
        stick = &stickObject.AddComponent<Engine::UI::Joystick>();
    }
    Engine::GameObject& Element(const std::string& name, glm::vec2 pos, glm::vec2 size, Engine::GameObject& parent) {
        Engine::GameObject& o = scene.CreateObject(name, &parent.transform());
        auto& r = o.AddComponent<Engine::UI::RectTransform>();
        // With anchors and pivot all at the parent's zero corner, `pos` is the offset of the
        // element's own corner and `size` its full size.
        r.anchorMin = r.anchorMax = r.pivot = {0.0f, 0.0f};
        r.anchoredPosition = {pos.x, pos.y, 0.0f};
        r.sizeDelta = size;
        return o;
    }
    // Runs frames of `dt` until game time reaches `time`.
    void RunUntil(double time) {
        // The tolerance absorbs rounding in the summed frame times. Without it a sum just below
        // `time` would cost one more frame and shift every later check.
        while (scene.time().time + 1e-6 < time)
            loop.RunFrame();
    }

    Engine::Scene scene;
    // A fixed step makes game time independent of the real clock, so the same frames run on any
    // machine.
    Engine::Platform::AppLoop loop{[] {
        Engine::Platform::AppOptions o;
        o.window.mode = Engine::Platform::VideoMode::None;
        o.fixedDeltaTime = 0.05f;
        return o;
    }()};
    Engine::UI::Button* button = nullptr;
    Engine::UI::Joystick* stick = nullptr;
    int clicks = 0;
};

TEST(Replay, DrivesTheSceneThroughTheAppLoop) {
    ReplayedScene s;
    s.loop.Attach(s.scene);
    Replay replay = Replay::Parse(
        "0.1 tap StartButton\n0.2 stick 1 0\n0.3 key Space\n0.4 stick 0 0\n0.5 end\n", "r");
    // The loop gets a pointer, so the replay must stay alive while frames run.
    s.loop.SetScriptedInput(&replay);
    s.RunUntil(0.2);
    EXPECT_EQ(s.clicks, 1);
    s.RunUntil(0.3);
    EXPECT_NEAR(s.stick->Direction().x, 1.0f, 1e-4);
    EXPECT_NEAR(s.stick->Direction().y, 0.0f, 1e-4);
    s.loop.RunFrame();  // starts at 0.3: the key is pressed in it
    EXPECT_TRUE(s.scene.input().GetKeyDown(Engine::Key::Space));
    s.RunUntil(0.5);
    EXPECT_EQ(s.stick->Direction(), glm::vec2(0.0f)) << "the stick was let go";
    // Time has reached 0.5 but the frame starting there has not run, so the `end` step is still
    // waiting for the next one.
    EXPECT_FALSE(replay.Finished());
    s.loop.RunFrame();
    EXPECT_TRUE(replay.Finished());
    EXPECT_EQ(s.clicks, 1);
}

TEST(Replay, TappingWhatIsNotOnScreenSaysWhichLine) {
    ReplayedScene s;
    s.loop.Attach(s.scene);
    // Parsing accepts the unknown name because objects are looked up only when the step is played.
    // Frames start at 0, 0.05 and 0.1, so the third one plays the second line and throws.
    Replay replay = Replay::Parse("0 tap StartButton\n0.1 tap Ghost\n", "r");
    s.loop.SetScriptedInput(&replay);
    s.loop.RunFrame();
    s.loop.RunFrame();
    try {
        s.loop.RunFrame();
        ADD_FAILURE() << "tapped a missing object";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "r:2: no 'Ghost' is on screen to tap");
    }
}

}  // namespace
