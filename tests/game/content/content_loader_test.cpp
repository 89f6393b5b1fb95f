/*
 * Tests reading, checking and loading of content, from the text of a single level up to a whole
 * catalog with its level files. The first tests take the shipped content as it is and feed
 * hand-written level texts straight to the level reader; the others edit a scratch copy of the
 * shipped files and run the loader on that. Faults are expected to be gathered in a problem list
 * with file, JSON pointer and reason, so one run can show several of them, while the strict
 * loading call turns such a list into an exception. A command registered for the tests alone lets
 * bots be written without depending on the game's own commands.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "game/authoring/json_view.h"
#include "game/bots/bot_command.h"
#include "game/content/content_loader.h"

namespace {
namespace fs = std::filesystem;
using namespace Game::Content;

// A patrol command known only to these tests, so bots can be authored in test levels.
class TestHoldCommand : public Game::World::Levels::BotCommands::BotCommand {
  public:
    // Returning null is enough because the tests here read and check descriptions and do not run a
    // patrol.
    std::unique_ptr<Game::World::Levels::BotCommandProcesors::IBotCommandProcessor> GetProcessorInstance()
        const override {
        return nullptr;
    }
    std::unique_ptr<BotCommand> Clone() const override { return std::make_unique<TestHoldCommand>(*this); }
};

// The game's kinds with the test command "TestHold" (one required key, "duration").
const ContentKinds& TestKinds() {
    // Built once, on first use, and kept for the rest of the program, so the returned reference
    // stays valid in whichever test asks for it. It starts from the standard kinds, so the game's
    // own commands, props and areas are known as well.
    static const ContentKinds kinds = [] {
        ContentKinds k = ContentKinds::Standard();
        // Registration has two stages: the outer function runs while the JSON is read, and the
        // builder it returns makes the command later.
        k.commands.Register("TestHold", [](const JsonView& v, NameReferences&) -> CommandBuilder {
            // The value is dropped on purpose. Reading it is what makes a command without
            // "duration" a reported problem, which one of the level cases relies on.
            v.Number("duration");
            return [] { return std::make_unique<TestHoldCommand>(); };
        });
        return k;
    }();
    return kinds;
}

// The shipped catalog itself, used for reading only. Tests that edit content work on the copy made
// by ContentFolder.
const fs::path kCatalog = fs::path(QF_ASSETS_DIR) / "catalog.json";

TEST(ContentLoader, TheShippedContentLoadsAndPassesEveryCheck) {
    // Load throws when the content has problems, so getting past this line already shows that the
    // shipped files were accepted.
    const auto set = ContentLoader::Load(kCatalog);
    EXPECT_GE(set.catalog.firstLevels.size(), 2u);
    EXPECT_FALSE(set.cyclingLevels.empty());
    // Every cycling level is also a first level: each file is loaded once.
    EXPECT_EQ(set.levels.size(), set.catalog.firstLevels.size()) << "levels listed twice are loaded once";
    // Check reports problems where Load throws, so running it too gives a readable list when the
    // shipped content breaks a rule.
    const ContentProblems problems = ContentLoader::Check(kCatalog);
    EXPECT_TRUE(problems.Empty()) << problems.Report();
}

// A level file with one spawn point, edited by each case.
std::string Level(const std::string& spawnPoints, const std::string& extra = "") {
    // A complete level text in which the spawn points are given as a JSON array. `extra` goes in
    // front of "spawnPoints", so if it is not empty it must hold whole members and end with a
    // comma, as in "walls": [ ... ],. The walls, areas and props of the cases come in this way.
    return R"({ "name": "T", "maxLevelTime": 30, "floor": { "size": [10, 10] },
               "finish": { "position": [0, 0, 4] }, "player": { "position": [0, 0, -4] }, )" +
           extra + R"( "spawnPoints": )" + spawnPoints + "}";
}

// `text` with its first `from` replaced by `to`.
std::string With(std::string text, const std::string& from, const std::string& to) {
    // `from` must occur in the text: otherwise find gives npos and std::string::replace throws
    // std::out_of_range, which ends the test at that point.
    text.replace(text.find(from), from.size(), to);
    return text;
}

// The text is a std::string, not a pointer, because most cases assemble it with Level or With.
struct LevelCase {
    const char* what;
    std::string text;
    const char* expected;  // fragment of the report: location and reason
};

TEST(ContentLoader, LevelProblemsNameTheLocationAndTheReason) {
    // A spawn point with nothing wrong in it, used by the cases whose fault lies elsewhere in the
    // level. Cases about the bot itself write out their own array.
    const std::string good =
        R"([{ "position": [1, 0, 1], "bot": { "id": "g", "skin": "guard", "commands": [ { "type": "TestHold", "duration": 1 } ] } }])";
    // The oversized numbers fail at different stages. 1e39 fits a double but is above the largest
    // float, about 3.4e38, so it is read and then refused as too large; 1e400 does not even fit a
    // double, so the text counts as invalid JSON. The par time cases sit just outside the allowed
    // range for a limit of 30: 31 is over it and 0 is not positive. The hint has seven words where
    // six are allowed.
    const LevelCase cases[] = {
        {"invalid JSON", "{ \"name\": ", "not valid JSON"},
        {"wrong type", Level(good, R"("walls": [ { "from": [0, 0], "to": "east" } ],)"),
         "/walls/0/to: expected an array of 2 numbers"},
        {"missing field",
         R"({ "name": "T", "floor": { "size": [1, 1] }, "finish": { "position": [0,0,0] }, "player": { "position": [0,0,0] } })",
         "level.json: /maxLevelTime: missing field 'maxLevelTime'"},
        {"string for a number",
         Level(good, R"("areas": [ { "type": "DarkArea", "center": [0, 0, 0], "size": [1, "x", 1] } ],)"),
         "/areas/0/size/1: expected a number, found a string"},
        {"unknown command",
         Level(
             R"([{ "position": [0,0,0], "bot": { "id": "g", "skin": "guard", "commands": [ { "type": "Dance" } ] } }])"),
         "/spawnPoints/0/bot/commands/0/type: unknown command type 'Dance'"},
        {"spawn point without a bot", Level(R"([{ "position": [0,0,0] }])"),
         "/spawnPoints/0: spawn point without a bot description"},
        {"empty command list",
         Level(R"([{ "position": [0,0,0], "bot": { "id": "g", "skin": "guard", "commands": [] } }])"),
         "/spawnPoints/0/bot/commands: a bot needs at least one command"},
        {"misspelt field", Level(good, R"("finsh": {},)"), "/finsh: unknown field 'finsh'"},
        {"command without its key",
         Level(
             R"([{ "position": [0,0,0], "bot": { "id": "g", "skin": "guard", "commands": [ { "type": "TestHold" } ] } }])"),
         "/spawnPoints/0/bot/commands/0/duration: missing field 'duration'"},
        {"unknown key of a known command",
         Level(
             R"([{ "position": [0,0,0], "bot": { "id": "g", "skin": "guard", "commands": [ { "type": "TestHold", "duration": 1, "durtion": 2 } ] } }])"),
         "/spawnPoints/0/bot/commands/0/durtion: unknown field 'durtion'"},
        {"unknown prop", Level(good, R"("props": [ { "type": "Trampoline", "position": [0, 0, 0] } ],)"),
         "/props/0/type: unknown prop type 'Trampoline' (known: "},
        {"unknown area",
         Level(good, R"("areas": [ { "type": "Swamp", "center": [0, 0, 0], "size": [1, 1, 1] } ],)"),
         "/areas/0/type: unknown area type 'Swamp' (known: DarkArea, PrivateArea)"},
        {"unknown holdable",
         Level(
             R"([{ "position": [0,0,0], "bot": { "id": "g", "skin": "guard", "holdable": "Banana", "commands": [ { "type": "TestHold", "duration": 1 } ] } }])"),
         "/spawnPoints/0/bot/holdable: unknown holdable object 'Banana' (known: FoodPlate, Glass, Phone)"},
        {"floor too large for the path finder", With(Level(good), "[10, 10]", "[5000, 5000]"),
         "/floor/size: a floor of 5000"},
        {"float overflow", With(Level(good), "\"maxLevelTime\": 30", "\"maxLevelTime\": 1e39"),
         "/maxLevelTime: 1e+39 is too large for a single-precision number"},
        {"hint too long",
         With(Level(good), "\"maxLevelTime\": 30",
              "\"maxLevelTime\": 30, \"hint\": \"one two three four five six seven\""),
         "/hint: a hint names its rule in 6 words or fewer"},
        {"par time over the limit",
         With(Level(good), "\"maxLevelTime\": 30", "\"maxLevelTime\": 30, \"parTime\": 31"),
         "/parTime: the par time must be positive and within the time limit"},
        {"par time not positive",
         With(Level(good), "\"maxLevelTime\": 30", "\"maxLevelTime\": 30, \"parTime\": 0"),
         "/parTime: the par time must be positive and within the time limit"},
        {"number no type holds", With(Level(good), "\"maxLevelTime\": 30", "\"maxLevelTime\": 1e400"),
         "level.json: /maxLevelTime: not valid JSON (line 1)"},
        {"overflow inside an array", Level(good, R"("walls": [ { "from": [0, 0], "to": [3, 1e300] } ],)"),
         "/walls/0/to/1: 1e+300 is too large for a single-precision number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ContentProblems problems;
        // The text is passed in directly, so no file is opened; "level.json" is only the name that
        // the problems carry. The test kinds are needed here, or "TestHold" itself would be an
        // unknown command.
        ContentLoader::ReadLevel(c.text, "level.json", problems, TestKinds());
        // Only the expected fragment is looked for, so a case may cause further problems without
        // failing. The exact lists are the subject of the problem order tests.
        EXPECT_TRUE(problems.Mentions(c.expected)) << problems.Report();
    }
}

// A scratch copy of the shipped content in which a test can change the catalog and the level files
// alike. File names are relative to the folder, such as "levels/level02.json".
class ContentFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("qf_content_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Starts from an empty folder, since files left by an interrupted run would make the
        // copies below fail. The name of the test in the path keeps the tests apart.
        fs::remove_all(dir);
        fs::create_directories(dir / "levels");
        fs::copy(fs::path(QF_ASSETS_DIR) / "catalog.json", dir / "catalog.json");
        fs::copy(fs::path(QF_ASSETS_DIR) / "levels", dir / "levels", fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir); }
    // The stream is a temporary, so the file is truncated, written and closed by the end of the
    // statement, and a check on the next line sees the full text.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    std::string Read(const std::string& name) {
        std::ifstream in(dir / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Edits the file as it now stands on disk, so calls on one file add up: the first test below
    // changes level02.json twice. A loop that wants one edit per case has to write the shipped
    // text back first. The assertion leaves only this helper, not the test that called it.
    void Replace(const std::string& name, const std::string& from, const std::string& to) {
        std::string s = Read(name);
        const auto at = s.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        s.replace(at, from.size(), to);
        Write(name, s);
    }
    fs::path dir;
};

TEST_F(ContentFolder, AuthoringFaultsAreReported) {
    // Loading problems (the misspelt key) do not hide the authoring checks.
    Replace("levels/level02.json", R"("maxLevelTime": 13)", R"("maxLevelTime": 13, "maxLevelTme": 13)");
    // Puts a bot "a" into level10 with an unknown skin and an unknown default state. The same bot
    // serves the next edit, where another level asks for it.
    Replace(
        "levels/level10.json", R"("spawnPoints": [])",
        R"("spawnPoints": [ { "position": [0,0,0], "bot": { "id": "a", "skin": "nobody", "defaultState": "Dancing",
                 "commands": [ { "type": "TestHold", "duration": 1 } ] } } ])");
    // Two ways for a required bot to be wrong: "a" exists but in level10, and "ghost" exists
    // nowhere. The reports differ, so an author can tell a misplaced bot from a misspelt one.
    Replace("levels/level02.json", R"("requiredBots": [])", R"("requiredBots": ["a", "ghost"])");
    const std::string catalog = Read("catalog.json");
    const auto cycling = catalog.find("\"cycling\": [");
    ASSERT_NE(cycling, std::string::npos);
    // Empties the cycling list by joining three pieces: the text before the key, an empty list,
    // and the text after the list's closing bracket.
    Write("catalog.json",
          catalog.substr(0, cycling) + "\"cycling\": []" + catalog.substr(catalog.find(']', cycling) + 1));
    // The test kinds are passed because the bot added to level10 uses "TestHold".
    const ContentProblems p = ContentLoader::Check(dir / "catalog.json", TestKinds());
    EXPECT_TRUE(p.Mentions("level02.json: /maxLevelTme: unknown field 'maxLevelTme'")) << p.Report();
    EXPECT_TRUE(p.Mentions("/spawnPoints/0/bot/skin: unknown skin 'nobody'")) << p.Report();
    EXPECT_TRUE(p.Mentions("/spawnPoints/0/bot/defaultState: unknown state name 'Dancing'")) << p.Report();
    EXPECT_TRUE(p.Mentions("level02.json: /finish/requiredBots/0: required bot 'a' belongs to another level"))
        << p.Report();
    EXPECT_TRUE(p.Mentions("/finish/requiredBots/1: required bot 'ghost' is not a bot of this level"))
        << p.Report();
    EXPECT_TRUE(p.Mentions("catalog.json: /levels/cycling: the cycling level list is empty")) << p.Report();
}

// Breaks the catalog and a level at once. Both faults must be in the one exception, so a bad
// catalog field must not keep the level files from being read.
TEST_F(ContentFolder, LoadRefusesBrokenFilesWithEveryProblem) {
    Replace("catalog.json", R"("winMoney": 100)", R"("winMoney": "lots")");
    Replace("levels/level02.json", R"("maxLevelTime": 13)", R"("maxLevelTime": -1)");
    try {
        ContentLoader::Load(dir / "catalog.json");
        // Reached only if Load returned normally, so accepting the broken files fails the test and
        // does not slip past the catch block.
        FAIL() << "loaded broken content";
    } catch (const ContentError& e) {
        // The text of the exception is the whole report, with each problem's file and pointer,
        // which is why both faults can be searched for in it.
        const std::string report = e.what();
        EXPECT_NE(report.find("catalog.json: /session/winMoney: expected a whole number, found a string"),
                  std::string::npos)
            << report;
        EXPECT_NE(report.find("level02.json: /maxLevelTime: the time limit must be positive"),
                  std::string::npos)
            << report;
    }
}

TEST_F(ContentFolder, MissingFilesAreNamed) {
    fs::remove(dir / "levels" / "level02.json");
    const ContentProblems p = ContentLoader::Check(dir / "catalog.json");
    // A missing level is reported where the catalog lists it, since there is no file to point
    // into. Index 1 is the second entry of the first levels.
    EXPECT_TRUE(p.Mentions("/levels/first/1: level file")) << p.Report();
    // A missing catalog is a reported problem as well: Check returns it and does not throw.
    EXPECT_TRUE(ContentLoader::Check(dir / "none.json").Mentions("does not exist"));
}

}  // namespace

namespace {

// `from` has to be exact text of the shipped catalog, spacing included, and its first occurrence
// is the one replaced. Reformatting the catalog therefore breaks these cases at the assertion in
// Replace.
struct CatalogCase {
    const char* what;
    const char* from;  // text of the shipped catalog, replaced by `to`
    const char* to;
    const char* expected;
};

// Each name the catalog refers to is misspelt in turn, and the report must point at the reference.
// Some fragments begin in the middle of the pointer, so moving a window or element around the
// catalog does not break them.
TEST_F(ContentFolder, CatalogNamesThatReferToNothingAreReportedWithTheirLocation) {
    // The last two cases differ in kind: 10000000000 is a whole number above the 32-bit maximum of
    // 2147483647, so it does not fit, while 1e38 is written as a floating-point number and is
    // refused for its type before its size matters.
    const CatalogCase cases[] = {
        {"unknown state type", R"("Patrol": { "type": "Patrol")", R"("Patrol": { "type": "Patroll")",
         "catalog.json: /bot/states/Patrol/type: unknown state type 'Patroll' (known: "},
        {"unknown view", R"("view": "MoneyView")", R"("view": "MoneyViw")",
         "/elements/2/view: unknown view 'MoneyViw' (known: "},
        {"unknown transition step", R"({ "type": "State", "time": 0.3 })",
         R"({ "type": "Stat", "time": 0.3 })",
         "catalog.json: /ui/transitions/0/steps/2/type: unknown transition step 'Stat' (known: "},
        {"unknown holdable kind", R"({ "type": "Phone",)", R"({ "type": "Pone",)",
         "catalog.json: /holdables/0/type: unknown holdable object 'Pone'"},
        {"start control naming a missing home window", R"("homeWindowName": "HomeWindow")",
         R"("homeWindowName": "HomeWindw")", "/texts/homeWindowName: unknown window 'HomeWindw'"},
        {"start control naming a missing play-time window", R"("playTimeWindowName": "PlayTimeWindow")",
         R"("playTimeWindowName": "PlayWindow")", "/texts/playTimeWindowName: unknown window 'PlayWindow'"},
        {"unknown view setting", R"("numbers": { "changeDuration": 1.0 })",
         R"("numbers": { "changeDurtion": 1.0 })", "/numbers/changeDurtion: unknown field 'changeDurtion'"},
        {"transition holding no stage", R"("holds": "open")", R"("holds": "opening")",
         "/ui/transitions/0/holds: expected \"open\", \"close\" or \"none\""},
        {"int field too large", R"("winMoney": 100)", R"("winMoney": 10000000000)",
         "catalog.json: /session/winMoney: 10000000000 does not fit a 32-bit whole number"},
        {"int field given a huge float", R"("winMoney": 100)", R"("winMoney": 1e38)",
         "catalog.json: /session/winMoney: expected a whole number, found a number"},
    };
    const std::string shipped = Read("catalog.json");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the shipped text back before each edit, because Replace works on the file on disk
        // and would otherwise pile the faults up.
        Write("catalog.json", shipped);
        Replace("catalog.json", c.from, c.to);
        const ContentProblems p = ContentLoader::Check(dir / "catalog.json");
        EXPECT_TRUE(p.Mentions(c.expected)) << p.Report();
    }
}

TEST_F(ContentFolder, ABadOutfitOrAttireGarmentIsRefusedWithItsPlace) {
    // The guard's outfit starts with its cap: /skins/1/outfit/0.
    const char* cap = R"({ "part": "cap", "color": "#2b4229" })";
    // Two cases need care with the indexes and brackets. "Worn twice" puts two caps in place of
    // one, so the second stands at index 1 and is the one reported. "Not a list" makes the outfit
    // an object and moves the old array under a key "x", so that the brackets still match and the
    // text stays valid JSON.
    const CatalogCase cases[] = {
        {"unknown part", cap, R"({ "part": "helmet", "color": "#2b4229" })",
         "catalog.json: /skins/1/outfit/0/part: unknown outfit part 'helmet' (expected one of: cap, "},
        {"no colour", cap, R"({ "part": "cap" })",
         "catalog.json: /skins/1/outfit/0/color: missing field 'color'"},
        {"bad colour", cap, R"({ "part": "cap", "color": "green" })",
         "catalog.json: /skins/1/outfit/0/color: "},
        {"no part", cap, R"({ "color": "#2b4229" })",
         "catalog.json: /skins/1/outfit/0/part: missing field 'part'"},
        {"misspelt key", cap, R"({ "part": "cap", "color": "#2b4229", "kep": true })",
         "catalog.json: /skins/1/outfit/0/kep: unknown field 'kep'"},
        {"not an object", cap, R"("cap")", "catalog.json: /skins/1/outfit/0: expected an outfit part"},
        {"worn twice", cap, R"({ "part": "cap", "color": "#2b4229" }, { "part": "cap", "color": "#000000" })",
         "catalog.json: /skins/1/outfit/1/part: outfit part 'cap' is worn twice"},
        {"not a list", R"("outfit": [ { "part": "cap")", R"("outfit": { "cap": 1 }, "x": [ { "part": "cap")",
         "catalog.json: /skins/1/outfit: "},
    };
    const std::string shipped = Read("catalog.json");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Write("catalog.json", shipped);
        Replace("catalog.json", c.from, c.to);
        const ContentProblems p = ContentLoader::Check(dir / "catalog.json");
        EXPECT_TRUE(p.Mentions(c.expected)) << p.Report();
    }
    const char* hat = R"({ "name": "tophat", "color": "#222222", "type": "Head" })";
    // A garment can be wrong in two ways: "crown" is no known garment, while "belt" is known but
    // does not go with the type "Head". The pointer's index 1 is the place of the top hat in the
    // attire list.
    const CatalogCase attire[] = {
        {"unknown garment", hat,
         R"({ "name": "tophat", "color": "#222222", "type": "Head", "garment": "crown" })",
         "catalog.json: /attire/1/garment: unknown garment 'crown' (expected one of: cap, "},
        {"garment of another slot", hat,
         R"({ "name": "tophat", "color": "#222222", "type": "Head", "garment": "belt" })",
         "catalog.json: /attire/1/garment: garment 'belt' is not worn where Head attire goes"},
    };
    for (const auto& c : attire) {
        SCOPED_TRACE(c.what);
        Write("catalog.json", shipped);
        Replace("catalog.json", c.from, c.to);
        const ContentProblems p = ContentLoader::Check(dir / "catalog.json");
        EXPECT_TRUE(p.Mentions(c.expected)) << p.Report();
    }
    // With the shipped text restored the report must be empty, which shows that the faults above
    // came from the edits.
    Write("catalog.json", shipped);
    EXPECT_TRUE(ContentLoader::Check(dir / "catalog.json").Empty()) << "the shipped outfits pass";
}

}  // namespace
