/*
 * Runs the content checks over a scratch copy of the shipped catalog and levels, to show that
 * content which could not be played through is reported at its file and JSON pointer. A test
 * changes the copied catalog, either by swapping a piece of its text or by pointing its list of
 * first levels at small fixture levels, then runs the checker on it and looks for an expected
 * fragment in the report. Both kinds of change start from the catalog text saved in SetUp, so a
 * case does not inherit the change of the case before it. The last test takes the opposite side: a
 * level near the limits has to pass.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/content/content_loader.h"

namespace {
namespace fs = std::filesystem;
using namespace Game::Content;

// A copy of the shipped content whose catalog can be edited, with the small levels of
// tests/data/content_checks beside the shipped ones.
class ContentChecks : public ::testing::Test {
  protected:
    // The folder carries the name of the running test, so tests of this fixture do not share files
    // even when they run in parallel processes. It is cleared first because fs::copy without an
    // overwrite option fails on files that an interrupted run left behind.
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("qf_checks_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(fs::path(QF_ASSETS_DIR) / "catalog.json", dir / "catalog.json");
        fs::copy(fs::path(QF_ASSETS_DIR) / "levels", dir / "levels", fs::copy_options::recursive);
        // The fixture levels go inside the copied levels folder because FirstLevels lists them by
        // paths relative to the catalog, "levels/checks/...".
        fs::copy(fs::path(QF_TEST_DATA_DIR) / "content_checks", dir / "levels" / "checks",
                 fs::copy_options::recursive);
        // Has to follow the copy of the catalog: Edit and FirstLevels build their text from this
        // string, not from the file on disk.
        shipped = Read();
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Read() const {
        std::ifstream in(dir / "catalog.json");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Write(const std::string& text) const { std::ofstream(dir / "catalog.json") << text; }
    // The shipped catalog with `from` replaced by `to`.
    void Edit(const std::string& from, const std::string& to) const {
        // Works on a fresh copy of the shipped text and changes the first match only. The
        // assertion stops a case whose text has left the catalog from testing an unedited file,
        // but it returns from this helper alone: the calling test goes on to its next statement.
        std::string s = shipped;
        const auto at = s.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        s.replace(at, from.size(), to);
        Write(s);
    }
    // The shipped catalog whose first levels are the fixture levels named.
    void FirstLevels(const std::vector<std::string>& names) const {
        // Builds the inside of a JSON array, with a comma before each entry but the first:
        // {"a.json", "b.json"} gives "levels/checks/a.json", "levels/checks/b.json".
        std::string list;
        for (const std::string& n : names)
            list += (list.empty() ? "\"levels/checks/" : ", \"levels/checks/") + n + "\"";
        std::string s = shipped;
        const auto at = s.find("\"first\": [");
        ASSERT_NE(at, std::string::npos);
        // The replaced stretch runs from the key to the first closing bracket, both included,
        // hence the + 1. That is the end of the list as long as its entries are plain strings
        // without a bracket. The cycling list is left as shipped.
        s.replace(at, s.find(']', at) + 1 - at, "\"first\": [" + list + "]");
        Write(s);
    }
    ContentProblems Check() const { return ContentLoader::Check(dir / "catalog.json"); }
    // The path in the form a report gives it, so that a test can tie a problem to one file and not
    // just to a pointer that other levels have too.
    std::string Level(const std::string& name) const { return (dir / "levels" / "checks" / name).string(); }

    fs::path dir;
    std::string shipped;
};

struct CatalogCase {
    const char* what;
    const char* from;  // text of the shipped catalog, replaced by `to`
    const char* to;
    const char* expected;  // "<file>: <pointer>: <reason>" fragment
};

TEST_F(ContentChecks, NamesTheCodeUsesMustBeDefinedWithTheirClass) {
    const CatalogCase cases[] = {
        {"the chase state of another class (a caught player would never lose)",
         R"("ChasePlayer": { "type": "ChasePlayer", "moveSpeed": 3.5, "catchDistance": 1.0 })",
         R"("ChasePlayer": { "type": "Idle" })",
         "catalog.json: /bot/states/ChasePlayer/type: the state \"ChasePlayer\" must be of type "
         "\"ChasePlayer\", "
         "not \"Idle\""},
        {"a state the code switches to missing", R"("FollowBait": {)", R"("FollowBaitt": {)",
         "catalog.json: /bot/states: the bot states need a \"FollowBait\" entry of type \"FollowBait\""},
        {"the patrol state missing", R"("Patrol": {)", R"("Patrolling": {)",
         "catalog.json: /bot/states: the bot states need a \"Patrol\" entry"},
        {"the window the code opens missing", R"({ "name": "PlayTimeWindow",)", R"({ "name": "PlayWindow",)",
         "catalog.json: /ui/windows: unknown window 'PlayTimeWindow': the game opens it by name"},
        {"the window the code opens without its view", R"("view": "JoystickView")", R"("view": "MoneyView")",
         "/ui/windows/1: the window \"PlayTimeWindow\" needs a JoystickView"},
        {"the play-time screen is another window", R"("playtimeScreen": "PlayTimeWindow")",
         R"("playtimeScreen": "HomeWindow")",
         "catalog.json: /ui/playtimeScreen: the play-time screen must be \"PlayTimeWindow\", not "
         "\"HomeWindow\""},
    };
    // Each pass overwrites the catalog with shipped text plus one edit, so the order of the cases
    // does not matter. The report is printed on failure, since a changed wording is the likeliest
    // cause of a miss.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Edit(c.from, c.to);
        const ContentProblems p = Check();
        EXPECT_TRUE(p.Mentions(c.expected)) << p.Report();
    }
    // The unedited catalog must give an empty report. Without this, a problem already in the
    // shipped content could satisfy a case above without its edit having done anything.
    Write(shipped);
    EXPECT_TRUE(Check().Empty()) << Check().Report();
}

// Levels and file are separate because a case can need a second level that is itself in order:
// with the key for door 47 in key_only.json, the problem still belongs to door_key_elsewhere.json.
struct LevelCase {
    const char* what;
    std::vector<std::string> levels;  // fixture levels listed first
    std::string file;                 // the fixture level the problem is in
    const char* expected;             // "<pointer>: <reason>" fragment
};

TEST_F(ContentChecks, LevelsThatCannotBeWonAreRefusedWithTheirLocation) {
    const LevelCase cases[] = {
        {"a second door of a number with one key",
         {"door_without_key.json"},
         "door_without_key.json",
         "/props/2/number: door 41 never opens: no key of its number is left for it in this level"},
        {"a door whose key is in another level",
         {"door_key_elsewhere.json", "key_only.json"},
         "door_key_elsewhere.json",
         "/props/0/number: door 47 never opens"},
        {"a finish of no height",
         {"finish_no_size.json"},
         "finish_no_size.json",
         "/finish/size: the finish has no size"},
        {"a finish off the floor",
         {"finish_off_floor.json"},
         "finish_off_floor.json",
         "/finish/position: the finish at (7, 3) lies off the floor"},
        {"a waypoint inside a wall",
         {"waypoint_in_wall.json"},
         "waypoint_in_wall.json",
         "/spawnPoints/0/bot/commands/1/target: the waypoint (1, 0.1) lies inside the wall /walls/4"},
        {"a waypoint in the block past a wall's end",
         {"waypoint_past_wall_end.json"},
         "waypoint_past_wall_end.json",
         "/spawnPoints/0/bot/commands/1/target: the waypoint (3.1, 0) lies inside the wall /walls/4"},
        {"a waypoint off the floor",
         {"waypoint_off_floor.json"},
         "waypoint_off_floor.json",
         "/spawnPoints/0/bot/commands/1/target: the waypoint (0, 6) lies off the floor"},
        {"a prop to spend that is no chandelier of the level",
         {"spent_not_chandelier.json"},
         "spent_not_chandelier.json",
         "/finish/lostWhenSpent/0: 'Nothing' is no one-shot prop of this level"},
        {"props to spend with no bot waited for",
         {"spent_no_required.json"},
         "spent_no_required.json",
         "/finish/lostWhenSpent: the finish waits for no bot"},
        {"a time limit shorter than a frame",
         {"short_time.json"},
         "short_time.json",
         "/maxLevelTime: a time limit of 0.010000 s is over before the first frame"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FirstLevels(c.levels);
        const ContentProblems p = Check();
        EXPECT_TRUE(p.Mentions(Level(c.file) + ": " + c.expected)) << p.Report();
        // Exactly one problem is allowed, so a fixture level must be faultless apart from the
        // fault it shows. Adding a new check that also trips on one of these files fails here.
        EXPECT_EQ(p.Count(), 1u) << p.Report();
    }
}

// Keys are used up one per door. The fixture has two doors of number 41 and one key, so the door
// at /props/1 takes the key and only the one at /props/2 is reported.
TEST_F(ContentChecks, DoorsAreMatchedToKeysOfTheirOwnLevelOneEach) {
    FirstLevels({"door_without_key.json"});
    const ContentProblems p = Check();
    EXPECT_FALSE(p.Mentions("/props/1/number")) << "the first door has its key\n" << p.Report();
    EXPECT_FALSE(p.Mentions("one lies in")) << "the level's own key is no key elsewhere\n" << p.Report();
    FirstLevels({"door_key_elsewhere.json", "key_only.json"});
    // When the missing key does lie in another level, the report must name that level's file,
    // which tells the author the key was put in the wrong place.
    EXPECT_TRUE(Check().Mentions("(one lies in " + Level("key_only.json") + ", and keys do not pass"))
        << Check().Report();
}

// Guards against checks that are too strict: tightening a margin for walls, floor edge or finish
// can leave the refusal tests passing and still break this one.
TEST_F(ContentChecks, ALevelCloseToEveryLimitPasses) {
    // Waypoints just clear of walls and inside the floor's edge, a finish partly off the floor,
    // a door with its key.
    FirstLevels({"playable.json"});
    const ContentProblems p = Check();
    EXPECT_TRUE(p.Empty()) << p.Report();
}

}  // namespace
