#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/mixer.h"
#include "engine/platform/sdl_audio_output.h"

namespace QfTest {

// Sound through SDL's disk audio driver: each test's device writes what it is given to a file
// of its own in a temporary folder, which the test reads back.
class DiskAudioTest : public ::testing::Test {
  protected:
    std::filesystem::path dir;
    std::filesystem::path File() const { return dir / "out.raw"; }

    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("qf_audio_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", File().c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    static std::unique_ptr<Engine::Audio::AudioOutput> Open(Engine::Audio::Mixer& mixer) {
        using Engine::Platform::SdlAudioOutput;
        return SdlAudioOutput::Open(mixer, SdlAudioOutput::Options{.defaultDriver = "dummy"});
    }
    // Waits (real time: the driver writes at the device's pace) until the mixer has gone past `samples`.
    static void WaitFor(const Engine::Audio::Mixer& mixer, std::uint64_t samples) {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (mixer.SamplesMixed() < samples && std::chrono::steady_clock::now() < give_up)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_GE(mixer.SamplesMixed(), samples) << "the disk driver stopped pulling";
    }
    std::vector<std::int16_t> Samples() const {
        std::ifstream in(File(), std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
        std::vector<std::int16_t> s(bytes.size() / 2);
        std::memcpy(s.data(), bytes.data(), s.size() * 2);
        return s;
    }
    static std::size_t Loud(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
        std::size_t n = 0;
        for (std::size_t i = from; i < std::min(to, s.size()); ++i)
            n += std::abs(s[i]) > 300 ? 1 : 0;
        return n;
    }
};

}  // namespace QfTest
