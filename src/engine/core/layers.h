#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

/// The 32 object layers and their names. The table is fixed at start-up and read-only after.
///
/// Layer numbers: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI",
/// 8 "PrivateArea", 9 "Enemy", 10 "Ground", 11 "Outline", 12 "Player", 13 "Obstacle",
/// 14 "Interactable", 15 "Wall", 16 "Decor".
class Layers {
  public:
    static constexpr int Count = 32;
    static constexpr int Default = 0;
    static constexpr int TransparentFX = 1;
    static constexpr int IgnoreRaycast = 2;
    static constexpr int Water = 4;
    static constexpr int UI = 5;
    static constexpr int PrivateArea = 8;
    static constexpr int Enemy = 9;
    static constexpr int Ground = 10;
    static constexpr int Outline = 11;
    static constexpr int Player = 12;
    static constexpr int Obstacle = 13;
    static constexpr int Interactable = 14;
    static constexpr int Wall = 15;
    static constexpr int Decor = 16;

    /// The layer number of a name, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    /// The name of a layer, or "" for an unnamed or out-of-range number.
    static std::string_view LayerToName(int layer);
    /// A bit mask of the named layers; unknown names are skipped.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    static constexpr std::uint32_t Mask(int layer) {
        return layer >= 0 && layer < Count ? (1u << layer) : 0u;
    }
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;
};

}  // namespace Engine
