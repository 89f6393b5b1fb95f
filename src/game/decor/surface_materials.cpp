#include "game/decor/surface_materials.h"

#include <glm/vec2.hpp>

#include "engine/core/scene.h"
#include "engine/render/material.h"

namespace Game::Decor {
namespace {

using Engine::Render::SurfacePattern;

// The grey of a texture's cells. Below white, so cells the generator makes lighter than the
// rest keep their shade; the material's colour lifts the average back to the vertex colour.
constexpr float kCellGrey = 0.8f;

struct Look {
    int cells;         // cells across the texture
    float variation;   // of one cell's shade from another's
    float joint;       // shade of the joints against the cells
    glm::vec2 span;    // world metres one copy of the texture covers (u, v)
    glm::vec2 offset;  // of the texture, in copies
};

Look LookOf(SurfacePattern p) {
    switch (p) {
        case SurfacePattern::Tiles:  // 0.6 m tiles
            return {4, 0.12f, 0.62f, {2.4f, 2.4f}, {0.0f, 0.0f}};
        case SurfacePattern::Planks:  // boards of 1.2 x 0.2 m running along x
            return {8, 0.15f, 0.5f, {2.4f, 1.6f}, {0.0f, 0.0f}};
        case SurfacePattern::Carpet:  // a faint motif every 0.25 m
            return {8, 0.1f, 0.7f, {2.0f, 2.0f}, {0.0f, 0.0f}};
        case SurfacePattern::Brick:  // 0.5 x 0.2 m bricks, the first course on a 0.12 m skirting
            return {4, 0.1f, 0.72f, {2.0f, 1.6f}, {0.0f, 0.05f}};
        case SurfacePattern::Stone:
            break;
    }
    return {6, 0.12f, 0.5f, {4.2f, 3.0f}, {0.0f, 0.0f}};  // flags of about 0.7 x 0.5 m
}

}  // namespace

SurfaceMaterials& SurfaceMaterials::Of(Engine::Scene& scene) {
    return scene.GetOrAddSystem<SurfaceMaterials>();
}

const std::shared_ptr<Engine::Render::Material>& SurfaceMaterials::For(SurfacePattern pattern) {
    std::shared_ptr<Engine::Render::Material>& m = made_[pattern];
    if (m)
        return m;
    const Look look = LookOf(pattern);
    Engine::Render::SurfaceTextureDef def;
    def.pattern = pattern;
    def.baseColor = {kCellGrey, kCellGrey, kCellGrey, 1.0f};
    def.jointColor = {kCellGrey * look.joint, kCellGrey * look.joint, kCellGrey * look.joint, 1.0f};
    def.cells = look.cells;
    def.variation = look.variation;
    def.size = 256;
    def.seed = 1 + static_cast<std::uint32_t>(pattern);
    m = Engine::Render::Material::Lit({1.0f / kCellGrey, 1.0f / kCellGrey, 1.0f / kCellGrey, 1.0f});
    m->SetMainTexture(Engine::Render::SurfaceTextures::Generate(def));
    m->SetMainTextureScale(1.0f / look.span, true, look.offset);
    return m;
}

}  // namespace Game::Decor
