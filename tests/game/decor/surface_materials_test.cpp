// The scene's surface materials: one per pattern, shared by every piece of it in any colour and
// by every level built in the scene, so pieces of a pattern merge into one static batch; and a
// textured piece shows its vertex colour on average, as a plain one would.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/render/batch_keys.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/static_batches.h"
#include "engine/render/texture.h"
#include "game/content/content_loader.h"
#include "game/content/level_builder.h"
#include "game/decor/surface_materials.h"

namespace {

using namespace Game::Content;
using Engine::Render::SurfacePattern;

const SurfacePattern kPatterns[] = {SurfacePattern::Tiles, SurfacePattern::Planks, SurfacePattern::Carpet,
                                    SurfacePattern::Brick, SurfacePattern::Stone};

TEST(SurfaceMaterials, ATexturedSurfaceShowsItsVertexColourOnAverage) {
    Engine::Scene scene;
    Game::Decor::SurfaceMaterials& surfaces = Game::Decor::SurfaceMaterials::Of(scene);
    for (SurfacePattern p : kPatterns) {
        SCOPED_TRACE(static_cast<int>(p));
        const Engine::Render::Material& m = *surfaces.For(p);
        const auto* texture = dynamic_cast<const Engine::Render::Texture2D*>(m.GetTexture("_MainTex"));
        ASSERT_NE(texture, nullptr);
        double sum = 0.0;
        const std::vector<std::uint8_t>& px = texture->Pixels();
        for (std::size_t i = 0; i < px.size(); i += 4)
            sum += (px[i] + px[i + 1] + px[i + 2]) / (3.0 * 255.0);
        const double mean = sum / static_cast<double>(px.size() / 4) * m.Color().r;
        EXPECT_GT(mean, 0.85);
        EXPECT_LT(mean, 1.08);
        EXPECT_FLOAT_EQ(m.GetFloat("_WorldUV"), 1.0f) << "laid by world position";
    }
}

// Two levels, each with walls, floors of planks in two colours and one of tiles, all of it inside
// one of the squares of the ground that batches are made per.
constexpr const char* kLevel = R"({ "name": "T", "maxLevelTime": 30, "floor": { "size": [12, 12] },
    "walls": [{ "from": [1, 6], "to": [6, 6] }, { "from": [1, 1], "to": [1, 6] }],
    "finish": { "position": [0, 0, 4] }, "player": { "position": [0, 0, -4] }, "spawnPoints": [],
    "decor": [ { "type": "Planks", "position": [3, 0, 2], "size": [1, 0.01, 1] },
               { "type": "Planks", "position": [4, 0, 3], "size": [1, 0.01, 2], "color": [0.3, 0.2, 0.1, 1] },
               { "type": "Tiles", "position": [3, 0, 4], "size": [1, 0.01, 1] } ] })";

TEST(SurfaceMaterials, PiecesOfAPatternShareOneMaterialAndMergeIntoOneBatch) {
    ContentProblems problems;
    const LevelDesc level = ContentLoader::ReadLevel(kLevel, "t.json", problems, ContentKinds::Standard());
    ASSERT_TRUE(problems.Empty()) << problems.Report();
    Engine::Scene scene;
    Engine::GameObject& first = scene.CreateObject("First");
    Engine::GameObject& second = scene.CreateObject("Second");
    const LevelBuilder builder([](const std::string&) { return nullptr; });
    builder.Build(first, level);
    builder.Build(second, level);

    const Engine::Render::Material* brick =
        Game::Decor::SurfaceMaterials::Of(scene).For(SurfacePattern::Brick).get();
    std::vector<Engine::Render::MeshRenderer*> statics;
    for (auto* r : first.GetComponentsInChildren<Engine::Render::MeshRenderer>(true))
        if (r->IsStatic())
            statics.push_back(r);
    Engine::Transform& walls = *second.transform().Find("Walls");
    ASSERT_EQ(walls.ChildCount(), 2);
    for (int i = 0; i < walls.ChildCount(); ++i)
        EXPECT_EQ(walls.GetChild(i).gameObject().GetComponent<Engine::Render::MeshRenderer>()->GetMaterial(),
                  brick)
            << "a level built again in the scene makes no texture anew";
    Engine::Render::BatchKeys keys;
    Engine::Render::StaticBatches batches;
    batches.Update(statics, keys);
    int decor = 0, obstacle = 0;
    for (const auto& b : batches.Batches()) {
        decor += b.layer == Engine::Layers::Decor;
        obstacle += b.layer == Engine::Layers::Obstacle;
    }
    EXPECT_EQ(decor, 2) << "planks (both colours) and tiles";
    EXPECT_EQ(obstacle, 2) << "the walls' bricks and their plain trim";
}

}  // namespace
