#include "game/decor/decor_piece.h"

#include "engine/core/layers.h"
#include "engine/core/rotation.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/decor/surface_materials.h"

namespace Game::Decor {

Engine::GameObject& BuildPiece(const Authoring::LevelBuildContext& ctx, const Authoring::PropPlacement& at,
                               const std::string& fallbackName, const PieceLook& look) {
    Engine::Scene& scene = ctx.parent.scene();
    Engine::GameObject& root =
        scene.CreateObject(at.name.empty() ? fallbackName : at.name, &ctx.parent.transform());
    root.transform().SetLocalPosition(at.position);
    root.transform().SetLocalRotation(Engine::Euler(0.0f, at.heading, 0.0f));
    if (look.collider) {
        root.SetLayer(Engine::Layers::Obstacle);
        root.AddComponent<Engine::Physics::BoxCollider>(look.size).SetCenter({0.0f, look.size.y / 2, 0.0f});
    }
    // The colours are in the mesh's vertices: every piece's white material is alike, and every
    // floor of a pattern shares the scene's one material of it, so all decor of a square of the
    // ground is a draw per material.
    Engine::GameObject& shape = scene.CreateObject("Look", &root.transform());
    shape.SetLayer(Engine::Layers::Decor);
    shape
        .AddComponent<Engine::Render::MeshRenderer>(
            look.mesh, look.surface ? SurfaceMaterials::Of(scene).For(TextureOf(*look.surface))
                                    : Engine::Render::Material::Lit(glm::vec4(1.0f)))
        .SetStatic(true);
    return root;
}

}  // namespace Game::Decor
