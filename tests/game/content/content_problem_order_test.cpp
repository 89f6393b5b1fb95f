/*
 * Compares whole problem lists, in order, for a faulty level, a faulty catalog and a faulty set of
 * both. The first two tests give text to the readers alone; the third reads a catalog and two
 * levels into a set and then runs the checks that compare parts with each other, such as names
 * used twice or bots that belong to another level. Every list is flattened to lines of text and
 * compared as a whole, so a missing, extra, repeated or moved problem fails. A change in the order
 * in which sections are read or checked therefore has to be matched here.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/content/content_loader.h"

// Each problem is reported once, at its file and JSON pointer, in the order the file is read and
// the checks run: a report lists the faults of a file top to bottom, and an author fixing them
// one by one never sees them shuffle.
namespace {
using namespace Game::Content;

// Read from the shipped file at run time, so the edits in the tests depend on its exact text and
// on the positions of its entries.
std::string ShippedCatalog() {
    std::ifstream in(std::filesystem::path(QF_ASSETS_DIR) / "catalog.json");
    return {std::istreambuf_iterator<char>(in), {}};
}

// `text` with each (from, to) applied to the first `from`.
std::string Edited(std::string text, const std::vector<std::pair<std::string, std::string>>& edits) {
    // The edits run one after another, each searching from the start of the text as the earlier
    // ones left it. An edit can thus hit text that an earlier one inserted, so the order of the
    // pairs can matter.
    for (const auto& [from, to] : edits) {
        const auto at = text.find(from);
        // An EXPECT and a separate test for npos, because the ASSERT macros return without a value
        // and cannot be used in a function that returns a string.
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
    }
    return text;
}

// "file: pointer: reason" of each problem, in the order reported. The list of known kinds that
// follows an unknown one is left out: it grows with every kind the game registers.
std::vector<std::string> Lines(const ContentProblems& problems) {
    std::vector<std::string> lines;
    // A reason without the list of kinds is kept whole, since find then gives npos and substr runs
    // to the end. "unknown area type 'Swamp' (known: DarkArea, PrivateArea)" is cut to "unknown
    // area type 'Swamp'".
    for (const ContentProblem& p : problems.All())
        lines.push_back(p.file + ": " + p.location + ": " + p.reason.substr(0, p.reason.find(" (known: ")));
    return lines;
}

// One or more faults in nearly every section, so that a section read out of turn shows up as a
// moved line.
TEST(ContentProblemOrder, ALevelsFaultsComeInTheOrderOfItsSections) {
    // Each spawn point shows where its unknown keys come: "botz" is reported before the missing
    // bot, and "facing" before the faults inside the bot. In the floor it is the other way round,
    // with the bad size ahead of the unknown "centre". Inside the bot the holdable comes before
    // the commands.
    const std::string level = R"({ "name": "T", "maxLevelTime": -1,
        "floor": { "size": [0, 10], "centre": [0, 0, 0] },
        "walls": [ { "from": [0, 0], "to": [1, 0], "thickness": 0 } ],
        "areas": [ { "type": "Swamp" } ],
        "props": [ { "type": "Trampoline", "position": [0, 0, 0] } ],
        "finish": { "position": [0, 0, 4], "result": "Draw" },
        "player": { "position": [0, 0, -4], "speed": 2 },
        "spawnPoints": [ { "position": [0, 0, 0], "botz": {} },
            { "position": [0, 0, 0], "facing": 1, "bot": { "id": "g", "skin": "guard", "holdable": "Banana",
              "commands": [] } } ],
        "music": 1 })";
    ContentProblems problems;
    // No kinds are passed, so the game's standard ones apply. The level needs no valid command,
    // because its one bot has an empty list.
    ContentLoader::ReadLevel(level, "t.json", problems);
    const std::vector<std::string> expected = {
        "t.json: /maxLevelTime: the time limit must be positive",
        "t.json: /floor/size: the floor needs a positive size",
        "t.json: /floor/centre: unknown field 'centre'",
        "t.json: /walls/0: walls need a positive thickness and height",
        "t.json: /areas/0/type: unknown area type 'Swamp'",
        "t.json: /props/0/type: unknown prop type 'Trampoline'",
        "t.json: /finish/result: unknown game result 'Draw'",
        "t.json: /player/speed: unknown field 'speed'",
        "t.json: /spawnPoints/0/botz: unknown field 'botz'",
        "t.json: /spawnPoints/0: spawn point without a bot description ('bot')",
        "t.json: /spawnPoints/1/facing: unknown field 'facing'",
        "t.json: /spawnPoints/1/bot/holdable: unknown holdable object 'Banana'",
        "t.json: /spawnPoints/1/bot/commands: a bot needs at least one command",
        "t.json: /music: unknown field 'music'",
    };
    EXPECT_EQ(Lines(problems), expected);
}

TEST(ContentProblemOrder, TheCatalogsFaultsComeInTheOrderOfItsSections) {
    // The edits follow the order in which the reader takes the sections, with one exception:
    // "version" is inserted at the front, before the skins, yet is expected last. Unknown keys at
    // the top level are reported once the known sections are done, wherever they stand in the
    // text.
    const std::string catalog = Edited(
        ShippedCatalog(), {
                              {R"("skins": [)", R"("version": 1, "skins": [)"},
                              {R"("height": 1.0)", R"("height": 0)"},
                              {R"("type": "Head")", R"("type": "Hat")"},
                              {R"({ "type": "Phone",)", R"({ "type": "Pone",)"},
                              {R"("killDistance": 1.0)", R"("killDistance": 0)"},
                              {R"("visionRange": 8.0)", R"("visionRange": 0)"},
                              {R"("visionAngle": 90)", R"("visionAngle": 400)"},
                              {R"("detectionTime": 1.0)", R"("detectionTime": -1)"},
                              {R"("coneSteps": 45)", R"("coneSteps": 0)"},
                              {R"("type": "Patrol")", R"("type": "Patroll")"},
                              {R"("winMoney": 100)", R"("winMoney": 100, "bonus": 1)"},
                              {R"("kind": "image")", R"("kind": "picture")"},
                              {R"({ "name": "PauseWindow",)", R"({ "name": "PauseWindow", "modal": true,)"},
                              {R"("cycling": [)", R"("loop": 1, "cycling": [)"},
                          });
    ContentProblems problems;
    ContentLoader::ReadCatalog(catalog, "catalog.json", problems);
    // The indexes follow from the shipped catalog, because an edit changes the first match: the
    // first "Head" is attire 0 and the first image is element 0 of window 0. Reordering the
    // catalog can change these lines without any change to the reader.
    const std::vector<std::string> expected = {
        "catalog.json: /skins/0: skin proportions must be positive",
        "catalog.json: /attire/0/type: unknown attire type 'Hat' (expected Head, Body, Legs, Shoes, Eyes or Coat)",
        "catalog.json: /holdables/0/type: unknown holdable object 'Pone'",
        "catalog.json: /player/killDistance: the kill distance must be positive",
        "catalog.json: /bot/visionRange: the vision range must be positive",
        "catalog.json: /bot/visionAngle: the vision angle must be above 0 and at most 360 degrees",
        "catalog.json: /bot/detectionTime: the detection time cannot be negative",
        "catalog.json: /bot/coneSteps: the view cone needs 1 to 360 steps",
        "catalog.json: /bot/states/Patrol/type: unknown state type 'Patroll'",
        "catalog.json: /session/bonus: unknown field 'bonus'",
        "catalog.json: /ui/windows/0/elements/0/kind: unknown element kind 'picture'",
        "catalog.json: /ui/windows/4/modal: unknown field 'modal'",
        "catalog.json: /levels/loop: unknown field 'loop'",
        "catalog.json: /version: unknown field 'version'",
    };
    EXPECT_EQ(Lines(problems), expected);
}

// A level with one bot, the rest of its text given.
std::string LevelWith(const std::string& props, const std::string& spawnPoints,
                      const std::string& requiredBots) {
    // The arguments are raw JSON arrays put in unquoted, so an empty list is passed as "[]" and
    // not as an empty string.
    return R"({ "name": "T", "maxLevelTime": 30, "floor": { "size": [10, 10] },
        "finish": { "position": [0, 0, 4], "requiredBots": )" +
           requiredBots + R"( }, "player": { "position": [0, 0, -4] }, "props": )" + props +
           R"(, "spawnPoints": )" + spawnPoints + "}";
}

TEST(ContentProblemOrder, TheChecksReportTheCatalogThenEachLevelInTurn) {
    // Problems of reading are kept apart from those of CheckSet, so the test can show which stage
    // reports what.
    ContentProblems read;
    ContentSet set;
    // Entries put in front of a list push the shipped ones back, so the shipped "agent" and "cap"
    // at index 1 are the ones called duplicates. Some edits cause two problems: turning Phone into
    // Glass defines Glass twice and leaves the bot's Phone without a template, and renaming
    // PauseWindow defines WinWindow twice and leaves a reference to PauseWindow with no target.
    set.catalog = ContentLoader::ReadCatalog(
        Edited(ShippedCatalog(),
               {
                   {R"("skins": [)", R"("skins": [ { "name": "agent" },)"},
                   {R"("attire": [)", R"("attire": [ { "name": "cap" },)"},
                   {R"({ "type": "Phone",)", R"({ "type": "Glass",)"},
                   {R"("LookingAtPlayer": { "type": "LookingAtPlayer" })",
                    R"("Looking": { "type": "LookingAtPlayer" })"},
                   {R"("nakedSkin": "naked")", R"("nakedSkin": "nude")"},
                   {R"({ "name": "PauseWindow", "elements")",
                    R"({ "name": "WinWindow", "openTransition": "Slide", "elements")"},
               }),
        "catalog.json", read);
    // Both lists are emptied so that the checks on them have something to report. The levels are
    // added to the set by hand instead, and are still checked, in the order they are added.
    set.catalog.firstLevels.clear();
    set.catalog.cyclingLevels.clear();
    // The three required bots cover the three outcomes: "g" is in this level and gives no line,
    // "b" is in the next level, and "ghost" is in none.
    set.levels.push_back(ContentLoader::ReadLevel(
        LevelWith(
            R"([ { "type": "Attire", "position": [0, 0, 0], "attire": "crown" } ])",
            R"([ { "position": [0, 0, 0], "bot": { "id": "g", "skin": "ghost", "defaultState": "Dancing",
                         "holdable": "Phone", "commands": [ { "type": "TakeFood", "provider": "Pot" } ] } },
                       { "position": [0, 0, 0], "bot": { "id": "g", "skin": "guard" } } ])",
            R"(["g", "b", "ghost"])"),
        "a.json", read));
    // Added after the level that asks for "b", yet that level's report already says the bot
    // belongs to another one. The bots of the whole set must therefore be known before the first
    // level is judged.
    set.levels.push_back(
        ContentLoader::ReadLevel(LevelWith("[]",
                                           R"([ { "position": [0, 0, 0], "bot": { "id": "b", "skin": "guard",
                         "commands": [ { "type": "TakeFood", "provider": "Pot" } ] } } ])",
                                           "[]"),
                                 "b.json", read));
    // Reading finds just the missing command list. Names that lead nowhere, such as the skin
    // "ghost" or the provider "Pot", are not seen until the set is checked, since they need the
    // catalog or the rest of the level.
    EXPECT_EQ(Lines(read),
              std::vector<std::string>{"a.json: /spawnPoints/1/bot/commands: missing field 'commands'"});

    ContentProblems problems;
    ContentLoader::CheckSet(set, problems);
    // The catalog's lines come first: duplicates and window faults, then missing states and
    // references, then the level lists. Within a level the order is props, spawn points, finish.
    // The bot without commands turns up again here, because the reader reported the missing field
    // but kept the bot in the level. Its id is the second "g", so the duplicate is reported at
    // spawn point 1.
    const std::vector<std::string> expected = {
        "catalog.json: /skins/1/name: skin 'agent' is defined twice",
        "catalog.json: /attire/1/name: attire 'cap' is defined twice",
        "catalog.json: /holdables/1/type: holdable object 'Glass' is defined twice",
        "catalog.json: /ui/windows/4: window 'WinWindow' is defined twice",
        "catalog.json: /ui/windows/4: unknown transition 'Slide'",
        "catalog.json: /bot/states: the bot states need a \"LookingAtPlayer\" entry of type "
        "\"LookingAtPlayer\": the game switches bots to it",
        "catalog.json: /player/nakedSkin: unknown skin 'nude'",
        "catalog.json: /ui/windows/1/elements/3/texts/pauseWindowName: unknown window 'PauseWindow'",
        "catalog.json: /levels: no levels are listed",
        "catalog.json: /levels/cycling: the cycling level list is empty: the game cannot go on after the "
        "first levels",
        "a.json: /props/0/attire: unknown attire 'crown'",
        "a.json: /spawnPoints/0/bot/skin: unknown skin 'ghost'",
        "a.json: /spawnPoints/0/bot/defaultState: unknown state name 'Dancing'",
        "a.json: /spawnPoints/0/bot/commands/0/provider: no food provider named 'Pot' in this level",
        "a.json: /spawnPoints/0/bot/holdable: holdable object 'Phone' has no template in the catalog",
        "a.json: /spawnPoints/1/bot/id: bot id 'g' is used twice in this level",
        "a.json: /spawnPoints/1/bot/commands: a bot needs at least one command",
        "a.json: /finish/requiredBots/1: required bot 'b' belongs to another level",
        "a.json: /finish/requiredBots/2: required bot 'ghost' is not a bot of this level",
        "b.json: /spawnPoints/0/bot/commands/0/provider: no food provider named 'Pot' in this level",
    };
    EXPECT_EQ(Lines(problems), expected);
}

}  // namespace
