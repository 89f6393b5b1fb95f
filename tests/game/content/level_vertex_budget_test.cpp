// What a shipped level's static geometry costs to draw: its floor, walls and surroundings are
// textured surfaces of a few vertices each, not a mesh per brick or flagstone, so a whole level
// stays within a small budget (drawn in the view and again into the shadow map).
#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/base/actor_skin_data.h"
#include "game/content/content_loader.h"
#include "game/content/level_builder.h"
#include "game/flow/level.h"

namespace {
using namespace Game::Content;

const Game::Actors::ActorSkinData* AnySkin(const std::string&) {
    static const Game::Actors::ActorSkinData skin;
    return &skin;
}

struct StaticCost {
    std::size_t vertices = 0, triangles = 0;
};

StaticCost StaticMeshesOf(const Engine::GameObject& root) {
    StaticCost cost;
    for (const auto* r : root.GetComponentsInChildren<Engine::Render::MeshRenderer>(true))
        if (r->IsStatic() && r->GetMesh()) {
            cost.vertices += r->GetMesh()->Vertices().size();
            cost.triangles += static_cast<std::size_t>(r->GetMesh()->TriangleCount());
        }
    return cost;
}

struct Budget {
    const char* file;
    std::size_t vertices;
};

TEST(LevelVertexBudget, ShippedLevelsStayWithinTheirStaticVertexBudget) {
    const ContentSet set = ContentLoader::Load(std::filesystem::path(QF_ASSETS_DIR) / "catalog.json");
    const Budget budgets[] = {{"level08.json", 10000}, {"level20.json", 10000}};
    for (const Budget& b : budgets) {
        SCOPED_TRACE(b.file);
        const LevelDesc* desc = nullptr;
        for (const LevelDesc& l : set.levels)
            if (std::filesystem::path(l.file).filename() == b.file)
                desc = &l;
        ASSERT_NE(desc, nullptr);
        Engine::Scene scene;
        Engine::GameObject& root = scene.Instantiate(LevelBuilder(AnySkin).Make(*desc)->LevelTemplate());
        const StaticCost cost = StaticMeshesOf(root);
        std::printf("COUNT static_vertices_%s %zu\nCOUNT static_triangles_%s %zu\n", b.file, cost.vertices,
                    b.file, cost.triangles);
        EXPECT_LE(cost.vertices, b.vertices);
    }
}

}  // namespace
