/*
 * Maps layer names to numbers and back by searching one fixed table, and combines names into bit
 * masks.
 */
#include "engine/core/layers.h"

namespace Engine {
namespace {
// The position in the list is the layer number, so order matters. Slots 17 to 31 are not listed
// and hold empty names.
constexpr std::array<std::string_view, Layers::Count> kNames = {
    "Default",
    "TransparentFX",
    "Ignore Raycast",
    "",
    "Water",
    "UI",
    "",
    "",
    "PrivateArea",
    "Enemy",
    "Ground",
    "Outline",
    "Player",
    "Obstacle",
    "Interactable",
    "Wall",
    "Decor",
};
}

int Layers::NameToLayer(std::string_view name) {
    // Without this check an empty name would match an unnamed slot.
    if (name.empty())
        return -1;
    for (int i = 0; i < Count; ++i)
        if (kNames[static_cast<std::size_t>(i)] == name)
            return i;
    return -1;
}

std::string_view Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= Count)
        return {};
    return kNames[static_cast<std::size_t>(layer)];
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (auto n : names)
        mask |= Mask(NameToLayer(n));
    return mask;
}

}  // namespace Engine
