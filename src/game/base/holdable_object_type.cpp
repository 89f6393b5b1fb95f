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
    return "HoldableObjectType(?)";
}

}  // namespace Game::Actors
