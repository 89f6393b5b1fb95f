/*
 * Takes a "Bait" prop from level JSON to a working object. LevelWith wraps the prop's text in a
 * minimal level, ContentLoader reads it into a description while collecting problems, and
 * LevelBuilder turns the description into a template that the scene instantiates. The first test
 * follows that whole path and then switches the bait on; the second stops after reading and looks
 * only at the problems.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/base/actor_skin_data.h"
#include "game/content/content_kinds.h"
#include "game/content/content_loader.h"
#include "game/content/level_builder.h"
#include "game/flow/level.h"
#include "game/props/enemy_distraction.h"

namespace {
using namespace Game::Content;

std::string LevelWith(const std::string& prop) {
    return R"({ "name": "T", "maxLevelTime": 30, "floor": { "size": [10, 10] },
        "finish": { "position": [0, 0, 4] }, "player": { "position": [0, 0, -4] }, "spawnPoints": [],
        "props": [ )" + prop + " ] }";
}

TEST(BaitKind, BuildsADeviceWithAHiddenDiscAndAWorkSpot) {
    ContentProblems problems;
    LevelDesc desc = ContentLoader::ReadLevel(
        LevelWith(R"({ "type": "Bait", "name": "Radio", "position": [2, 0, 1], "radius": 2.5, "disableTime": 4,
                       "deactivator": [0, 0, -1] })"),
        "t.json", problems, ContentKinds::Standard());
    ASSERT_TRUE(problems.Empty()) << problems.Report();
    // The level has no spawn points, so the skin lookup can answer null for every name.
    LevelBuilder builder([](const std::string&) -> const Game::Actors::ActorSkinData* { return nullptr; });
    Engine::Scene scene;
    Engine::GameObject& level = scene.Instantiate(builder.Make(desc)->LevelTemplate());
    auto* bait = level.GetComponentInChildren<Game::World::EnemyDistraction>(true);
    ASSERT_TRUE(bait);
    EXPECT_EQ(bait->gameObject().Name(), "Radio");
    EXPECT_FLOAT_EQ(bait->distractionRadius, 2.5f);
    EXPECT_FLOAT_EQ(bait->disableTime, 4.0f);
    ASSERT_TRUE(bait->destructor);
    EXPECT_FALSE(bait->destructor->gameObject().ActiveSelf()) << "the disc shows only while on";
    EXPECT_NEAR(bait->destructor->Position().x, 2.0f, 1e-5f);
    // The component sits at the deactivator spot, not at the prop's own position: z is 1 + (-1) =
    // 0, while the disc above stays at the prop's x of 2.
    EXPECT_NEAR(bait->Position().z, 0.0f, 1e-5f) << "the work spot is 1 unit in front";
    EXPECT_FALSE(bait->IsActive());
    bait->Activate();
    EXPECT_TRUE(bait->destructor->gameObject().ActiveSelf());
    const glm::vec3 disc = bait->destructor->LocalScale();
    // The scale across is the diameter, twice the radius: 2 * 2.5 = 5.
    EXPECT_FLOAT_EQ(disc.x, 5.0f);
    EXPECT_FLOAT_EQ(disc.y, 0.05f);
    EXPECT_FLOAT_EQ(disc.z, 5.0f);
}

TEST(BaitKind, ABaitWithoutARadiusOrWithUnknownKeysIsRefused) {
    struct Case {
        const char* prop;
        const char* mention;
    };
    // The last case has a valid radius beside the misspelt key, so a missing radius cannot be what
    // gets reported.
    for (const Case& c : {Case{R"({ "type": "Bait", "position": [0, 0, 0] })", "radius"},
                          Case{R"({ "type": "Bait", "position": [0, 0, 0], "radius": -1 })", "positive radius"},
                          Case{R"({ "type": "Bait", "position": [0, 0, 0], "radius": 2, "radious": 2 })",
                               "unknown field"}}) {
        SCOPED_TRACE(c.prop);
        ContentProblems problems;
        ContentLoader::ReadLevel(LevelWith(c.prop), "t.json", problems, ContentKinds::Standard());
        EXPECT_TRUE(problems.Mentions(c.mention)) << problems.Report();
    }
}

}  // namespace
