/*
 * Checks how the mixer sums, clips, limits and mutes voices, how the synth renders tones into a
 * clip, and how the audio system plays clips by name. Clips of one constant value make the
 * expected output plain arithmetic, and pulling a few samples at a time moves the mixer forward as
 * an output device would. The order of calls matters, since what each pull returns depends on the
 * samples earlier pulls have used up. Synth output is judged by its peak level inside time windows
 * rather than sample by sample, apart from the repeat check.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/audio/mixer.h"
#include "engine/audio/synth.h"

namespace {
using namespace Engine::Audio;

constexpr int kRate = AudioSystem::kSampleRate;

std::shared_ptr<const SoundClip> Constant(float value, std::size_t length, int rate = kRate) {
    return std::make_shared<const SoundClip>(SoundClip{rate, std::vector<float>(length, value)});
}

// The buffer starts at 7.0, a value outside the clipped range, so a sample that Mix left unwritten
// would show up in the comparison instead of passing as silence.
std::vector<float> Pull(Mixer& mixer, std::size_t n) {
    std::vector<float> out(n, 7.0f);
    mixer.Mix(out);
    return out;
}

TEST(Mixer, SumsVoicesClipsTheSumAndDropsFinishedOnes) {
    Mixer mixer(kRate);
    mixer.Play(Constant(0.25f, 4));
    mixer.Play(Constant(0.5f, 2), 2.0f);  // 1.0 with its gain: the sum 1.25 is clipped
    EXPECT_EQ(Pull(mixer, 3), (std::vector<float>{1.0f, 1.0f, 0.25f}));
    EXPECT_EQ(mixer.PlayingCount(), 1u);
    // The first clip has one of its four samples left, so this pull crosses its end: 0.25, then
    // silence for the rest of the buffer.
    EXPECT_EQ(Pull(mixer, 3), (std::vector<float>{0.25f, 0.0f, 0.0f}));
    EXPECT_EQ(mixer.PlayingCount(), 0u);
    EXPECT_EQ(mixer.SamplesMixed(), 6u);
}

TEST(Mixer, MutedIsSilentStopsWhatPlaysAndStartsNothing) {
    Mixer mixer(kRate);
    mixer.Play(Constant(0.5f, 100));
    // One voice starts before the mute and one after it, so a count of zero needs both the stop
    // and the refusal to work.
    mixer.SetMuted(true);
    mixer.Play(Constant(0.5f, 100));
    EXPECT_EQ(mixer.PlayingCount(), 0u);
    EXPECT_EQ(Pull(mixer, 8), std::vector<float>(8, 0.0f));
    mixer.SetMuted(false);
    EXPECT_EQ(Pull(mixer, 8), std::vector<float>(8, 0.0f)) << "what was muted does not come back";
    mixer.Play(Constant(0.5f, 100));
    EXPECT_EQ(Pull(mixer, 2), (std::vector<float>{0.5f, 0.5f}));
}

TEST(Mixer, ANewVoiceBeyondTheLimitReplacesTheOldest) {
    Mixer mixer(kRate);
    mixer.Play(Constant(0.9f, 10));  // the oldest, to be dropped
    // Counting from 1 leaves room for the loud voice above, so the mixer is exactly full after the
    // loop and the next Play has to replace one.
    for (std::size_t i = 1; i < Mixer::kMaxVoices; ++i)
        mixer.Play(Constant(0.01f, 10));
    mixer.Play(Constant(0.01f, 10));
    EXPECT_EQ(mixer.PlayingCount(), Mixer::kMaxVoices);
    // Had the 0.9 voice survived in place of a quiet one, the sum would be 0.89 higher before
    // clipping.
    EXPECT_NEAR(Pull(mixer, 1)[0], 0.01f * static_cast<float>(Mixer::kMaxVoices), 1e-5f);
}

TEST(Mixer, RefusesAClipAtAnotherRate) {
    Mixer mixer(kRate);
    EXPECT_THROW(mixer.Play(Constant(0.5f, 10, 44100)), std::invalid_argument);
}

// Returns the largest absolute sample between two times in seconds. Only the end is clamped to the
// clip, so a window that starts past the end gives 0, the same as silence.
float Peak(const SoundClip& clip, float from, float to) {
    const auto a = static_cast<std::size_t>(from * static_cast<float>(clip.sampleRate));
    const auto b = std::min(clip.samples.size(), static_cast<std::size_t>(to * static_cast<float>(clip.sampleRate)));
    float peak = 0.0f;
    for (std::size_t i = a; i < b; ++i)
        peak = std::max(peak, std::abs(clip.samples[i]));
    return peak;
}

TEST(Synth, PlacesTonesInTimeShapesThemAndRepeatsExactly) {
    Tone late;
    late.wave = Tone::Wave::Square;
    late.start = 0.2f;
    late.duration = 0.1f;
    late.gain = 0.5f;
    late.attack = 0.0f;
    late.release = 0.0f;
    Tone noise;
    noise.wave = Tone::Wave::Noise;
    noise.duration = 0.1f;
    noise.frequency = 2000.0f;
    noise.decay = 0.02f;
    Synth synth(kRate);
    synth.Add(late).Add(noise);
    const SoundClip clip = synth.Build();
    // The later tone sets the length: start 0.2 plus duration 0.1 gives 0.3 s.
    EXPECT_NEAR(clip.Duration(), 0.3f, 1e-3f);
    EXPECT_GT(Peak(clip, 0.0f, 0.02f), 0.01f);
    EXPECT_LT(Peak(clip, 0.08f, 0.1f), Peak(clip, 0.0f, 0.02f) * 0.2f) << "the decay fades the noise";
    EXPECT_EQ(Peak(clip, 0.11f, 0.19f), 0.0f) << "nothing between the tones";
    // The window stays 0.01 s inside the square tone's edges at 0.2 and 0.3 s. With no attack or
    // release the level there is the full gain.
    EXPECT_FLOAT_EQ(Peak(clip, 0.21f, 0.29f), 0.5f);
    // Building again must give identical samples, the noise included.
    EXPECT_EQ(clip.samples, synth.Build().samples);
}

TEST(AudioSystem, PlaysKnownClipsByNameAndReportsThem) {
    AudioSystem audio;
    std::vector<std::string> played;
    audio.played.Subscribe([&](const std::string& name) { played.push_back(name); });
    audio.Add("beep", SoundClip{kRate, std::vector<float>(50, 0.5f)});
    audio.Play("beep");
    audio.Play("unknown");
    audio.SetMuted(true);
    audio.Play("beep");
    // Of three Play calls only the first is reported: the second names no added clip and the third
    // comes while muted.
    EXPECT_EQ(played, std::vector<std::string>{"beep"});
    EXPECT_THROW(audio.Add("hi-fi", SoundClip{44100, {0.1f}}), std::invalid_argument);
    EXPECT_FALSE(audio.HasOutput());
}

}  // namespace
