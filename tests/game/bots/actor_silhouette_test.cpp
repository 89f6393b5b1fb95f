// Who shows through walls, in which colour, and how actors look in the dark.
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/actors/actor_silhouette.h"
#include "vision_world_fixture.h"

namespace QfTest {
namespace {

using namespace Game::Actors;
using Engine::Render::MeshRenderer;

using SilhouetteTest = VisionWorld;

// The renderers of the model the actor wears now, the blob shadow under its feet included.
std::vector<MeshRenderer*> ModelParts(Actor& a) {
    Skin* skin = a.Component<ActorSkinChanger>().CurrentSkin();
    EXPECT_NE(skin, nullptr);
    return skin ? skin->gameObject().GetComponentsInChildren<MeshRenderer>(true)
                : std::vector<MeshRenderer*>{};
}

// The silhouette every opaque part of the model carries; fails when the parts disagree or a
// translucent part (the blob shadow) carries one.
glm::vec4 SilhouetteOf(Actor& a) {
    const std::vector<MeshRenderer*> parts = ModelParts(a);
    EXPECT_GT(parts.size(), 10u);
    glm::vec4 shared{-1.0f};
    for (MeshRenderer* r : parts) {
        if (r->GetMaterial()->transparent) {
            EXPECT_EQ(r->silhouette.a, 0.0f) << r->gameObject().Name();
            continue;
        }
        if (shared.a < 0.0f)
            shared = r->silhouette;
        EXPECT_EQ(r->silhouette, shared) << r->gameObject().Name();
    }
    return shared;
}

glm::vec4 RingColor(Actor& player) {
    for (int i = 0; i < player.transform().ChildCount(); ++i)
        if (Engine::GameObject& c = player.transform().GetChild(i).gameObject(); c.Name() == "AgentRing")
            return c.GetComponent<MeshRenderer>()->GetMaterial()->Color();
    ADD_FAILURE() << "no ring";
    return {};
}

TEST_F(SilhouetteTest, TheAgentShowsInItsRingsBlueAndBotsQuieterUntilTheyDie) {
    Actor& agent = SpawnPlayer({0.0f, 0.0f, 0.0f});
    Actor& bot = SpawnBot({5.0f, 0.0f, 0.0f});
    Frames(2);
    const glm::vec4 agentLook = SilhouetteOf(agent);
    EXPECT_EQ(glm::vec3(agentLook), glm::vec3(RingColor(agent)));
    EXPECT_GT(agentLook.a, 0.0f);
    const glm::vec4 botLook = SilhouetteOf(bot);
    EXPECT_GT(botLook.a, 0.0f);
    EXPECT_LT(botLook.a, agentLook.a) << "bots show less strongly than the agent";
    EXPECT_NE(glm::vec3(botLook), glm::vec3(agentLook));

    // A disguise is a new model: it shows through walls in the agent's colour all the same.
    Of<ActorSkinChanger>(agent).SetSkin(Skin("guard"));
    EXPECT_EQ(SilhouetteOf(agent), agentLook);

    bot.Kill();
    EXPECT_EQ(SilhouetteOf(bot).a, 0.0f) << "a body on the floor no longer shows through walls";
}

// Every opaque part's colour, in the order of the model's renderers.
std::vector<glm::vec4> Colors(Actor& a) {
    std::vector<glm::vec4> out;
    for (MeshRenderer* r : ModelParts(a))
        if (!r->GetMaterial()->transparent)
            out.push_back(r->GetMaterial()->Color());
    return out;
}

TEST_F(SilhouetteTest, ActorsDimInTheDarkAndBrightenAgainOutOfIt) {
    Dark({0.0f, 0.0f, 0.0f}, {4.0f, 2.0f, 4.0f});
    Actor& agent = SpawnPlayer({10.0f, 0.0f, 0.0f});
    Actor& inside = SpawnBot({1.0f, 0.0f, 1.0f});
    Actor& outside = SpawnBot({-10.0f, 0.0f, 0.0f});
    const std::vector<glm::vec4> agentLit = Colors(agent), botLit = Colors(outside);
    Frames(60);
    EXPECT_EQ(Colors(outside), botLit);
    EXPECT_EQ(Colors(agent), agentLit);
    const float dim = Of<ActorSilhouette>(inside).darkBrightness;
    ASSERT_LT(dim, 1.0f);
    const std::vector<glm::vec4> botDark = Colors(inside);
    ASSERT_EQ(botDark.size(), botLit.size());
    for (std::size_t i = 0; i < botDark.size(); ++i) {
        EXPECT_NEAR(botDark[i].r, botLit[i].r * dim, 1e-4f);
        EXPECT_NEAR(botDark[i].b, botLit[i].b * dim, 1e-4f);
        EXPECT_EQ(botDark[i].a, botLit[i].a);
    }

    MovePlayer({0.0f, 0.0f, 0.0f});
    Frames(3);
    const float fading = Of<ActorSilhouette>(agent).Brightness();
    EXPECT_GT(fading, dim) << "the change is gradual";
    EXPECT_LT(fading, 1.0f);
    Frames(60);
    EXPECT_FLOAT_EQ(Of<ActorSilhouette>(agent).Brightness(), dim);
    MovePlayer({10.0f, 0.0f, 0.0f});
    Frames(60);
    EXPECT_EQ(Colors(agent), agentLit) << "back to its own colours, not a darker copy of them";
}

}  // namespace
}  // namespace QfTest
