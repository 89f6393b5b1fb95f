/*
 * Edits and reads a table with one 32-bit row per layer, where a set bit means the two layers
 * interact.
 */
#include "engine/physics/layer_collision_matrix.h"

#include <stdexcept>
#include <string>

namespace Engine::Physics {

void LayerCollisionMatrix::IgnoreLayerCollision(int a, int b, bool ignore) {
    for (int l : {a, b})
        if (l < 0 || l >= Layers::Count)
            throw std::out_of_range("IgnoreLayerCollision: layer " + std::to_string(l) + " is not in 0..31");
    auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
    if (ignore) {
        // Both rows change together to keep the table symmetric: for layers 2 and 5, row 2 loses
        // bit 5 and row 5 loses bit 2.
        rows_[ua] &= ~(1u << b);
        rows_[ub] &= ~(1u << a);
    } else {
        rows_[ua] |= 1u << b;
        rows_[ub] |= 1u << a;
    }
}

std::uint32_t LayerCollisionMatrix::CollisionMask(int layer) const {
    if (layer < 0 || layer >= Layers::Count)
        return 0;
    return rows_[static_cast<std::size_t>(layer)];
}

}  // namespace Engine::Physics
