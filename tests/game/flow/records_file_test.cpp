/*
 * Checks how level records are written to records.data and read back, with a fresh temporary
 * folder for each test. Some tests go through Save and Load on disk, others through FromText and
 * ToText alone. Unknown keys and objectives are skipped and unknown sections kept, while a broken
 * file makes Load move it to records.data.unreadable, log an error and return empty records. The
 * next Save then finds the name free.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "game/flow/records_file.h"

namespace {
namespace fs = std::filesystem;
using namespace Game::Managers;

ObjectiveSet Set(std::initializer_list<Objective> objectives) {
    ObjectiveSet s;
    for (Objective o : objectives)
        s.Add(o);
    return s;
}

class RecordsFileTest : public ::testing::Test {
  protected:
    fs::path dir;
    Engine::DataDirectory Data() const { return Engine::DataDirectory(dir); }
    fs::path File() const { return dir / "records.data"; }
    void SetUp() override {
        // The folder carries the name of the running test, so the tests of this fixture do not
        // share files.
        dir = fs::temp_directory_path() /
              ("qf_records_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an aborted run may have left, since TearDown would not have run then.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // The levels have gaps, and times such as 12.25 and 59.125 are exact in binary, so they can be
    // compared for equality after a trip through text. The wardrobe section is one that the
    // records only carry along.
    static Records Sample() {
        Records r;
        r.levels[1] = {Set({Objective::Finish, Objective::Unseen, Objective::Par}), 12.25f};
        r.levels[3] = {Set({Objective::Finish, Objective::Par}), 40.5f};
        r.levels[12] = {Set({Objective::Finish}), 59.125f};
        r.otherSections.push_back({"wardrobe", {"owned = hat, coat", "worn = hat"}});
        return r;
    }
};

TEST_F(RecordsFileTest, SavedRecordsLoadAgainBesideAnUntouchedProgressFile) {
    // No file exists yet, which counts as empty records and not as an error.
    EXPECT_EQ(RecordsFile::Load(Data()), Records{});
    std::ofstream(dir / "local.data") << "progress";
    ASSERT_TRUE(RecordsFile::Save(Sample(), Data()));
    EXPECT_EQ(RecordsFile::Load(Data()), Sample());
    EXPECT_EQ(*Engine::Files::ReadAllText(dir / "local.data"), "progress");
}

// A save renames a whole new file over the old one: a reader of the old file keeps its text,
// and no temporary file is left behind.
TEST_F(RecordsFileTest, ASaveReplacesTheWholeFileAtOnce) {
    ASSERT_TRUE(RecordsFile::Save(Records{}, Data()));
    const fs::path old = dir / "old-link";
    // The link is a second name for the old file. A save that wrote in place would change the text
    // read through it; after a rename it still reads as the empty text of the first save.
    fs::create_hard_link(File(), old);
    ASSERT_TRUE(RecordsFile::Save(Sample(), Data()));
    EXPECT_EQ(*Engine::Files::ReadAllText(old), "");
    EXPECT_EQ(*Engine::Files::ReadAllText(File()), RecordsFile::ToText(Sample()));
    // The link is the test's own file and has to go before the folder is listed.
    fs::remove(old);
    std::vector<fs::path> left;
    for (const auto& e : fs::directory_iterator(dir))
        left.push_back(e.path().filename());
    EXPECT_EQ(left, std::vector<fs::path>{"records.data"});
}

// Older and newer games share the file: what one does not know, it skips or keeps.
TEST_F(RecordsFileTest, ReadsOtherGamesFilesLeniently) {
    struct Case {
        const char* why;
        const char* text;
        Records expected;
    };
    Records finishOnly;
    finishOnly.levels[2] = {Set({Objective::Finish}), 30.0f};
    Records noTime;
    // A level without a bestTime line has no time at all, which is different from a time of 0.
    noTime.levels[4] = {Set({Objective::Finish, Objective::Unseen}), std::nullopt};
    Records kept;
    kept.levels[2] = {Set({Objective::Finish}), 30.0f};
    // Inside an unknown section even the comment line is kept, whereas comments elsewhere are
    // dropped on reading.
    kept.otherSections.push_back({"wardrobe", {"# what the agent owns", "owned = hat"}});
    const std::vector<Case> cases = {
        {"spaces, comments and CR LF", "# records\r\n\r\n[ level 2 ]\r\n  won=finish \r\nbestTime = 30\r\n",
         finishOnly},
        {"an objective and a key of a newer game", "[level 2]\nwon = finish gold\nbestTime = 30\ncoins = 3\n",
         finishOnly},
        {"no best time", "[level 4]\nwon = unseen finish\n", noTime},
        {"a section of a newer game kept as it is",
         "[level 2]\nwon = finish\nbestTime = 30\n[wardrobe]\n# what the agent owns\nowned = hat\n", kept},
        {"an empty file", "", Records{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const Records read = RecordsFile::FromText(c.text);
        EXPECT_EQ(read, c.expected);
        // Compares with what was read, not with the original text: the skipped "gold" and "coins"
        // are already gone by then.
        EXPECT_EQ(RecordsFile::FromText(RecordsFile::ToText(read)), read) << "written back unchanged";
    }
}

// A file that is not a records file is moved aside with its content, empty records are used,
// and the next save writes a fresh file.
TEST_F(RecordsFileTest, ACorruptFileIsKeptAsideAndEmptyRecordsUsed) {
    struct Case {
        const char* why;
        std::string text;
        // When true, a folder is made at the file's place and text is not used.
        bool folder = false;
    };
    // Each text breaks one rule of the format. In the size case the heading's 10 characters come
    // on top of kMaxFileBytes of '#', which would otherwise pass as a comment, so only the length
    // is wrong.
    const std::vector<Case> cases = {
        {"a line before any section", "won = finish\n[level 1]\n"},
        {"a level that is not a number", "[level one]\nwon = finish\n"},
        {"level 0", "[level 0]\nwon = finish\n"},
        {"a level twice", "[level 1]\nwon = finish\n[level 1]\nwon = par\n"},
        {"a time that is not a number", "[level 1]\nbestTime = soon\n"},
        {"a negative time", "[level 1]\nbestTime = -2\n"},
        {"a line without a value", "[level 1]\nwon finish\n"},
        {"a heading left open", "[level 1\nwon = finish\n"},
        {"bytes of something else", std::string("\x01\x02=\xff\n\x00zz", 9)},
        {"over the size limit", "[level 1]\n" + std::string(RecordsFile::kMaxFileBytes, '#')},
        {"a folder in its place", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A file moved aside by the previous case would otherwise satisfy the checks of this one.
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (c.folder)
            fs::create_directories(File());
        else
            std::ofstream(File(), std::ios::binary) << c.text;
        Engine::LogCapture log;
        EXPECT_EQ(RecordsFile::Load(Data()), Records{});
        EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "records.data.unreadable"));
        const fs::path aside = dir / "records.data.unreadable";
        ASSERT_TRUE(fs::exists(aside));
        // A folder has no text to compare; that it exists under the new name is enough.
        if (!c.folder) {
            EXPECT_EQ(*Engine::Files::ReadAllText(aside), c.text);
        }
        // The bad file must be moved and not copied: a folder still in its place would block the
        // rename of the next save.
        EXPECT_FALSE(fs::exists(File()));
        ASSERT_TRUE(RecordsFile::Save(Sample(), Data()));
        EXPECT_EQ(RecordsFile::Load(Data()), Sample());
    }
}

// An empty path stands for having no data folder: Load returns empty records and Save reports
// false.
TEST_F(RecordsFileTest, WithoutADataFolderNothingIsReadOrWritten) {
    EXPECT_EQ(RecordsFile::Load(Engine::DataDirectory("")), Records{});
    EXPECT_FALSE(RecordsFile::Save(Sample(), Engine::DataDirectory("")));
}

}  // namespace
