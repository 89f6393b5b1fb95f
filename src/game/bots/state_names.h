#pragma once

#include <array>
#include <string>
#include <string_view>

namespace Game::Actors::AI {

/// A state the game's code switches bots to by name, and the registered state type the
/// catalog's entry of that name must have for the switch to do what the code means.
struct NamedState {
    std::string_view name;
    std::string_view type;

    std::string Name() const { return std::string(name); }
};

namespace States {
/// Where every bot starts unless its description says otherwise, and where a switched-off bait
/// sends the bots it drew.
inline constexpr NamedState Patrol{"Patrol", "Patrol"};
/// A bot that saw a crime runs after the player; its catch loses the game.
inline constexpr NamedState ChasePlayer{"ChasePlayer", "ChasePlayer"};
inline constexpr NamedState LookingAtPlayer{"LookingAtPlayer", "LookingAtPlayer"};
inline constexpr NamedState Terrified{"Terrified", "Terrified"};
/// A bait draws a bot in range...
inline constexpr NamedState FollowBait{"FollowBait", "FollowBait"};
/// ...which, arrived at the bait, works on it until it switches off.
inline constexpr NamedState DisarmBait{"DisarmBait", "DisarmBait"};

/// Every state switched to by name; the content check requires each of them.
inline constexpr std::array All{Patrol, ChasePlayer, LookingAtPlayer, Terrified, FollowBait, DisarmBait};
}  // namespace States

}  // namespace Game::Actors::AI
