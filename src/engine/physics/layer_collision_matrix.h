#pragma once

#include <array>
#include <cstdint>

#include "engine/core/layers.h"

namespace Engine::Physics {

/// Which pairs of layers collide and report contacts and trigger overlaps. Symmetric; every
/// pair collides until told otherwise. Queries are not affected (they take their own masks).
class LayerCollisionMatrix {
  public:
    LayerCollisionMatrix() { rows_.fill(Layers::AllLayers); }

    /// Whether objects on layers `a` and `b` (0..31) interact. Out-of-range layers never do.
    bool Collides(int a, int b) const {
        if (a < 0 || a >= Layers::Count || b < 0 || b >= Layers::Count)
            return false;
        return (rows_[static_cast<std::size_t>(a)] >> b) & 1u;
    }
    /// Turns the interaction between layers `a` and `b` off (`ignore`) or on. Throws
    /// std::out_of_range for a layer outside 0..31.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    /// The layers that interact with `layer`, as a mask.
    std::uint32_t CollisionMask(int layer) const;

  private:
    std::array<std::uint32_t, Layers::Count> rows_{};
};

}  // namespace Engine::Physics
