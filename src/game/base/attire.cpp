/*
 * Turns attire types into their spellings and back, with parsing built on ToString so that both
 * directions share one set of spellings.
 */
#include "game/base/attire.h"

namespace Game::Actors {

std::string_view ToString(AttireType type) {
    switch (type) {
        case AttireType::Head:
            return "Head";
        case AttireType::Body:
            return "Body";
        case AttireType::Legs:
            return "Legs";
        case AttireType::Shoes:
            return "Shoes";
        case AttireType::Eyes:
            return "Eyes";
        case AttireType::Coat:
            return "Coat";
    }
    // Reached only by a number outside the enum, such as a cast 0; parsing this text gives none.
    return "AttireType(?)";
}

std::optional<AttireType> ParseAttireType(std::string_view name) {
    // A new type must join this list as well as the switch, or its name will not parse.
    for (AttireType t : {AttireType::Head, AttireType::Body, AttireType::Legs, AttireType::Shoes,
                         AttireType::Eyes, AttireType::Coat})
        if (ToString(t) == name)
            return t;
    return std::nullopt;
}

}  // namespace Game::Actors
