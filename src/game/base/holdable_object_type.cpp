/*
 * Names the carried object kinds and finds a kind by name, trying each one's ToString spelling in
 * turn.
 */
#include "game/base/holdable_object_type.h"

namespace Game::Actors {

std::string_view ToString(HoldableObjectType type) {
    switch (type) {
        case HoldableObjectType::Phone:
            return "Phone";
        case HoldableObjectType::Glass:
            return "Glass";
        case HoldableObjectType::FoodPlate:
            return "FoodPlate";
    }
    // Fallback for a value cast from outside 0 to 2.
    return "HoldableObjectType(?)";
}

std::optional<HoldableObjectType> ParseHoldableObjectType(std::string_view name) {
    // Extend together with the switch, otherwise a new kind has a name that cannot be parsed.
    for (HoldableObjectType t : {HoldableObjectType::Phone, HoldableObjectType::Glass, HoldableObjectType::FoodPlate})
        if (ToString(t) == name)
            return t;
    return std::nullopt;
}

}  // namespace Game::Actors
