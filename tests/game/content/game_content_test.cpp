/*
 * Loads the shipped catalog and checks what it yields: skins and whom they admit, level grids,
 * transitions, holdable templates, and the bot and player templates. Each test gets a fresh
 * fixture, so the catalog is read again for each one. The template tests instantiate their actor
 * into the fixture's scene and look for the components it should and should not have.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/image.h"
#include "game/actors/actor.h"
#include "game/actors/actor_animator.h"
#include "game/actors/actor_holdable_objects_controller.h"
#include "game/actors/actor_input.h"
#include "game/actors/actor_movement.h"
#include "game/actors/actor_skin_changer.h"
#include "game/actors/actor_visuals.h"
#include "game/bots/actor_ai_controller.h"
#include "game/bots/emotions_viewer.h"
#include "game/content/game_content.h"

namespace {
using namespace Game::Actors;

struct GameContentTest : ::testing::Test {
    std::unique_ptr<Game::Content::GameContent> content =
        Game::Content::GameContent::Load(std::filesystem::path(QF_ASSETS_DIR) / "catalog.json");
    // Declared after the content, so it is destroyed first, while the content its objects were
    // instantiated from still exists.
    Engine::Scene scene;
};

TEST_F(GameContentTest, SkinsCarryTheirPermissionsAndLevelsTheirGrids) {
    const ActorSkinData* chef = content->FindSkin("chef");
    const ActorSkinData* waiter = content->FindSkin("waiter");
    ASSERT_TRUE(chef && waiter);
    // The area's skin is the first argument and the visitor's the second; for this pair, swapping
    // them reverses the answer.
    EXPECT_TRUE(ActorSkinData::Admits(chef, waiter)) << "a chef's area admits waiters";
    EXPECT_FALSE(ActorSkinData::Admits(waiter, chef));
    EXPECT_EQ(content->FindSkin("nobody"), nullptr);
    ASSERT_GE(content->FirstLevels().size(), 2u);
    ASSERT_TRUE(content->FirstLevels()[0]->grid);
    EXPECT_EQ(content->FirstLevels()[0]->grid->width, 16) << "8 m across in cells of 0.5 m";
    EXPECT_NE(content->FindTransition("FadeIn"), nullptr);
    EXPECT_EQ(content->HoldableTemplates().size(), 3u);
}

TEST_F(GameContentTest, TheBotTemplateWearsAMarkerItCanShow) {
    Engine::GameObject& bot = scene.Instantiate(content->BotTemplate());
    auto* actor = bot.GetComponent<Actor>();
    ASSERT_NE(actor, nullptr);
    actor->Init();
    EXPECT_EQ(actor->Components()->GetDirect<ActorInput>(), nullptr) << "bots have no stick";
    actor->Component<ActorSkinChanger>().SetSkin(*content->FindSkin("guard"));
    actor->Component<ActorHoldableObjectsController>().AddDropable(HoldableObjectType::Glass);
    auto& emotions = actor->Component<EmotionsViewer>();
    emotions.ShowRandomAngryMarker();
    // Thirty frames of 0.02 s give the marker 0.6 s, by which time its scale must have passed 0.9.
    scene.RunFrames(30, 0.02f);
    EXPECT_TRUE(emotions.IsShown());
    Engine::GameObject* marker = bot.transform().Find("MarkerCanvas/Marker")
                                     ? &bot.transform().Find("MarkerCanvas/Marker")->gameObject()
                                     : nullptr;
    ASSERT_NE(marker, nullptr);
    EXPECT_GT(marker->transform().LocalScale().x, 0.9f);
    // The active index counts the marker's children, so this picks the one picture now showing.
    const auto* image = marker->transform()
                            .GetChild(emotions.CurrentActiveImageIndex())
                            .gameObject()
                            .GetComponent<Engine::UI::Image>();
    ASSERT_NE(image->sprite, nullptr);
}

TEST_F(GameContentTest, ThePlayerTemplateHasItsInputMovementAndAnimation) {
    Engine::GameObject& player = scene.Instantiate(content->PlayerTemplate());
    auto* actor = player.GetComponent<Actor>();
    ASSERT_NE(actor, nullptr);
    // Init is not called here: these components are searched for in the object's tree, not through
    // the actor.
    EXPECT_NE(player.GetComponentInChildren<ActorMovement>(), nullptr);
    EXPECT_NE(player.GetComponentInChildren<ActorPlayerInput>(), nullptr);
    EXPECT_NE(player.GetComponentInChildren<ActorAnimator>(), nullptr);
    EXPECT_EQ(player.GetComponentInChildren<Game::Actors::AI::ActorAIController>(), nullptr);
}

}  // namespace
