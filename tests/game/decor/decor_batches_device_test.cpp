// Decor drawn on a real (offscreen) device: every piece merges into the level's static batches,
// so more chairs cost no more draws, and a slow device's render settings drop them all.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "engine/core/rotation.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/offscreen.h"
#include "engine/render/render_system.h"
#include "game/content/content_loader.h"
#include "game/content/level_builder.h"

namespace {

using namespace Game::Content;

// A level of one room with `chairs` chairs in rows (of alternating colours), a table and a rug.
// Each chair is a little wider than the last, so no two could share one instanced call: only
// the static batches keep the count down. The chairs stay inside one of their squares of the ground.
std::string RoomWithChairs(int chairs) {
    std::string decor =
        R"([{ "type": "Table", "position": [0, 0, 2] }, { "type": "Rug", "position": [0, 0, -2] })";
    for (int i = 0; i < chairs; ++i)
        decor += R"(, { "type": "Chair", "position": [)" + std::to_string(-5.0 + 0.5 * (i % 8)) + ", 0, " +
                 std::to_string(-5.0 + 0.5 * (i / 8)) + "], " +
                 (i % 2 ? R"("color": [0.2, 0.3, 0.7, 1], )" : "") + R"("size": [)" +
                 std::to_string(0.4 + 0.01 * i) + R"(, 0.9, 0.45], )" + R"("heading": )" +
                 std::to_string(i * 30) + " }";
    return R"({ "name": "T", "maxLevelTime": 30, "floor": { "size": [12, 12] },
               "walls": [{ "from": [-6, 6], "to": [6, 6] }],
               "finish": { "position": [0, 0, 4] }, "player": { "position": [0, 0, -4] },
               "spawnPoints": [], "decor": )" +
           decor + "]}";
}

class DecorDraws : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        loop = QfTest::OpenOffscreen(160, 120, error);
        ASSERT_TRUE(loop) << "no offscreen context (SDL offscreen driver with EGL): " << error;
    }
    // The draw calls of one frame of the room with `chairs` chairs, seen from above.
    int DrawsWith(int chairs, std::uint32_t skipped = 0) {
        Engine::Scene scene;
        loop->Attach(scene);
        ContentProblems problems;
        const LevelDesc level =
            ContentLoader::ReadLevel(RoomWithChairs(chairs), "t.json", problems, ContentKinds::Standard());
        EXPECT_TRUE(problems.Empty()) << problems.Report();
        LevelBuilder([](const std::string&) { return nullptr; }).Build(scene.CreateObject("Level"), level);
        auto& cam = scene.CreateObject("Camera");
        cam.AddComponent<Engine::Render::Camera>();
        cam.transform().SetPosition({0, 14, -6});
        cam.transform().SetRotation(Engine::Euler(65.0f, 0.0f, 0.0f));
        auto* render = scene.GetSystem<Engine::Render::RenderSystem>();
        render->settings.skippedLayers = skipped;
        loop->RunFrame();
        loop->RunFrame();
        return render->LastFrameStats().drawCalls;
    }

    std::unique_ptr<Engine::Platform::AppLoop> loop;
};

TEST_F(DecorDraws, MoreChairsCostNoMoreDraws) {
    const int few = DrawsWith(2);
    EXPECT_GT(few, 0);
    EXPECT_EQ(DrawsWith(40), few);
}

TEST_F(DecorDraws, SkippingTheDecorLayerDropsEveryPiece) {
    const int all = DrawsWith(10);
    const int without = DrawsWith(10, Engine::Layers::Mask(Engine::Layers::Decor));
    EXPECT_LT(without, all);
    EXPECT_EQ(without, DrawsWith(0, Engine::Layers::Mask(Engine::Layers::Decor)))
        << "the level's own floor and walls stay";
}

}  // namespace
