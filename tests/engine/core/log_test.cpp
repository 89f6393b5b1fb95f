/*
 * Checks that a LogCapture records messages of each level, from other threads too, and turns
 * console output off while it lives. The capture works by scope: its destructor has to restore the
 * previous console setting.
 */
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace {

TEST(Log, CaptureSeesEveryLevelAndSilencesTheConsole) {
    // Compared with the value found at the start, so the test holds whether or not the console was
    // on.
    const bool before = Engine::Log::ConsoleEnabled();
    {
        Engine::LogCapture capture;
        EXPECT_FALSE(Engine::Log::ConsoleEnabled());
        Engine::Log::Info("hello");
        Engine::Log::WarningF("value {} too big", 42);
        Engine::Log::Error("broken");
        EXPECT_TRUE(capture.Contains(Engine::LogLevel::Info, "hello"));
        EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning, "value 42 too big"));
        EXPECT_TRUE(capture.ContainsFragment(Engine::LogLevel::Error, "brok"));
        EXPECT_FALSE(capture.Contains(Engine::LogLevel::Error, "hello"));
        EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 1u);
    }
    EXPECT_EQ(Engine::Log::ConsoleEnabled(), before);
}

TEST(Log, MessagesFromWorkerThreadsAreCaptured) {
    Engine::LogCapture capture;
    std::thread t([] { Engine::Log::Info("from worker"); });
    // Joining first guarantees that the message has been logged before the capture is searched.
    t.join();
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Info, "from worker"));
}

}  // namespace
