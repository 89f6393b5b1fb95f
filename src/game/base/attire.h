#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/prefab.h"

namespace Game::Actors {

/// Where an attire is worn. There is no 0. Eyes (glasses) hang on the head beside a hat; a coat
/// covers the torso of the wearer's own outfit.
enum class AttireType : std::int32_t { Head = 1, Body = 2, Legs = 3, Shoes = 4, Eyes = 5, Coat = 6 };

std::string_view ToString(AttireType type);
/// The type spelt `name` as `ToString` spells it, or none.
std::optional<AttireType> ParseAttireType(std::string_view name);

/// An attire asset (a hat, a belt, shoes): what its pick-up shows in the level and what is worn.
/// Owned by the content catalog; pick-ups and the wearer point at it.
struct Attire {
    /// Asset name, for messages.
    std::string Name;
    AttireType Type = AttireType::Head;
    /// Shown on the pick-up in the level.
    Engine::Prefab PreviewObject;
    /// What is worn on the body; only the first is used.
    std::vector<Engine::Prefab> VisualObjects;
};

}  // namespace Game::Actors
