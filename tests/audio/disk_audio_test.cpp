/*
 * Checks the sound path to its end by letting SDL's disk driver write the device's output to a
 * file and counting loud samples in it. The fixture points SDL at a file in a fresh folder, waits
 * on the mixer's sample count and reads the file back as 16-bit samples. The tests play a plain
 * clip, try a driver that does not exist, and win a round of the full game. The order matters: the
 * environment is set before a device opens, and the device is closed before the file is read.
 */
#include <chrono>
#include <cstring>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/sdl_audio_output.h"
#include "game/actors/i_game_world.h"
#include "game/base/sounds.h"
#include "game/content/game_content.h"
#include "game/content/main_scene_builder.h"
#include "game/flow/game_manager.h"
#include "game/flow/player_data_loading.h"
#include "game/flow/settings_file.h"

namespace {
namespace fs = std::filesystem;
using Engine::Audio::AudioSystem;
using Engine::Audio::Mixer;
using Engine::Platform::SdlAudioOutput;

// Each test writes SDL's disk driver output to a file of its own in a temporary folder.
class DiskAudioTest : public ::testing::Test {
  protected:
    fs::path dir;
    fs::path File() const { return dir / "out.raw"; }

    void SetUp() override {
        // The test's name is part of the path, so tests of this fixture do not share a folder.
        dir = fs::temp_directory_path() /
              ("qf_audio_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // SDL reads these variables when audio is opened, so they must be set first. The final 1
        // replaces any value already there, including one left by an earlier test.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", File().c_str(), 1);
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::unique_ptr<Engine::Audio::AudioOutput> Open(Mixer& mixer) {
        return SdlAudioOutput::Open(mixer, SdlAudioOutput::Options{.defaultDriver = "dummy"});
    }
    // Waits (real time: the driver writes at the device's pace) until the mixer has gone past `samples`.
    static void WaitFor(const Mixer& mixer, std::uint64_t samples) {
        // The deadline turns a stalled driver into a failure instead of an endless wait.
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (mixer.SamplesMixed() < samples && std::chrono::steady_clock::now() < give_up)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_GE(mixer.SamplesMixed(), samples) << "the disk driver stopped pulling";
    }
    std::vector<std::int16_t> Samples() const {
        std::ifstream in(File(), std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
        // Two bytes make one sample, and an odd last byte is dropped: 5 bytes give 2 samples.
        std::vector<std::int16_t> s(bytes.size() / 2);
        std::memcpy(s.data(), bytes.data(), s.size() * 2);
        return s;
    }
    static std::size_t Loud(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
        std::size_t n = 0;
        // Full scale is 32767, so 300 is just under one percent: a clip at 0.5 lies far above it
        // and silence below.
        for (std::size_t i = from; i < std::min(to, s.size()); ++i)
            n += std::abs(s[i]) > 300 ? 1 : 0;
        return n;
    }
};

TEST_F(DiskAudioTest, TheDeviceWritesWhatTheMixerPlaysAndSilenceWhenMuted) {
    for (bool muted : {false, true}) {
        SCOPED_TRACE(muted ? "muted" : "sound on");
        Mixer mixer(AudioSystem::kSampleRate);
        auto output = Open(mixer);
        ASSERT_NE(output, nullptr);
        EXPECT_EQ(static_cast<SdlAudioOutput&>(*output).Driver(), "disk");
        mixer.SetMuted(muted);
        // The open device may already have pulled silence, so the wait counts from the mixer's
        // present position.
        const std::uint64_t start = mixer.SamplesMixed();
        // The clip has the mixer's own rate and a constant level, so its 2000 samples should come
        // out as exactly 2000 loud ones.
        mixer.Play(std::make_shared<const Engine::Audio::SoundClip>(
            Engine::Audio::SoundClip{AudioSystem::kSampleRate, std::vector<float>(2000, 0.5f)}));
        // Waiting for twice the clip's length lets it play out before the device closes.
        WaitFor(mixer, start + 4000);
        output.reset();
        const auto s = Samples();
        // Without this check a file cut short would pass the muted case, since it holds no loud
        // samples either.
        ASSERT_GE(s.size(), start + 4000);
        EXPECT_EQ(Loud(s, 0, s.size()), muted ? 0u : 2000u);
    }
}

TEST_F(DiskAudioTest, AMissingDeviceIsAWarningAndTheGameGoesOnSilent) {
    // Replaces the disk driver chosen in `SetUp`. The "dummy" default must not step in for a
    // driver that was named, hence no output below.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Capturing starts before the audio system exists, so a warning given while it opens its
    // output is caught.
    Engine::LogCapture log;
    AudioSystem audio([](Mixer& m) { return Open(m); });
    EXPECT_FALSE(audio.HasOutput());
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Warning, "no sound"));
    audio.Add("beep", {AudioSystem::kSampleRate, {0.5f}});
    audio.Play("beep");  // nothing to play on, nothing fails
}

// The shipped game on the disk driver: a win sounds right after it, and not when muted.
TEST_F(DiskAudioTest, AWinPlaysItsSoundUnlessMuted) {
    Game::Managers::PlayerDataLoading::RegisterTypes();
    auto content = Game::Content::GameContent::Load(fs::path(QF_ASSETS_DIR) / "catalog.json");
    for (bool muted : {false, true}) {
        SCOPED_TRACE(muted ? "muted" : "sound on");
        // Removes the previous pass's recording, so its samples cannot be mistaken for this one's.
        fs::remove(File());
        // The mute setting is saved before the scene is built, so the game has to pick it up from
        // its file.
        Game::Managers::SettingsFile::Save({.muted = muted}, Engine::DataDirectory(dir));
        Engine::SceneSettings settings;
        settings.dataDirectory = dir;
        auto scene = std::make_unique<Engine::Scene>(settings);
        scene->screen() = {540, 960};
        auto& audio = scene->AddSystem<AudioSystem>([](Mixer& m) { return Open(m); });
        ASSERT_TRUE(audio.HasOutput());
        Game::Content::MainSceneBuilder::Build(*scene, *content);
        scene->RunFrames(2, 0.02f);
        Game::Managers::GameManager::StartGame();
        scene->RunFrames(10, 0.02f);
        EXPECT_EQ(audio.IsMuted(), muted);

        // Nothing has sounded yet (the player stood still): all before the win is silence.
        const std::uint64_t win = audio.GetMixer().SamplesMixed();
        // The mixer's position was read just before this call, so the win sound can only lie after
        // it in the file.
        Game::Actors::IGameWorld::Of(*scene)->StopGame(Game::Managers::GameResult::Win);
        scene->RunFrames(1, 0.02f);
        // Half a second of samples, the stretch in which the win must be heard.
        const auto length = static_cast<std::uint64_t>(AudioSystem::kSampleRate / 2);
        // The extra 2048 samples carry the mixer beyond that stretch before the device closes.
        WaitFor(audio.GetMixer(), win + length + 2048);
        scene.reset();  // closes the device

        const auto s = Samples();
        ASSERT_GE(s.size(), win + length);
        // Mixer positions serve as indices into the file, as the device records from the mixer's
        // first sample.
        EXPECT_EQ(Loud(s, 0, win), 0u);
        // Muted, the rest of the file must stay silent. Otherwise more than a quarter of the half
        // second must be loud; not all of it, as a sound wave keeps passing through zero.
        if (muted)
            EXPECT_EQ(Loud(s, win, s.size()), 0u);
        else
            EXPECT_GT(Loud(s, win, win + length), length / 4);
    }
}

}  // namespace
