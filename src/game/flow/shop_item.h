#pragma once

#include <cstdint>
#include <string>

#include <glm/vec4.hpp>

#include "game/base/attire.h"

namespace Game::Managers {

/// A piece the shop sells: its name (the word the wardrobe keeps), what is worn and its price.
/// The slot it fills is the attire's type (Head, Eyes or Coat): one piece a slot.
struct ShopItem {
    std::string name;
    const Actors::Attire* attire = nullptr;  ///< owned by the content
    std::int32_t price = 0;
    glm::vec4 color{1.0f};  ///< the piece's colour, for the shop's swatch

    Actors::AttireType Slot() const { return attire ? attire->Type : Actors::AttireType::Head; }
};

}  // namespace Game::Managers
