/*
 * Checks how the outcome of a game turns into objectives and how those are merged into a level's
 * record. Each outcome holds, in order, won, unseen, the seconds played and the par seconds. The
 * first test looks at Earned() alone. The second books several games into one Records object, so
 * each expectation depends on the bookings before it.
 */
#include <vector>

#include <gtest/gtest.h>

#include "game/flow/records.h"

namespace {
using namespace Game::Managers;

ObjectiveSet Set(std::initializer_list<Objective> objectives) {
    ObjectiveSet s;
    for (Objective o : objectives)
        s.Add(o);
    return s;
}

// Par is inclusive: 45.0 s against 45.0 earns it, 45.01 does not. A lost game earns nothing, even
// unseen at 10 of 45 seconds.
TEST(ObjectivesTest, AGameEarnsOnlyWhatItsOutcomeShows) {
    struct Case {
        const char* why;
        GameOutcome outcome;
        ObjectiveSet earned;
    };
    const std::vector<Case> cases = {
        {"lost unseen within par", {false, true, 10.0f, 45.0f}, {}},
        {"won unseen within par",
         {true, true, 10.0f, 45.0f},
         Set({Objective::Finish, Objective::Unseen, Objective::Par})},
        {"won seen within par", {true, false, 10.0f, 45.0f}, Set({Objective::Finish, Objective::Par})},
        {"won unseen over par", {true, true, 45.01f, 45.0f}, Set({Objective::Finish, Objective::Unseen})},
        {"won seen exactly at par", {true, false, 45.0f, 45.0f}, Set({Objective::Finish, Objective::Par})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(c.outcome.Earned(), c.earned);
    }
}

// Each game adds to the level's record and never takes from it; only a win sets a time.
TEST(ObjectivesTest, BookingKeepsTheBestOfEveryGame) {
    Records records;
    EXPECT_EQ(records.Book(2, {false, true, 5.0f, 30.0f}), ObjectiveSet{});
    EXPECT_TRUE(records.levels.empty()) << "a lost game leaves no record";

    EXPECT_EQ(records.Book(2, {true, false, 40.0f, 30.0f}), Set({Objective::Finish}));
    EXPECT_EQ(records.Level(2).bestTime, 40.0f);
    EXPECT_EQ(records.Book(2, {true, true, 20.0f, 30.0f}), Set({Objective::Unseen, Objective::Par}))
        << "only what is new";
    // Seen and over the 30 s par, this win earns only Finish, which is already held.
    EXPECT_EQ(records.Book(2, {true, false, 35.0f, 30.0f}), ObjectiveSet{});
    EXPECT_EQ(records.Level(2).won, Set({Objective::Finish, Objective::Unseen, Objective::Par}));
    EXPECT_EQ(records.Level(2).bestTime, 20.0f) << "a slower win keeps the faster time";
    EXPECT_EQ(records.Level(3), LevelRecord{});
}

}  // namespace
