/*
 * Plays a clip through SDL's disk driver and counts the loud samples that reach the file, with the
 * mixer sounding and muted. A second case names a driver that does not exist and expects a warning
 * and a silent audio system.
 */
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/platform/disk_audio_fixture.h"
#include "engine/platform/sdl_audio_output.h"

namespace {
using Engine::Audio::AudioSystem;
using Engine::Audio::Mixer;
using Engine::Platform::SdlAudioOutput;
using QfTest::DiskAudioTest;

TEST_F(DiskAudioTest, TheDeviceWritesWhatTheMixerPlaysAndSilenceWhenMuted) {
    for (bool muted : {false, true}) {
        SCOPED_TRACE(muted ? "muted" : "sound on");
        Mixer mixer(AudioSystem::kSampleRate);
        auto output = Open(mixer);
        ASSERT_NE(output, nullptr);
        EXPECT_EQ(static_cast<SdlAudioOutput&>(*output).Driver(), "disk");
        mixer.SetMuted(muted);
        const std::uint64_t start = mixer.SamplesMixed();
        mixer.Play(std::make_shared<const Engine::Audio::SoundClip>(
            Engine::Audio::SoundClip{AudioSystem::kSampleRate, std::vector<float>(2000, 0.5f)}));
        WaitFor(mixer, start + 4000);
        // Closed before reading, so nothing is still being written. Both passes use the same path,
        // so the muted count of 0 needs the second device to start the file afresh.
        output.reset();
        const auto s = Samples();
        ASSERT_GE(s.size(), start + 4000);
        // 0.5 is about 16384 in 16 bits, well over Loud's threshold of 300, so each clip sample
        // counts once.
        EXPECT_EQ(Loud(s, 0, s.size()), muted ? 0u : 2000u);
    }
}

TEST_F(DiskAudioTest, AMissingDeviceIsAWarningAndTheGameGoesOnSilent) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Engine::LogCapture log;
    AudioSystem audio([](Mixer& m) { return Open(m); });
    EXPECT_FALSE(audio.HasOutput());
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Warning, "no sound"));
    audio.Add("beep", {AudioSystem::kSampleRate, {0.5f}});
    audio.Play("beep");  // nothing to play on, nothing fails
}

}  // namespace
