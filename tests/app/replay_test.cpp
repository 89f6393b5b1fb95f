#include <gtest/gtest.h>

#include "replay.h"

namespace {
using QuietFox::Replay;

TEST(Replay, RejectsBadLinesNamingThem) {
    const std::pair<const char*, const char*> cases[] = {
        {"1.0 tap", "r:1: tap needs an object name"},
        {"x tap A", "r:1: 'x' is not a time"},
        {"2 tap A\n1 tap B", "r:2: steps must come in time order"},
        {"1 stick 1", "r:1: stick needs two numbers"},
        {"1 key Hyper", "r:1: unknown key 'Hyper'"},
        {"1 dance", "r:1: unknown command 'dance'"},
        {"1 tap A B", "r:1: unexpected 'B'"},
    };
    for (auto [text, message] : cases) {
        try {
            Replay::Parse(text, "r");
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST(Replay, CommentsAndTheEndTime) {
    const Replay r = Replay::Parse("# a comment\n\n1 tap StartButton  # go\n2.5 stick 0.5 -1\n9 end\n", "r");
    EXPECT_DOUBLE_EQ(r.EndTime(), 9.0);
}

}  // namespace
