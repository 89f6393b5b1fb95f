/*
 * Checks the "Chandelier" prop from level JSON to its fall. The JSON is wrapped in a minimal
 * level, read into a description and, in the first test, built and instantiated in a scene with
 * physics. That test checks the held state, then activates the holder and runs frames until the
 * ring is down. The second test only reads faulty props and checks the file, place and wording of
 * the single problem each one gives.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/base/actor_skin_data.h"
#include "game/content/content_kinds.h"
#include "game/content/content_loader.h"
#include "game/content/level_builder.h"
#include "game/flow/level.h"
#include "game/props/chandelier.h"
#include "game/props/chandelier_holder.h"

namespace {
using namespace Game::Content;

std::string LevelWith(const std::string& prop) {
    return R"({ "name": "T", "maxLevelTime": 30, "floor": { "size": [10, 10] },
        "finish": { "position": [0, 0, 4] }, "player": { "position": [0, 0, -4] }, "spawnPoints": [],
        "props": [ )" + prop + " ] }";
}

TEST(ChandelierKind, HangsARingFromTheCeilingOverItsSpotWithAHolderThatReleasesIt) {
    ContentProblems problems;
    LevelDesc desc = ContentLoader::ReadLevel(
        LevelWith(R"({ "type": "Chandelier", "name": "Hall", "position": [1, 0, 2], "heading": 90, "height": 5,
                       "chain": 1.5, "radius": 0.8, "holder": [0, 0, 2], "killSpeed": 0.7, "mass": 30 })"),
        "t.json", problems, ContentKinds::Standard());
    ASSERT_TRUE(problems.Empty()) << problems.Report();
    LevelBuilder builder([](const std::string&) -> const Game::Actors::ActorSkinData* { return nullptr; });
    Engine::Scene scene;
    // Physics joins the scene before the level's bodies and colliders are created; the fall at the
    // end of the test depends on it.
    scene.GetOrAddSystem<Engine::Physics::PhysicsWorld>();
    Engine::GameObject& level = scene.Instantiate(builder.Make(desc)->LevelTemplate());
    auto* holder = level.GetComponentInChildren<Game::World::ChandelierHolder>(true);
    auto* chandelier = level.GetComponentInChildren<Game::World::Chandelier>(true);
    ASSERT_TRUE(holder && chandelier);
    EXPECT_EQ(holder->gameObject().transform().Parent()->gameObject().Name(), "Hall");
    EXPECT_NE(holder->gameObject().GetComponent<Engine::Physics::Collider>(), nullptr)
        << "the interaction range finds the holder by a collider on its own object";
    // A heading of 90 turns the holder's offset (0, 0, 2) into (2, 0, 0); added to the prop's
    // position (1, 0, 2), that gives (3, 0, 2).
    EXPECT_NEAR(glm::distance(holder->Position(), glm::vec3(3, 0, 2)), 0.0f, 1e-4f) << "turned by the heading";
    EXPECT_FLOAT_EQ(chandelier->killSpeed, 0.7f);
    Engine::Physics::Rigidbody* body = chandelier->gameObject().GetComponent<Engine::Physics::Rigidbody>();
    ASSERT_TRUE(body);
    // The holder must refer to this very body, since activating it is what lets the body fall.
    // Until then the body is kinematic and gravity does not move it.
    EXPECT_EQ(holder->_chandelier.Get(), body);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FLOAT_EQ(body->Mass(), 30.0f);
    // The ring hangs at the height less the chain, 5 - 1.5 = 3.5, straight above the prop's x and
    // z.
    EXPECT_NEAR(glm::distance(body->Position(), glm::vec3(1, 3.5f, 2)), 0.0f, 1e-4f);
    EXPECT_NE(scene.Find("Rose"), nullptr);
    EXPECT_NE(scene.Find("Candle"), nullptr);

    holder->Activate();
    EXPECT_TRUE(holder->IsActive());
    // 150 frames at 1/60 s make 2.5 s, ample for a drop of about 3.5 units, which takes some 0.85
    // s at 9.8 units/s².
    scene.RunFrames(150, 1.0f / 60.0f);
    EXPECT_LT(body->Position().y, 0.5f) << "fallen to the floor";
    EXPECT_NE(scene.Find("Link"), nullptr) << "the chain stays hanging";
}

TEST(ChandelierKind, BadFormsAreReportedWhereTheyAre) {
    struct Case {
        const char* prop;
        const char* location;
        const char* mention;
    };
    // Each prop has one fault and leaves out the other fields, which must therefore be optional,
    // or a second problem would be counted. In the chain case, 3 - 2.5 leaves the ring 0.5 above
    // the floor, less than the 1 required.
    for (const Case& c :
         {Case{R"({ "type": "Chandelier", "position": [0, 0, 0], "height": 1 })", "/props/0/height", "above 1.5"},
          Case{R"({ "type": "Chandelier", "position": [0, 0, 0], "height": 3, "chain": 2.5 })", "/props/0/chain",
               "at least 1 above the floor"},
          Case{R"({ "type": "Chandelier", "position": [0, 0, 0], "radius": 0 })", "/props/0/radius", "positive"},
          Case{R"({ "type": "Chandelier", "position": [0, 0, 0], "killSpeed": -1 })", "/props/0/killSpeed",
               "below zero"},
          Case{R"({ "type": "Chandelier", "position": [0, 0, 0], "mass": "heavy" })", "/props/0/mass", ""},
          Case{R"({ "type": "Chandelier", "position": [0, 0, 0], "speedThreshold": 1 })",
               "/props/0/speedThreshold", "unknown field"}}) {
        SCOPED_TRACE(c.prop);
        ContentProblems problems;
        ContentLoader::ReadLevel(LevelWith(c.prop), "t.json", problems, ContentKinds::Standard());
        // Exactly one problem is required, so a fault may not set off follow-up reports; this also
        // guards the All()[0] reads below. A failure here ends the whole test, leaving the
        // remaining cases unrun.
        ASSERT_EQ(problems.Count(), 1u) << problems.Report();
        EXPECT_EQ(problems.All()[0].file, "t.json");
        EXPECT_EQ(problems.All()[0].location, c.location);
        EXPECT_TRUE(problems.Mentions(c.mention)) << problems.Report();
    }
}

}  // namespace
