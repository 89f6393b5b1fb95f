/*
 * Checks a static logger that, between start and stop, appends time-stamped entries to a file and
 * copies engine warnings and errors into it. Each fixture test works in its own temporary
 * directory and judges the entries by reading the whole file back. A capture of engine messages
 * shows the echoes and failure reports. Because the logger is static, tear-down stops it before
 * removing the directory, so a running logger is not carried into the next test.
 */
#include <ctime>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "common/file_log/log.h"
#include "engine/core/log.h"

namespace {

namespace fs = std::filesystem;
using Common::Logging::Log;

std::string ReadFile(const fs::path& p) {
    // Binary mode keeps line ends as written, so sizes can be compared byte for byte. A file that
    // can't be opened reads as an empty string.
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class FileLogFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test runs at the same time apart, and the test name keeps tests
        // within one run apart.
        dir = fs::temp_directory_path() / ("qf_file_log_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids get reused, so leftovers of an earlier run could otherwise pass for new
        // output.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        Log::Stop();
        fs::remove_all(dir);
    }
    fs::path LogFile() const { return dir / "log.txt"; }

    Engine::LogCapture silence;  // keeps the console quiet and lets tests see echoes
    fs::path dir;
};

TEST(FileLogFormat, EntryIsALineFeedTheLocalTimeAndTheMessage) {
    std::tm local{};
    // tm counts years from 1900 and months from 0, so month 2 is March and the expected text puts
    // the day first: 05/03/2024.
    local.tm_year = 2024 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_hour = 7;
    local.tm_min = 8;
    local.tm_sec = 9;
    // A value of -1 lets mktime work out whether daylight saving time applies, so the hour stays
    // 7.
    local.tm_isdst = -1;
    const auto when =
        std::chrono::system_clock::from_time_t(std::mktime(&local)) + std::chrono::milliseconds(10);
    EXPECT_EQ(Log::FormatEntry(when, "abc"), "\n05/03/2024 07:08:09.010: abc");
}

TEST_F(FileLogFixture, NothingIsWrittenBeforeStart) {
    Engine::Log::Error("early");
    // With no log started, the write doesn't throw; its failure surfaces as an engine error.
    Log::Write("explicit");
    EXPECT_FALSE(fs::exists(LogFile()));
    EXPECT_TRUE(silence.ContainsFragment(Engine::LogLevel::Error, "Logger exception: "));
    EXPECT_TRUE(Log::LogPath().empty());
}

TEST_F(FileLogFixture, EngineMessagesAreCopiedByLevelAndPlainOnesAreNot) {
    // The list holds fragments: a message that contains one of them is not copied, as the noisy
    // warning below shows.
    Log::Start(Engine::DataDirectory(dir), {"noisy"});
    EXPECT_EQ(Log::LogPath(), LogFile());
    Engine::Log::Info("plain message");
    Engine::Log::Warning("low fuel");
    Engine::Log::Warning("a noisy warning");
    Engine::Log::Error("engine broke");
    const std::string text = ReadFile(LogFile());
    EXPECT_EQ(text.find("plain message"), std::string::npos);
    EXPECT_NE(text.find(": Caught warning: low fuel"), std::string::npos);
    EXPECT_EQ(text.find("noisy"), std::string::npos);
    EXPECT_NE(text.find(": CAUGHT ERROR: engine broke"), std::string::npos);
    // Two entries, each on its own line; the file begins with an empty line.
    EXPECT_EQ(text.front(), '\n');
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
    // Each copy is echoed once at information level and not copied again.
    EXPECT_EQ(silence.Count(Engine::LogLevel::Info), 3u);
}

TEST_F(FileLogFixture, ExplicitWritesWithStackAndException) {
    Log::Start(Engine::DataDirectory(dir));
    // The stack text follows the message on a line of its own.
    Log::Write("boom", "at Frame()");
    Log::Write(std::runtime_error("disk full"));
    const std::string text = ReadFile(LogFile());
    EXPECT_NE(text.find(": boom\nat Frame()"), std::string::npos);
    EXPECT_NE(text.find(": Exception! std::runtime_error: disk full"), std::string::npos);
}

TEST_F(FileLogFixture, StopEndsTheCopying) {
    Log::Start(Engine::DataDirectory(dir));
    Log::Stop();
    Engine::Log::Error("after stop");
    // The file may not exist at all, since nothing was written before the stop; what matters is
    // that the message is absent.
    EXPECT_FALSE(fs::exists(LogFile()) && ReadFile(LogFile()).find("after stop") != std::string::npos);
}

TEST_F(FileLogFixture, FileIsCutBackToItsLastMebibyteBeforeTheNextEntry) {
    struct Case {
        std::uintmax_t size;
        bool cut;
    };
    // The limit itself is allowed: maxFileSize bytes stay whole, while one byte more costs exactly
    // the leading F.
    for (const Case c : {Case{Log::maxFileSize + 1, true}, Case{Log::maxFileSize, false}}) {
        SCOPED_TRACE(c.size);
        std::string content(c.size, 'x');
        content.front() = 'F';  // the first byte shows whether the head was cut
        content.back() = 'L';
        { std::ofstream(LogFile(), std::ios::binary | std::ios::trunc) << content; }
        Log::Start(Engine::DataDirectory(dir));
        Log::Write("next");
        const std::string text = ReadFile(LogFile());
        const std::string entryTail = ": next";
        ASSERT_GE(text.size(), Log::maxFileSize);
        // The filler has no line feed and an entry starts with one, so everything before the first
        // line feed is what was kept of the old content.
        const std::string kept = text.substr(0, text.find('\n'));
        EXPECT_EQ(kept.size(), c.cut ? Log::maxFileSize : c.size);
        EXPECT_EQ(kept.front() == 'F', !c.cut);
        EXPECT_EQ(kept.back(), 'L');
        EXPECT_EQ(text.substr(text.size() - entryTail.size()), entryTail);
        // Stopped here so that the next case can replace the file and start afresh.
        Log::Stop();
    }
}

TEST_F(FileLogFixture, AFailingFileIsReportedOnceAndDoesNotLoop) {
    fs::create_directories(LogFile());  // a folder where the file should be
    Log::Start(Engine::DataDirectory(dir));
    Engine::Log::Error("trigger");
    // The report is itself an engine error. If it were copied to the file as well, it would fail
    // again and cause another report, without end.
    EXPECT_EQ(silence.Count(Engine::LogLevel::Error), 2u);  // the trigger and one report
    EXPECT_TRUE(silence.ContainsFragment(Engine::LogLevel::Error, "Logger exception: "));
    Log::Write("explicit");
    // An explicit write that fails adds exactly one more report.
    EXPECT_EQ(silence.Count(Engine::LogLevel::Error), 3u);
}

}  // namespace
