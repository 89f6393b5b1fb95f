/*
 * Parses small replay texts and plays them into an Input by hand. Each step calls Pump with the
 * current time, which queues the events that are due, and then Poll, which makes them visible to
 * the queries. Texts that cannot be parsed must throw std::invalid_argument with a message that
 * helps to find the bad line.
 */
#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "engine/platform/app_loop.h"
#include "engine/platform/scripted_input.h"

namespace {

using namespace Engine;
using Engine::Platform::ScreenshotRequest;
using Engine::Platform::ScriptedInput;

TEST(ScriptedInput, FeedsEventsWhenTheirTimeComes) {
    auto replay = ScriptedInput::Parse(R"(# a tap and a key
0.10 touch 1 began 100 200
0.20 touch 1 ended 100 200

0.20 key KeypadEnter down
0.50 mouse 0 down 10 20
)",
                                       "test.replay");
    // The comment line and the blank line yield no events.
    ASSERT_EQ(replay.Events().size(), 4u);
    Input input;
    replay.Pump(0.05, input);
    input.Poll();
    EXPECT_EQ(input.TouchCount(), 0);
    replay.Pump(0.10, input);
    input.Poll();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.Touches()[0].position, glm::vec2(100, 200));
    // One pump delivers everything that has become due since the last one: here both events at
    // 0.20, the end of the touch and the key.
    replay.Pump(0.25, input);
    input.Poll();
    EXPECT_TRUE(input.GetKeyDown(Key::KeypadEnter));
    // The mouse event at 0.50 is still waiting.
    EXPECT_FALSE(replay.Finished());
    replay.Pump(1.0, input);
    input.Poll();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(replay.Finished());
}

TEST(ScriptedInput, BadLinesNameTheFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"0.1 key Nope down", "replay:1: unknown key 'Nope'"},
        {"0.1 key Space sideways", "replay:1: expected down or up"},
        {"0.5 key Space down\n0.2 key Space up", "replay:2: events are not in time order"},
        {"0.1 touch 1 hover 1 2", "unknown touch phase 'hover'"},
        {"0.1 mouse 5 down 1 2", "mouse button must be 0, 1 or 2"},
        {"0.1 wiggle", "unknown event kind 'wiggle'"},
        {"soon key Space down", "replay:1: expected a time"},
        {"0.1 key Space down extra", "unexpected 'extra'"},
    };
    for (const Case& c : cases) {
        try {
            ScriptedInput::Parse(c.text, "replay");
            // Reached only if Parse accepted the bad text. The failure is recorded and the
            // remaining cases still run.
            ADD_FAILURE() << c.text;
        } catch (const std::invalid_argument& e) {
            // Only a part of the message is compared, so some cases leave out the file and line.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(ScreenshotRequest, ParsesTimeColonFile) {
    auto r = ScreenshotRequest::Parse("2.5:out/shot.png");
    EXPECT_DOUBLE_EQ(r.time, 2.5);
    EXPECT_EQ(r.file, "out/shot.png");
    EXPECT_EQ(ScreenshotRequest::Parse("0:C:/x.png").file, "C:/x.png") << "only the first colon separates";
    for (const char* bad : {"shot.png", ":a.png", "1.5:", "abc:a.png", "-1:a.png", "1x:a.png"})
        EXPECT_THROW(ScreenshotRequest::Parse(bad), std::invalid_argument) << bad;
}

}  // namespace
