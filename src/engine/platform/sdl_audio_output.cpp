/*
 * Feeds the mixer's output to an SDL audio device. `Open` starts SDL's audio subsystem, prepares
 * the scratch buffer and opens the device; from then on SDL calls `Callback` on its own thread,
 * which pulls float samples and writes them as 16-bit ones. The callback works through a raw
 * pointer to the object and its reference to the mixer, so both must stay alive until the
 * destructor has closed the device.
 */
#include "engine/platform/sdl_audio_output.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

#include <SDL2/SDL.h>

#include "engine/core/log.h"

namespace Engine::Platform {

std::unique_ptr<Audio::AudioOutput> SdlAudioOutput::Open(Audio::Mixer& mixer, const Options& options) {
    // A default-priority hint gives way to SDL_AUDIODRIVER from the environment.
    if (!options.defaultDriver.empty())
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, options.defaultDriver.c_str(), SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::WarningF("no sound: the audio system could not start ({})", SDL_GetError());
        return nullptr;
    }
    auto out = std::make_unique<SdlAudioOutput>(Key{}, mixer);
    // Sized before the device opens, as the callback uses it from another thread. At least 64,
    // because an empty buffer would keep the loop in `Callback` from ever advancing.
    out->scratch_.resize(static_cast<std::size_t>(std::max(64, options.bufferSamples)));
    SDL_AudioSpec want{};
    want.freq = mixer.SampleRate();
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = static_cast<Uint16>(out->scratch_.size());
    want.callback = &SdlAudioOutput::Callback;
    want.userdata = out.get();
    // No changes allowed: SDL converts to whatever the device wants.
    out->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (out->device_ == 0) {
        Log::WarningF("no sound: no audio device could be opened ({})", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    out->driver_ = driver ? driver : "";
    // SDL opens devices paused; no callback runs before this.
    SDL_PauseAudioDevice(out->device_, 0);
    Log::InfoF("sound on the '{}' audio driver", out->driver_);
    return out;
}

SdlAudioOutput::~SdlAudioOutput() {
    SDL_CloseAudioDevice(device_);  // waits for a running callback
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Callback(void* self, unsigned char* stream, int bytes) {
    auto& out = *static_cast<SdlAudioOutput*>(self);
    auto* samples = reinterpret_cast<std::int16_t*>(stream);
    std::size_t left = static_cast<std::size_t>(bytes) / sizeof(std::int16_t);
    while (left > 0) {
        // A request larger than the scratch buffer is mixed in several pieces.
        const std::size_t n = std::min(left, out.scratch_.size());
        std::span<float> chunk(out.scratch_.data(), n);
        out.mixer_.Mix(chunk);
        for (float x : chunk)
            *samples++ = static_cast<std::int16_t>(std::lround(x * 32767.0f));
        left -= n;
    }
}

}  // namespace Engine::Platform
