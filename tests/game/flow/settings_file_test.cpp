/*
 * Checks how the settings file is saved, replaced, parsed and recovered when it cannot be read.
 * Tests go through Save and Load on a fresh folder, or hand text straight to FromText, and compare
 * the files left on disk as well as the returned values. Unknown keys are tolerated, while
 * malformed content makes Load give the defaults and rename the file.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "game/flow/settings_file.h"

namespace {
namespace fs = std::filesystem;
using Game::Managers::Settings;
using Game::Managers::SettingsFile;

class SettingsFileTest : public ::testing::Test {
  protected:
    fs::path dir;
    Engine::DataDirectory Data() const { return Engine::DataDirectory(dir); }
    fs::path File() const { return dir / "settings.data"; }
    void SetUp() override {
        // Named after the running test, so tests run in parallel processes do not clear each
        // other's files.
        dir = fs::temp_directory_path() /
              ("qf_settings_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(SettingsFileTest, SavedSettingsLoadAgainAndNoFileGivesTheDefaults) {
    EXPECT_EQ(SettingsFile::Load(Data()), Settings{});
    ASSERT_TRUE(SettingsFile::Save({.muted = true}, Data()));
    EXPECT_EQ(*Engine::Files::ReadAllText(File()), "muted = true\n");
    EXPECT_TRUE(SettingsFile::Load(Data()).muted);
    EXPECT_FALSE(fs::exists(dir / "local.data")) << "the progress file is not touched";
}

// A save replaces the file as a whole by renaming a new one over it: a reader holding the old
// file keeps the old text, and nothing but the file is left in the folder.
TEST_F(SettingsFileTest, ASaveReplacesTheWholeFileAtOnce) {
    ASSERT_TRUE(SettingsFile::Save({.muted = false}, Data()));
    const fs::path old = dir / "old-link";
    // A hard link shares the file's data, so writing in place would change the text seen here too;
    // a rename leaves the link on the old data.
    fs::create_hard_link(File(), old);
    ASSERT_TRUE(SettingsFile::Save({.muted = true}, Data()));
    EXPECT_EQ(*Engine::Files::ReadAllText(old), "muted = false\n");
    EXPECT_EQ(*Engine::Files::ReadAllText(File()), "muted = true\n");
    // The test's own link goes first, so the listing shows just what Save left, including any
    // temporary file.
    fs::remove(old);
    std::vector<fs::path> left;
    for (const auto& e : fs::directory_iterator(dir))
        left.push_back(e.path().filename());
    EXPECT_EQ(left, std::vector<fs::path>{"settings.data"});
}

TEST_F(SettingsFileTest, ReadsItsTextLeniently) {
    struct Case {
        const char* text;
        bool muted;
    };
    // Covers spaces and a carriage return around a value, comment and blank lines, and a last line
    // without a newline.
    for (const Case& c : std::vector<Case>{{"muted = true\n", true},
                                           {"  muted=false  \r\n", false},
                                           {"# sound\n\nmuted = true", true},
                                           {"volume = 3\nmuted = true\n", true},  // a newer game's key
                                           {"", false}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SettingsFile::FromText(c.text).muted, c.muted);
    }
}

// A file that is not a settings file is moved aside with its content, the defaults are used,
// and the next save writes a fresh file.
TEST_F(SettingsFileTest, ACorruptFileIsKeptAsideAndTheDefaultsUsed) {
    struct Case {
        const char* why;
        std::string text;
        bool folder = false;
    };
    // The explicit length 9 keeps the bytes after the embedded null, where a plain C string would
    // end. The oversized text is 13 bytes over the limit and otherwise well formed, so size alone
    // must reject it.
    const std::vector<Case> cases = {
        {"a line without a value", "muted = true\ngarbage\n"},
        {"a value that is not a switch", "muted = 7\n"},
        {"bytes of something else", std::string("\x01\x02=\xff\n\x00zz", 9)},
        {"over the size limit", "muted = true\n" + std::string(SettingsFile::kMaxFileBytes, '#')},
        {"a folder in its place", "", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Clears the last case's moved-aside file, which would otherwise satisfy the check for
        // this one.
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (c.folder)
            fs::create_directories(File());
        else
            std::ofstream(File(), std::ios::binary) << c.text;
        Engine::LogCapture log;
        EXPECT_EQ(SettingsFile::Load(Data()), Settings{});
        EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "settings.data.unreadable"));
        const fs::path kept = dir / "settings.data.unreadable";
        ASSERT_TRUE(fs::exists(kept));
        // A folder has no text to compare, so its existence under the new name is enough.
        if (!c.folder) {
            EXPECT_EQ(*Engine::Files::ReadAllText(kept), c.text);
        }
        // The original name must be free again, or the save below could not put a file where the
        // folder stood.
        EXPECT_FALSE(fs::exists(File()));
        ASSERT_TRUE(SettingsFile::Save({.muted = true}, Data()));
        EXPECT_TRUE(SettingsFile::Load(Data()).muted);
    }
}

// Neither call throws: Load falls back to the defaults and Save reports failure through its
// result.
TEST_F(SettingsFileTest, WithoutADataFolderNothingIsReadOrWritten) {
    EXPECT_EQ(SettingsFile::Load(Engine::DataDirectory("")), Settings{});
    EXPECT_FALSE(SettingsFile::Save({.muted = true}, Engine::DataDirectory("")));
}

}  // namespace
