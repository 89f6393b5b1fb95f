/*
 * Synthesizes the game's effects from layered tones and stores each under its name. Note makes a
 * plain tone, and Glide and Decaying take a tone by value and return it changed, so they can be
 * wrapped around one another. Run strings notes into a jingle, and AddEffects has to run before a
 * name can be played from the bank.
 */
#include "game/base/sounds.h"

#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/synth.h"

namespace Game::Sounds {
namespace {

using Engine::Audio::Synth;
using Engine::Audio::Tone;
using Wave = Tone::Wave;

// End frequency and decay keep the Tone defaults unless Glide or Decaying sets them.
Tone Note(Wave wave, float start, float duration, float hz, float gain) {
    Tone t;
    t.wave = wave;
    t.start = start;
    t.duration = duration;
    t.frequency = hz;
    t.gain = gain;
    return t;
}

Tone Glide(Tone t, float endHz) {
    t.endFrequency = endHz;
    return t;
}

Tone Decaying(Tone t, float decay) {
    t.decay = decay;
    return t;
}

// A short rising or falling run of notes, the last one held.
Synth Run(Wave wave, std::initializer_list<float> notes, float step, float hold, float gain) {
    Synth s(Engine::Audio::AudioSystem::kSampleRate);
    float at = 0.0f;
    std::size_t i = 0;
    for (float hz : notes) {
        // The count is raised before the comparison, so it equals the size exactly on the last
        // note.
        const bool last = ++i == notes.size();
        // Notes before the last are 1.2 steps long and overlap the next by a fifth of a step. For
        // kWin they start at 0, 0.11, 0.22 and 0.33; the first three last 0.132 and the final one
        // 0.5, ending at 0.83.
        s.Add(Decaying(Note(wave, at, last ? hold : step * 1.2f, hz, gain), last ? hold * 0.5f : step));
        at += step;
    }
    return s;
}

}  // namespace

void AddEffects(Engine::Audio::AudioSystem& audio) {
    const int rate = Engine::Audio::AudioSystem::kSampleRate;
    auto add = [&](std::string_view name, const Synth& synth) { audio.Add(std::string(name), synth.Build()); };

    add(kFootstep, Synth(rate).Add(Decaying(Note(Wave::Noise, 0.0f, 0.08f, 500.0f, 0.5f), 0.025f)));
    // The quieter sine stays an octave above the triangle at both ends: 840 over 420, then 1800
    // over 900.
    add(kDetection, Synth(rate)
                        .Add(Glide(Note(Wave::Triangle, 0.0f, 0.35f, 420.0f, 0.3f), 900.0f))
                        .Add(Glide(Note(Wave::Sine, 0.0f, 0.35f, 840.0f, 0.12f), 1800.0f)));
    add(kCaught, Synth(rate)
                     .Add(Decaying(Note(Wave::Noise, 0.0f, 0.15f, 3000.0f, 0.4f), 0.05f))
                     .Add(Glide(Note(Wave::Square, 0.0f, 0.55f, 440.0f, 0.22f), 110.0f)));
    // The second note enters at 0.06, just before the first ends at 0.07, leaving no gap.
    add(kPickUp, Synth(rate)
                     .Add(Decaying(Note(Wave::Sine, 0.0f, 0.07f, 880.0f, 0.4f), 0.05f))
                     .Add(Decaying(Note(Wave::Sine, 0.06f, 0.12f, 1320.0f, 0.4f), 0.06f)));
    // The noise starts at 0.25, while the falling saw is still sounding until 0.3.
    add(kDoor, Synth(rate)
                   .Add(Glide(Note(Wave::Saw, 0.0f, 0.3f, 160.0f, 0.18f), 95.0f))
                   .Add(Decaying(Note(Wave::Noise, 0.25f, 0.15f, 700.0f, 0.5f), 0.04f)));
    add(kCrash, Synth(rate)
                    .Add(Decaying(Note(Wave::Noise, 0.0f, 0.9f, 5000.0f, 0.7f), 0.2f))
                    .Add(Decaying(Note(Wave::Triangle, 0.0f, 0.8f, 1870.0f, 0.2f), 0.25f))
                    .Add(Decaying(Note(Wave::Triangle, 0.05f, 0.7f, 2630.0f, 0.15f), 0.2f))
                    .Add(Decaying(Note(Wave::Noise, 0.0f, 0.3f, 300.0f, 0.5f), 0.08f)));
    add(kPoison, Synth(rate)
                     .Add(Glide(Note(Wave::Triangle, 0.0f, 0.25f, 620.0f, 0.3f), 260.0f))
                     .Add(Glide(Note(Wave::Triangle, 0.22f, 0.3f, 520.0f, 0.3f), 180.0f)));
    add(kWin, Run(Wave::Triangle, {523.3f, 659.3f, 784.0f, 1046.5f}, 0.11f, 0.5f, 0.4f));
    // With the longer step the last note starts at 0.48 and ends at 1.08.
    add(kLose, Run(Wave::Square, {392.0f, 329.6f, 261.6f, 196.0f}, 0.16f, 0.6f, 0.18f));
    add(kButton, Synth(rate).Add(Decaying(Note(Wave::Sine, 0.0f, 0.05f, 1000.0f, 0.35f), 0.015f)));
}

}  // namespace Game::Sounds
