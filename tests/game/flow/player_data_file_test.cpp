/*
 * Drives whole games through faults of the progress file and checks that the run still ends
 * normally and no progress is lost. Each case of the table puts something at local.data, builds
 * the world, plays one game to its result, resets and builds again, comparing the saved record
 * after the stop and after the reset. Things that cannot be read must turn up at
 * local.data.unreadable while the game starts at level 1 without money. The other two tests cover
 * registering the record type, which has to happen before persistence is first used.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>

#include "engine/core/files.h"
#include "persistence/persistence.h"
#include "world_fixture.h"

namespace {
namespace fs = std::filesystem;
using namespace Game::Managers;

// One level more would overflow std::int32_t, so a win here is expected to leave the level where
// it is.
constexpr std::int32_t kTopLevel = std::numeric_limits<std::int32_t>::max();

bool SameRecord(const PlayerData& a, const PlayerData& b) {
    return a.Money == b.Money && a.Level == b.Level && a.NearMissCount == b.NearMissCount;
}

/// One way the progress file can go wrong, from the start of the program to the next start.
struct SaveFileCase {
    const char* why;
    // Runs on an empty data folder, before the world is built.
    std::function<void(const fs::path& file)> make;       // what stands at "local.data"
    // Runs between StartGame and StopGame, so it disturbs the save at the stop and not the load.
    // Null does nothing.
    std::function<void(const fs::path& dir)> beforeStop;  // e.g. makes the save fail
    GameResult result;
    std::int32_t startLevel;                              // the record the game starts with
    // Null means that the log is not checked, not that it must be free of errors.
    const char* error;                                    // fragment of the logged error
    std::function<void(const fs::path& kept)> checkKept;  // null: nothing is moved aside
    std::optional<PlayerData> afterStop;                  // null: the file is as it was made
    // ResetGame must bring the file to this state too, even when the save at the stop failed.
    PlayerData afterReset;                                // saved when the world is destroyed
};

class ProgressFileFaultTest : public QfTest::WorldFixture {
  protected:
    fs::path File() const { return dataDir / "local.data"; }
    fs::path Kept() const { return dataDir / "local.data.unreadable"; }
    // Writes the text form the game itself uses, so that the start under test finds a valid
    // record.
    static void WriteRecord(const fs::path& file, const PlayerData& data) {
        Engine::Files::WriteAllTextAtomic(file, PlayerDataLoading::ToText(data));
    }
    PlayerData Saved() const { return PlayerDataLoading::FromText(SaveText()); }
};

// Every fault keeps the old file (aside or in place), lets the run end normally and leaves a
// file the next start loads.
TEST_F(ProgressFileFaultTest, NoFaultOfTheFileLosesProgressOrStopsTheRun) {
    const std::string good = PlayerDataLoading::ToText({350, 6, 0});
    auto keptText = [good](const fs::path& kept) { EXPECT_EQ(*Engine::Files::ReadAllText(kept), good); };
    // The link itself is moved, not its target, so the check does not read what it points to.
    auto keptLink = [](const fs::path& kept) { EXPECT_TRUE(fs::is_symlink(kept)); };
    std::vector<SaveFileCase> cases = {
        {"a folder named local.data",
         [good](const fs::path& f) {
             // The folder is given content, so the test can tell a move from a delete and a new
             // folder.
             fs::create_directories(f);
             std::ofstream(f / "inside") << good;
         },
         nullptr,
         GameResult::Lose,
         1,
         "cannot be read",
         [good](const fs::path& kept) {
             EXPECT_TRUE(fs::is_directory(kept));
             EXPECT_EQ(*Engine::Files::ReadAllText(kept / "inside"), good);
         },
         PlayerData{0, 1, 0},
         {0, 1, 0}},
        {"a read that fails with an I/O error",
         [](const fs::path& f) { fs::create_symlink("/proc/self/mem", f); },
         nullptr,
         GameResult::Lose,
         1,
         "Input/output error",
         keptLink,
         PlayerData{0, 1, 0},
         {0, 1, 0}},
        {"a FIFO (the start must not wait for a writer)",
         [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
         nullptr,
         GameResult::Lose,
         1,
         "a FIFO",
         [](const fs::path& kept) { EXPECT_TRUE(fs::is_fifo(kept)); },
         PlayerData{0, 1, 0},
         {0, 1, 0}},
        {"a link to an endless device",
         [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
         nullptr,
         GameResult::Lose,
         1,
         "a device",
         keptLink,
         PlayerData{0, 1, 0},
         {0, 1, 0}},
        {"a file over the size limit",
         [good](const fs::path& f) {
             // The text begins with a valid record; the padding of twice the limit alone puts it
             // over, however long the record is.
             std::ofstream(f, std::ios::binary)
                 << good << std::string(2 * PlayerDataLoading::kMaxFileBytes, ' ');
         },
         nullptr,
         GameResult::Lose,
         1,
         "more than the limit",
         [](const fs::path& kept) { EXPECT_GT(fs::file_size(kept), 2 * PlayerDataLoading::kMaxFileBytes); },
         PlayerData{0, 1, 0},
         {0, 1, 0}},
        {"a win at the largest level number",
         [](const fs::path& f) {
             // The win still pays: money goes from 0 to 100 while the level stays.
             WriteRecord(f, {0, kTopLevel, 0});
         },
         nullptr,
         GameResult::Win,
         kTopLevel,
         nullptr,
         nullptr,
         PlayerData{100, kTopLevel, 0},
         {100, kTopLevel, 0}},
        {"a save that fails",
         [](const fs::path& f) {
             // A win is worth 100 money and one level, so 250 at level 5 becomes 350 at level 6.
             // The file shows that only after the reset; after the stop it still holds the old
             // record.
             WriteRecord(f, {250, 5, 0});
         },
         // The temporary file of the atomic save cannot be created, whoever runs the test.
         [](const fs::path& dir) { fs::create_directories(dir / "local.data.tmp"); },
         GameResult::Win,
         5,
         "could not be saved",
         nullptr,
         std::nullopt,
         {350, 6, 0}},
    };
    if (::geteuid() != 0)  // permissions do not stop the superuser
        cases.push_back({"a file without read permission",
                         [good](const fs::path& f) {
                             // The file has to exist before its permissions can be taken away.
                             Engine::Files::WriteAllTextAtomic(f, good);
                             fs::permissions(f, fs::perms::none);
                         },
                         nullptr,
                         GameResult::Lose,
                         1,
                         "Permission denied",
                         [keptText](const fs::path& kept) {
                             // The moved file still lacks its permissions, so reading is allowed
                             // again before the content is compared.
                             fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write);
                             keptText(kept);
                         },
                         PlayerData{0, 1, 0},
                         {0, 1, 0}});
    AddLevel({});
    AddLevel({}, true);
    for (const SaveFileCase& c : cases) {
        SCOPED_TRACE(c.why);
        // The previous world goes first, because destroying it saves; done later, that save could
        // land in the folder prepared for this case.
        scene.reset();
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        c.make(File());
        // The text is read only for the case whose file must stay as it was made. Other cases put
        // things such as a FIFO or an endless device there, which are not for reading whole.
        const std::optional<std::string> madeText =
            c.afterStop ? std::nullopt : Engine::Files::ReadAllText(File());
        // Capturing starts before the world is built, so that errors of the load count as well as
        // those of the save.
        Engine::LogCapture capture;
        ASSERT_NO_THROW(BuildMain());
        EXPECT_EQ(playerData->GetCurrentLevel(), c.startLevel);
        // symlink_status does not follow links, so a link that was moved aside is found whatever
        // its target is.
        const bool kept = fs::exists(fs::symlink_status(Kept()));
        EXPECT_EQ(kept, c.checkKept != nullptr);
        if (kept && c.checkKept)
            c.checkKept(Kept());

        GameManager::StartGame();
        if (c.beforeStop)
            c.beforeStop(dataDir);
        EXPECT_NO_THROW(GameManager::StopGame(c.result));
        EXPECT_FALSE(GameManager::IsGameActive()) << "the run ends";
        EXPECT_EQ(session->IsWin(), c.result == GameResult::Win);
        if (c.error) {
            EXPECT_TRUE(capture.ContainsFragment(Engine::LogLevel::Error, c.error));
        }
        // A set afterStop means the stop must have written a new record; otherwise the file has to
        // match the text read before the start.
        if (c.afterStop) {
            EXPECT_TRUE(SameRecord(Saved(), *c.afterStop)) << SaveText();
        } else {
            ASSERT_TRUE(madeText);
            EXPECT_EQ(SaveText(), *madeText) << "the old record is intact";
        }
        // With the folder in its way gone, the save of the reset can create its temporary file.
        if (c.beforeStop)
            fs::remove_all(dataDir / "local.data.tmp");
        EXPECT_NO_THROW(GameManager::ResetGame()) << "the next save tries again";
        EXPECT_TRUE(SameRecord(Saved(), c.afterReset)) << SaveText();

        // A second build stands for the next start of the program and loads what the reset left on
        // disk.
        BuildMain();
        EXPECT_EQ(playerData->GetCurrentLevel(), c.afterReset.Level) << "the next start loads it";
        EXPECT_EQ(playerData->GetCurrentMoney(), c.afterReset.Money);
    }
}

// Registering again returns true even after a serialization, because the record type was already
// in the list when that call sealed it. The world built afterwards must still load the record.
TEST_F(ProgressFileFaultTest, RegistrationIsIdempotentAndSurvivesEarlierUseOfPersistence) {
    EXPECT_TRUE(PlayerDataLoading::RegisterTypes());
    (void)PersistenceSystem::Core::Persistence::SerializeToString(std::int32_t{5});
    EXPECT_TRUE(PlayerDataLoading::RegisterTypes());
    AddLevel({});
    AddLevel({}, true);
    WriteRecord(File(), {350, 6, 0});
    BuildMain();
    EXPECT_EQ(playerData->GetCurrentMoney(), 350);
    EXPECT_EQ(playerData->GetCurrentLevel(), 6);
}

// When something used persistence before the record type was registered, the type list is
// sealed without it: the valid file must stay untouched. Run in a fresh process, where nothing
// has registered the record yet.
TEST_F(ProgressFileFaultTest, ALateRegistrationNeverTouchesAValidFile) {
    // The threadsafe style runs the test program anew for the child. A plain fork would inherit
    // the registrations made by earlier tests in this process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    AddLevel({});
    AddLevel({}, true);
    auto run = [this] {
        // A valid record of 350 money at level 6, spelled out as text and later compared with the
        // file as a whole.
        const std::string text =
            "\"PlayerData\": { \n    \"Money\": 350,\n    \"Level\": 6,\n    \"NearMissCount\": 0,\n},\n";
        Engine::Files::WriteAllTextAtomic(File(), text);
        (void)PersistenceSystem::Core::Persistence::SerializeToString(std::int32_t{5});  // seals the list
        // Success here would mean that the situation under test did not arise, so the child leaves
        // with 2, apart from the 1 of a failed check.
        if (PlayerDataLoading::RegisterTypes()) {
            std::fprintf(stderr, "the type list was not sealed without the record\n");
            std::exit(2);
        }
        Engine::LogCapture capture;
        BuildMain();
        GameManager::StartGame();
        // In the table test both a win and a reset write the file, so both are tried here and
        // neither may touch it.
        GameManager::StopGame(GameResult::Win);
        GameManager::ResetGame();
        const bool untouched = SaveText() == text && !fs::exists(Kept());
        const bool logged = capture.ContainsFragment(Engine::LogLevel::Error, "not registered");
        // Failed expectations inside the child would not reach the parent. The verdict therefore
        // travels as text on stderr and as the exit code, and EXPECT_EXIT checks both.
        std::fprintf(stderr, "%s %s\n", untouched ? "untouched" : "touched", logged ? "logged" : "silent");
        std::exit(untouched && logged ? 0 : 1);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "untouched logged");
}

}  // namespace
