#pragma once

#include <map>
#include <memory>

#include "engine/core/scene_system.h"
#include "engine/render/surface_textures.h"

namespace Engine {
class Scene;
}
namespace Engine::Render {
class Material;
}

namespace Game::Decor {

/// The textured materials of level surfaces (walls, floors, walks), one per pattern, kept by
/// the scene for as long as it lives: every piece of one pattern shares one material and one
/// texture, so all of them merge into the same static batches, and a level built again in the
/// same scene makes no texture anew.
///
/// Each texture is laid in world space at the real size of its pattern's pieces (bricks of
/// 0.5 x 0.2 m, tiles of 0.6 m, boards of 1.2 x 0.2 m), so pieces line up wherever they
/// stand. The textures are greys: a piece's colour and its shading are in its vertices, so one
/// material serves a pattern in every colour.
class SurfaceMaterials : public Engine::SceneSystem {
  public:
    explicit SurfaceMaterials(Engine::Scene&) {}
    /// The scene's surface materials, added on first use.
    static SurfaceMaterials& Of(Engine::Scene& scene);

    /// The material of `pattern`, made on the first ask.
    const std::shared_ptr<Engine::Render::Material>& For(Engine::Render::SurfacePattern pattern);

  private:
    std::map<Engine::Render::SurfacePattern, std::shared_ptr<Engine::Render::Material>> made_;
};

}  // namespace Game::Decor
