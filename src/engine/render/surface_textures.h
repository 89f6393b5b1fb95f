#pragma once

#include <cstdint>
#include <memory>

#include <glm/vec4.hpp>

#include "engine/render/texture.h"

namespace Engine::Render {

/// Kinds of surface the generator draws.
enum class SurfacePattern {
    Tiles,   ///< square tiles in grout
    Planks,  ///< wooden floor boards with grain, ends staggered from row to row
    Carpet,  ///< a fine woven pile with a faint diamond motif
    Brick,   ///< running-bond bricks (twice as wide as high) in mortar
    Stone,   ///< irregular flagstones in mortar
};

/// What to generate. Colours are linear RGBA in 0..1.
struct SurfaceTextureDef {
    SurfacePattern pattern = SurfacePattern::Tiles;
    glm::vec4 baseColor{0.8f, 0.8f, 0.8f, 1.0f};   ///< tiles, boards, pile, bricks, stones
    glm::vec4 jointColor{0.4f, 0.4f, 0.4f, 1.0f};  ///< grout, gaps, weave, mortar
    /// Cells across the texture (tiles per row, boards, bricks per row, stones per row);
    /// fewer cells make each one larger on the surface. 1 to `size` / 4.
    int cells = 4;
    /// How much the shade of one cell differs from another's (0: all alike, 1: strongly).
    float variation = 0.15f;
    /// Side of the square texture in pixels: a power of two from 8 to 1024.
    int size = 256;
    std::uint32_t seed = 1;
};

/// Tileable surface textures made at start instead of shipped as images. Each wraps around
/// seamlessly on both axes and comes with repeat wrapping and mipmaps, ready for
/// `Material::SetMainTexture` with `Material::SetMainTextureScale`.
class SurfaceTextures {
  public:
    /// Throws std::invalid_argument when `size` or `cells` is out of range.
    static std::shared_ptr<Texture2D> Generate(const SurfaceTextureDef& def);
};

}  // namespace Engine::Render
