/*
 * Checks the marker that shows a bot's mood: a canvas group that scales up and down, and two
 * images that take turns. Each show or hide switches to the other image, which takes the new
 * sprite and fades in while the old one fades out; the root scaling runs beside this on its own,
 * longer clock. The tests call the viewer, advance a counted number of frames and compare scale
 * and alpha with the values due at that moment.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "game/actors/actor.h"
#include "game/bots/emotions_viewer.h"

namespace {
using Engine::UI::Image;
using Engine::UI::Sprite;
using Game::Actors::Actor;
using Game::Actors::EmotionsViewer;

constexpr float kDt = 0.025f;  // a frame; 0.15 s is 6 frames, 0.3 s is 12

// A bot with a marker: root canvas group and two images below it; linear eases so that
// mid-way values can be checked.
struct MarkerTest : ::testing::Test {
    // Members initialise in this order and the references below come from the scene or from an
    // object above them, so scene has to stay first and marker has to follow bot.
    Engine::Scene scene;
    Engine::GameObject& bot = scene.CreateObject("bot");
    Actor& actor = bot.AddComponent<Actor>();
    EmotionsViewer& viewer = bot.AddComponent<EmotionsViewer>();
    Engine::GameObject& marker = scene.CreateObject("marker", &bot.transform());
    Engine::UI::CanvasGroup& group = marker.AddComponent<Engine::UI::CanvasGroup>();
    Image& image0 = scene.CreateObject("image0", &marker.transform()).AddComponent<Image>();
    Image& image1 = scene.CreateObject("image1", &marker.transform()).AddComponent<Image>();
    Sprite smile{"smile", "smile.png", 8, 8}, grin{"grin", "grin.png", 8, 8},
        angry{"angry", "angry.png", 8, 8};

    void SetUp() override {
        viewer.SetMarker(group, image0, image1);
        // These eases govern the root scaling and not the fades, which is why the alpha checks go
        // through the engine's default ease.
        viewer.SetEases(Engine::Ease::Linear, Engine::Ease::Linear);
        actor.CollectComponents();
        actor.Init();
    }
    float RootScale() const { return group.transform().LocalScale().x; }
    void Run(int frames) { scene.RunFrames(frames, kDt); }
};

TEST_F(MarkerTest, StartsInvisible) {
    for (Image* image : {&image0, &image1})
        EXPECT_EQ(image->Color(), glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    EXPECT_EQ(group.transform().LocalScale(), glm::vec3(0.0f));
    EXPECT_FALSE(viewer.IsShown());
    EXPECT_EQ(viewer.CurrentActiveImageIndex(), 0);
}

TEST_F(MarkerTest, ShowingScalesUpWhileTheFirstSpriteFadesIn) {
    // The active index starts at 0 and flips with the call, so the first sprite lands in image1.
    viewer.ShowMarker(&smile, false);
    EXPECT_TRUE(viewer.IsShown());
    EXPECT_EQ(viewer.CurrentActiveImageIndex(), 1);
    EXPECT_EQ(image1.sprite, &smile) << "the first sprite goes to the second image";
    // Three frames are 0.075 s: half of the 0.15 s fade, but a quarter of the 0.3 s scaling, hence
    // 0.25 for the root.
    Run(3);
    EXPECT_NEAR(image1.Alpha(), Engine::EvaluateEase(Engine::kDefaultEase, 0.5f), 1e-4f)
        << "fades use the default ease, not the authored one";
    EXPECT_NEAR(RootScale(), 0.25f, 1e-4f);
    Run(3);
    EXPECT_NEAR(image1.Alpha(), 1.0f, 1e-5f);
    EXPECT_NEAR(image0.Alpha(), 0.0f, 1e-5f);
    EXPECT_NEAR(RootScale(), 0.5f, 1e-4f);
    Run(6);
    EXPECT_EQ(group.transform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(MarkerTest, ASecondShowOnlyCrossFadesWithThePulse) {
    viewer.ShowMarker(&smile, false);
    // Two of the six fade frames leave the smile partly visible. The cross-fade has to go on from
    // that alpha and not jump to 1 first, which the product with smileAlpha below checks.
    Run(2);
    viewer.ShowMarker(&angry, true);
    EXPECT_EQ(viewer.CurrentActiveImageIndex(), 0);
    EXPECT_EQ(image0.sprite, &angry);
    EXPECT_EQ(image1.sprite, &smile);
    const float smileAlpha = image1.Alpha();
    EXPECT_GT(smileAlpha, 0.0f);
    EXPECT_LT(smileAlpha, 1.0f) << "the first fade was stopped half-way";

    Run(3);  // half the fade time: the pulse is at its peak
    EXPECT_NEAR(image0.transform().LocalScale().x, 1.35f, 1e-4f);
    EXPECT_NEAR(image1.transform().LocalScale().x, 1.35f, 1e-4f);
    EXPECT_NEAR(image1.Alpha(), smileAlpha * (1.0f - Engine::EvaluateEase(Engine::kDefaultEase, 0.5f)),
                1e-4f);
    Run(3);  // fades done, the pulse settles over the next half fade time
    EXPECT_NEAR(image0.Alpha(), 1.0f, 1e-5f);
    EXPECT_NEAR(image1.Alpha(), 0.0f, 1e-5f);
    EXPECT_NEAR(image0.transform().LocalScale().x, 1.35f, 1e-4f);
    // Counted from the second show, the scale is 1.35 at frames 3 and 6 and back at 1 by frame 9,
    // so the pulse outlasts the fades by three frames.
    Run(3);
    EXPECT_NEAR(image0.transform().LocalScale().x, 1.0f, 1e-5f);
    EXPECT_NEAR(image1.transform().LocalScale().x, 1.0f, 1e-5f);

    // The root kept its first scaling: 12 frames after the first show it is at 1, not restarted.
    Run(1);
    // 2 + 3 + 3 + 3 + 1 frames make the 12. Had the second show restarted the scaling, only 10 of
    // its 12 frames would be over and the root would still be below 1.
    EXPECT_EQ(group.transform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(MarkerTest, HidingWhileHiddenStartsNoScalingButStillFlipsTheImage) {
    // Half scale makes a hide scaling visible if one starts; from the initial 0, scaling to 0
    // would change nothing. The 12 frames below cover a full scaling.
    group.transform().SetLocalScale(glm::vec3(0.5f));
    viewer.HideMarker();
    EXPECT_EQ(viewer.CurrentActiveImageIndex(), 1);
    EXPECT_EQ(image1.sprite, nullptr);
    Run(12);
    EXPECT_EQ(group.transform().LocalScale(), glm::vec3(0.5f)) << "no hide scaling was started";
}

TEST_F(MarkerTest, ShowingDuringAHideScalesBackUpFromWhereItIs) {
    viewer.ShowMarker(&smile, false);
    Run(12);
    viewer.HideMarker();
    EXPECT_FALSE(viewer.IsShown());
    Run(6);
    EXPECT_NEAR(RootScale(), 0.5f, 1e-4f);
    // The new scaling covers the remaining half in the full 12 frames, so at its middle the root
    // is at 0.5 + 0.5 * 6 / 12 = 0.75.
    viewer.ShowMarker(&grin, false);
    Run(6);
    EXPECT_NEAR(RootScale(), 0.75f, 1e-4f) << "from 0.5 towards 1 over the full scale time";
    Run(6);
    EXPECT_EQ(group.transform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(MarkerTest, SpritesAlternateBetweenTheImages) {
    const Sprite* shown[] = {&smile, &grin, &angry};
    const int expectedIndex[] = {1, 0, 1};
    // No frame runs between the shows, so index and sprite have to change in the call itself, even
    // with the previous fade unfinished.
    for (int i = 0; i < 3; ++i) {
        viewer.ShowMarker(shown[i], false);
        EXPECT_EQ(viewer.CurrentActiveImageIndex(), expectedIndex[i]);
        EXPECT_EQ((expectedIndex[i] == 0 ? image0 : image1).sprite, shown[i]);
    }
}

TEST_F(MarkerTest, RandomMarkersDrawFromTheirPools) {
    viewer.happySprites = {&smile, &grin};
    viewer.angrySprites = {&angry};
    // The fixed seed makes the 40 draws repeatable, so the checks on which sprites turned up do
    // not depend on luck.
    Engine::Random::InitState(7);
    std::vector<const Sprite*> drawn;
    for (int i = 0; i < 40; ++i) {
        viewer.ShowRandomHappyMarker();
        drawn.push_back((viewer.CurrentActiveImageIndex() == 0 ? image0 : image1).sprite);
    }
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), &smile), drawn.end());
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), &grin), drawn.end()) << "the last element is drawn too";
    EXPECT_EQ(std::find(drawn.begin(), drawn.end(), &angry), drawn.end());

    viewer.ShowRandomAngryMarker();
    EXPECT_EQ((viewer.CurrentActiveImageIndex() == 0 ? image0 : image1).sprite, &angry);
    // An empty pool is allowed: the active image then ends up with a null sprite.
    viewer.angrySprites.clear();
    viewer.ShowRandomAngryMarker();
    EXPECT_EQ((viewer.CurrentActiveImageIndex() == 0 ? image0 : image1).sprite, nullptr);
}

TEST_F(MarkerTest, RunningFadesEndWithTheBot) {
    viewer.ShowMarker(&smile, true);
    // A third of the way into the fade, so tweens are still under way when the bot goes. The
    // marker and its images are children of the bot, so the fixture's references to them must not
    // be used after Destroy.
    Run(2);
    scene.Destroy(&bot);
    Run(20);  // the sanitizer build fails here if a tween still wrote to a released image
    EXPECT_EQ(scene.Find("bot"), nullptr);
}

}  // namespace
