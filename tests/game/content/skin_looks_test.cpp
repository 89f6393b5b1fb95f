/*
 * Checks how a humanoid's look is put together from skins, first on plain descriptions and then on
 * real actors with the shipped content. A bot's look comes from one skin; a player's comes from
 * two, the skin that gives the clothes and the agent's own, which gives the person and the outfit
 * parts marked as kept. The first test compares the looks as data, while the second changes skins
 * through the skin changer and searches the built model for the scarf.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "game/actors/actor.h"
#include "game/actors/actor_skin_changer.h"
#include "game/content/game_content.h"
#include "game/content/skin_looks.h"

namespace {
using namespace Game::Content;
using Engine::Anim::HumanoidLook;

// Only the name and outfit are set; the tests fill in the colours and height they compare, and the
// rest keeps its defaults.
SkinDesc Skin(const std::string& name, std::vector<OutfitPartDesc> outfit) {
    SkinDesc s;
    s.name = name;
    s.outfit = std::move(outfit);
    return s;
}

// Gives the first garment with that part name, or null when none is worn. The pointer leads into
// the look's own outfit, so the look has to outlive it.
const Engine::Anim::HumanoidGarment* Part(const HumanoidLook& look, const std::string& part) {
    auto it = std::find_if(look.outfit.begin(), look.outfit.end(), [&](auto& g) { return g.part == part; });
    return it == look.outfit.end() ? nullptr : &*it;
}

TEST(SkinLooks, ThePlayerWearsTheSkinsClothesAndKeepsItsOwnCue) {
    const glm::vec4 red{0.9f, 0.1f, 0.1f, 1}, blue{0.1f, 0.2f, 0.9f, 1}, green{0.1f, 0.5f, 0.1f, 1};
    // The last value of each part says whether it is kept under other clothes: the scarf is, the
    // gloves are not.
    SkinDesc agent = Skin("agent", {{"scarf", red, true}, {"gloves", blue, false}});
    agent.hairColor = {0.8f, 0.4f, 0.1f, 1};
    agent.headColor = {0.9f, 0.7f, 0.6f, 1};
    agent.height = 0.95f;
    SkinDesc guard = Skin("guard", {{"cap", green, false}, {"scarf", blue, false}});
    guard.hairColor = {0.1f, 0.1f, 0.1f, 1};
    guard.bodyColor = green;
    guard.height = 1.1f;

    const HumanoidLook bot = SkinLooks::Bot(guard);
    EXPECT_EQ(bot.outfit.size(), 2u);
    EXPECT_EQ(bot.hair, guard.hairColor);
    EXPECT_EQ(Part(bot, "scarf")->color, blue) << "a bot wears the skin's own scarf";

    // The order of arguments matters: first the skin whose clothes are worn, then the skin of the
    // person wearing them.
    const HumanoidLook disguised = SkinLooks::Player(guard, agent);
    EXPECT_EQ(disguised.shirt, green) << "the clothes are the guard's";
    ASSERT_NE(Part(disguised, "cap"), nullptr);
    ASSERT_NE(Part(disguised, "scarf"), nullptr);
    EXPECT_EQ(Part(disguised, "scarf")->color, red) << "the agent's kept scarf replaces the guard's";
    EXPECT_EQ(disguised.outfit.size(), 2u) << "one scarf, not two";
    EXPECT_EQ(Part(disguised, "gloves"), nullptr) << "only kept parts come along";
    EXPECT_EQ(disguised.hair, agent.hairColor) << "the person stays the agent";
    EXPECT_EQ(disguised.skin, agent.headColor);
    // 1.8 times the agent's 0.95 is 1.71; the guard's 1.1 would give 1.98.
    EXPECT_FLOAT_EQ(disguised.height, 1.8f * 0.95f);

    const HumanoidLook own = SkinLooks::Player(agent, agent);
    EXPECT_EQ(own.outfit.size(), 2u) << "in its own skin the agent wears its outfit once";
}

// The shipped skins on real actors: whatever the agent puts on, its scarf comes too; the guard
// it took the clothes from has none.
TEST(SkinLooks, TheAgentsCueSurvivesEverySkinChange) {
    auto content = GameContent::Load(std::filesystem::path(QF_ASSETS_DIR) / "catalog.json");
    Engine::Scene scene;
    // An actor with only what changes its skin.
    auto actor = [&](bool bot) -> Game::Actors::ActorSkinChanger& {
        Engine::GameObject& o = scene.CreateObject(bot ? "bot" : "player");
        auto& a = o.AddComponent<Game::Actors::Actor>();
        auto& skins = o.AddComponent<Game::Actors::ActorSkinChanger>();
        // Whether the actor is a bot is settled before the first SetSkin, since the same skin must
        // come out with the scarf for a player and without it for a bot.
        skins.SetIsBot(bot);
        skins.SetMainBehaviour(&a);
        // Collecting comes after both components are added, so that the skin changer is there to
        // be found.
        a.CollectComponents();
        a.Init();
        return skins;
    };
    // Looks the scarf up by its exact path in the current skin's model, so renaming a joint breaks
    // the lookup. Ask again after each SetSkin, because the current skin may be another object.
    auto scarf = [](Game::Actors::ActorSkinChanger& skins) -> const Engine::Render::MeshRenderer* {
        Engine::Transform* wrap =
            skins.CurrentSkin()->transform().Find("Model/HipsJoint/SpineJoint/scarf:Wrap");
        return wrap ? wrap->gameObject().GetComponent<Engine::Render::MeshRenderer>() : nullptr;
    };
    auto& player = actor(false);
    player.SetSkin(*content->FindSkin("agent"));
    ASSERT_NE(scarf(player), nullptr);
    // A copy of the colour, not a reference, so it can still be compared once the agent's first
    // skin has been replaced.
    const glm::vec4 own = scarf(player)->GetMaterial()->Color();
    for (const char* role : {"guard", "waiter", "chef", "diner", "civilian"}) {
        SCOPED_TRACE(role);
        // The same player goes from role to role without changing back to the agent, so the scarf
        // has to survive a chain of changes, not just one.
        player.SetSkin(*content->FindSkin(role));
        ASSERT_NE(scarf(player), nullptr);
        EXPECT_EQ(scarf(player)->GetMaterial()->Color(), own);
        auto& bot = actor(true);
        bot.SetSkin(*content->FindSkin(role));
        EXPECT_EQ(scarf(bot), nullptr) << "a bot in the same skin has no scarf";
    }
}

}  // namespace
