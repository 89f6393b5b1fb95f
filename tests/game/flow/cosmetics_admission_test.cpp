#include <string>

#include <gtest/gtest.h>

#include "../bots/vision_world_fixture.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/actors/actor_attire_controller.h"

namespace QfTest {
namespace {

using namespace Game::Actors;

// The player with the shop's pieces on, a guard watching it and a private area around it.
struct CosmeticsAdmissionTest : VisionWorld {
    void WearShopPieces() {
        for (const char* piece : {"top_hat", "aviators", "crimson_coat"})
            for (const auto& item : content->ShopItems())
                if (item.name == piece)
                    Of<ActorAttireController>(*player).WearAttire(*item.attire);
    }
    Engine::GameObject* Worn(AttireType slot) { return Of<ActorAttireController>(*player).Worn(slot); }
};

// What the guard's cone and the area decide follows the skin alone, pieces on or off.
TEST_F(CosmeticsAdmissionTest, ShopPiecesNeverChangeWhatAnAreaOrAConeDecides) {
    struct Case {
        const char* area;  // the skin the area admits
        const char* worn;  // the player's skin
        bool admitted;
    } cases[] = {{"guard", "agent", false}, {"guard", "guard", true}, {"waiter", "chef", false}};
    for (const Case& c : cases)
        for (bool dressed : {false, true}) {
            SCOPED_TRACE(std::string(c.worn) + " in " + c.area + (dressed ? ", dressed" : ""));
            SpawnPlayer({0.0f, 0.0f, 5.0f});
            Actor& bot = SpawnBot({0.0f, 0.0f, 0.0f}, 0.0f);
            Engine::GameObject& area = Private({0.0f, 0.0f, 2.5f}, {6.0f, 2.0f, 10.0f}, c.area);
            Of<ActorSkinChanger>(*player).SetSkin(Skin(c.worn));
            if (dressed) {
                WearShopPieces();
                ASSERT_NE(Worn(AttireType::Head), nullptr);
            }
            MovePlayer({0.0f, 0.0f, 5.0f});
            Frames(90);  // past the detection timer
            EXPECT_EQ(PlayerAreas().CanBeInCurrentArea(), c.admitted);
            EXPECT_TRUE(Vision(bot).CanSeePlayer());
            EXPECT_EQ(world.crimes.empty(), c.admitted) << "reported unless admitted";
            world.crimes.clear();
            scene.DestroyImmediate(&area);
            scene.DestroyImmediate(&bot.gameObject());
            scene.DestroyImmediate(&player->gameObject());
            world.alive.clear();
            world.spawned.clear();
            player = nullptr;
        }
}

// A disguise keeps the hat and the glasses on the new model; the coat belongs to the agent's own
// outfit, so the uniform shows instead, and the coat is back with the agent's own skin.
TEST_F(CosmeticsAdmissionTest, ADisguiseKeepsTheHatAndShowsItsUniformOverTheCoat) {
    SpawnPlayer({0.0f, 0.0f, 0.0f});
    WearShopPieces();
    ASSERT_NE(Worn(AttireType::Coat), nullptr);
    Of<ActorSkinChanger>(*player).SetSkin(Skin("guard"));
    Frames(1);
    Game::Actors::Skin* model = Of<ActorSkinChanger>(*player).CurrentSkin();
    ASSERT_NE(model, nullptr);
    for (AttireType slot : {AttireType::Head, AttireType::Eyes}) {
        Engine::GameObject* piece = Worn(slot);
        ASSERT_NE(piece, nullptr) << ToString(slot);
        EXPECT_TRUE(piece->transform().IsChildOf(model->transform())) << "on the disguise's model";
    }
    EXPECT_EQ(Worn(AttireType::Coat), nullptr);
    Of<ActorSkinChanger>(*player).SetSkin(Skin("agent"));
    Frames(1);
    EXPECT_NE(Worn(AttireType::Coat), nullptr);
    EXPECT_NE(Worn(AttireType::Head), nullptr);
}

}  // namespace
// Pieces put on after the figure was taken show through walls with it, in its colour: otherwise
// a coat would hide the body behind it and the body's silhouette would show over the coat.
TEST_F(CosmeticsAdmissionTest, WornPiecesShowThroughWallsWithTheFigure) {
    SpawnPlayer({0.0f, 0.0f, 0.0f});
    Frames(2);
    WearShopPieces();
    const glm::vec4 figure = player->Component<ActorSkinChanger>()
                                 .CurrentSkin()
                                 ->gameObject()
                                 .GetComponentInChildren<Engine::Render::MeshRenderer>()
                                 ->silhouette;
    ASSERT_GT(figure.a, 0.0f);
    for (AttireType slot : {AttireType::Head, AttireType::Eyes, AttireType::Coat}) {
        SCOPED_TRACE(std::string(ToString(slot)));
        Engine::GameObject* worn = Worn(slot);
        ASSERT_NE(worn, nullptr);
        for (auto* r : worn->GetComponentsInChildren<Engine::Render::MeshRenderer>(true)) {
            if (!r->GetMaterial()->transparent) {
                EXPECT_EQ(r->silhouette, figure) << r->gameObject().Name();
            }
        }
    }
}

}  // namespace QfTest
