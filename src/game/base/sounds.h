#pragma once

#include <string_view>

namespace Engine::Audio {
class AudioSystem;
}

/// The game's sound effects, played by name on the scene's audio system.
namespace Game::Sounds {

inline constexpr std::string_view kFootstep = "footstep";
inline constexpr std::string_view kDetection = "detection";
inline constexpr std::string_view kCaught = "caught";
inline constexpr std::string_view kPickUp = "pickup";
inline constexpr std::string_view kDoor = "door";
inline constexpr std::string_view kCrash = "crash";
inline constexpr std::string_view kPoison = "poison";
inline constexpr std::string_view kWin = "win";
inline constexpr std::string_view kLose = "lose";
inline constexpr std::string_view kButton = "button";

/// Synthesizes every effect above into the audio system's bank (a few milliseconds).
void AddEffects(Engine::Audio::AudioSystem& audio);

}  // namespace Game::Sounds
