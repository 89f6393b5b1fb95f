#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "game/content/content_loader.h"

namespace {
namespace fs = std::filesystem;
using Game::Content::ContentError;
using Game::Content::ContentLoader;
using Game::Content::ContentProblems;

const fs::path kCatalog = fs::path(QF_ASSETS_DIR) / "catalog.json";

TEST(ContentLoader, TheShippedContentLoadsAndPassesEveryCheck) {
    const auto set = ContentLoader::Load(kCatalog);
    EXPECT_GE(set.catalog.firstLevels.size(), 2u);
    EXPECT_FALSE(set.cyclingLevels.empty());
    EXPECT_EQ(set.levels.size(), 2u) << "levels listed twice are loaded once";
    const ContentProblems problems = ContentLoader::Check(kCatalog);
    EXPECT_TRUE(problems.Empty()) << problems.Report();
}

// A level file with one spawn point, edited by each case.
std::string Level(const std::string& spawnPoints, const std::string& extra = "") {
    return R"({ "name": "T", "maxLevelTime": 30, "floor": { "size": [10, 10] },
               "finish": { "position": [0, 0, 4] }, "player": { "position": [0, 0, -4] }, )" +
           extra + R"( "spawnPoints": )" + spawnPoints + "}";
}

struct LevelCase {
    const char* what;
    std::string text;
    const char* expected;  // fragment of the report: location and reason
};

TEST(ContentLoader, LevelProblemsNameTheLocationAndTheReason) {
    const std::string good =
        R"([{ "position": [1, 0, 1], "bot": { "id": "g", "skin": "guard", "commands": [ { "type": "Hold", "duration": 1 } ] } }])";
    const LevelCase cases[] = {
        {"invalid JSON", "{ \"name\": ", "not valid JSON"},
        {"wrong type", Level(good, R"("walls": [ { "from": [0, 0], "to": "east" } ],)"),
         "/walls/0/to: expected an array of 2 numbers"},
        {"missing field",
         R"({ "name": "T", "floor": { "size": [1, 1] }, "finish": { "position": [0,0,0] }, "player": { "position": [0,0,0] } })",
         "level.json: /maxLevelTime: missing field 'maxLevelTime'"},
        {"string for a number",
         Level(good, R"("darkAreas": [ { "center": [0, 0, 0], "size": [1, "x", 1] } ],)"),
         "/darkAreas/0/size/1: expected a number, found a string"},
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
        {"move without target",
         Level(
             R"([{ "position": [0,0,0], "bot": { "id": "g", "skin": "guard", "commands": [ { "type": "Move" } ] } }])"),
         "a Move command needs a 'target'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ContentProblems problems;
        ContentLoader::ReadLevel(c.text, "level.json", problems);
        EXPECT_TRUE(problems.Mentions(c.expected)) << problems.Report();
    }
}

class ContentFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("qf_content_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir / "levels");
        fs::copy(fs::path(QF_ASSETS_DIR) / "catalog.json", dir / "catalog.json");
        fs::copy(fs::path(QF_ASSETS_DIR) / "levels", dir / "levels", fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir); }
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    std::string Read(const std::string& name) {
        std::ifstream in(dir / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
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
    Replace(
        "levels/level01.json", R"("spawnPoints": [])",
        R"("spawnPoints": [ { "position": [0,0,0], "bot": { "id": "a", "skin": "nobody", "defaultState": "Dancing",
                 "commands": [ { "type": "Hold", "duration": 1 } ] } } ])");
    Replace("levels/level02.json", R"("requiredBots": [])", R"("requiredBots": ["a", "ghost"])");
    Replace("catalog.json", R"("cycling": ["levels/level01.json", "levels/level02.json"])",
            R"("cycling": [])");
    const ContentProblems p = ContentLoader::Check(dir / "catalog.json");
    EXPECT_TRUE(p.Mentions("/spawnPoints/0/bot/skin: unknown skin 'nobody'")) << p.Report();
    EXPECT_TRUE(p.Mentions("/spawnPoints/0/bot/defaultState: unknown state name 'Dancing'")) << p.Report();
    EXPECT_TRUE(p.Mentions("level02.json: /finish/requiredBots/0: required bot 'a' belongs to another level"))
        << p.Report();
    EXPECT_TRUE(p.Mentions("/finish/requiredBots/1: required bot 'ghost' is not a bot of this level"))
        << p.Report();
    EXPECT_TRUE(p.Mentions("catalog.json: /levels/cycling: the cycling level list is empty")) << p.Report();
}

TEST_F(ContentFolder, LoadRefusesBrokenFilesWithEveryProblem) {
    Replace("catalog.json", R"("winMoney": 100)", R"("winMoney": "lots")");
    Replace("levels/level02.json", R"("maxLevelTime": 13)", R"("maxLevelTime": -1)");
    try {
        ContentLoader::Load(dir / "catalog.json");
        FAIL() << "loaded broken content";
    } catch (const ContentError& e) {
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
    EXPECT_TRUE(p.Mentions("/levels/first/1: level file")) << p.Report();
    EXPECT_TRUE(ContentLoader::Check(dir / "none.json").Mentions("does not exist"));
}

}  // namespace
