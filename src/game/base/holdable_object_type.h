#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

#include "engine/core/prefab.h"

namespace Game::Actors {

/// The kinds of object an actor can carry in its right hand.
enum class HoldableObjectType : std::int32_t { Phone = 0, Glass = 1, FoodPlate = 2 };

std::string_view ToString(HoldableObjectType type);
/// The kind spelt `name` as `ToString` spells it, or none.
std::optional<HoldableObjectType> ParseHoldableObjectType(std::string_view name);

/// Authored: the template of each kind; each template's root carries a `HoldableObject`.
using DropableTemplatesDictionary = std::map<HoldableObjectType, Engine::Prefab>;

}  // namespace Game::Actors
