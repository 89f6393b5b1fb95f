/*
 * Runs particle effects in simulated time and checks when they count as playing, when they end,
 * and where their particles are. Playing and emitting are separate states: a stopped effect emits
 * no more but may still have living particles. Time passes only through the scene's frames, so
 * each wait is a number of fixed 0.02 second steps.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/render/particle_system.h"

namespace {

using namespace Engine;
using namespace Engine::Render;

TEST(ParticleSystem, PlayStopAndIsPlayingForEachPreset) {
    struct Case {
        const char* name;
        ParticleSettings settings;
    };
    for (const Case& c :
         {Case{"smoke", ParticleSettings::SmokePuff()}, Case{"bubbles", ParticleSettings::PoisonBubbles()},
          Case{"sparkle", ParticleSettings::Sparkle()}}) {
        Scene scene;
        auto& fx = scene.CreateObject(c.name).AddComponent<ParticleSystem>(c.settings);
        EXPECT_FALSE(fx.IsPlaying()) << c.name;
        fx.Play();
        scene.RunFor(0.3f, 0.02f);
        EXPECT_TRUE(fx.IsPlaying()) << c.name;
        EXPECT_GT(fx.ParticleCount(), 0) << c.name;
        fx.Stop();
        EXPECT_FALSE(fx.IsEmitting());
        // Nothing is emitted after the stop, so one full lifetime outlasts even the youngest
        // particle; the extra 0.1 seconds adds five steps of margin.
        scene.RunFor(c.settings.lifetime + 0.1f, 0.02f);
        EXPECT_FALSE(fx.IsPlaying()) << c.name << ": stopped effects end when their last particle dies";
    }
}

TEST(ParticleSystem, OneShotEndsByItselfLoopingDoesNot) {
    Scene scene;
    auto& puff = scene.CreateObject("Puff").AddComponent<ParticleSystem>(ParticleSettings::SmokePuff());
    auto& bubbles =
        scene.CreateObject("Bubbles").AddComponent<ParticleSystem>(ParticleSettings::PoisonBubbles());
    puff.Play();
    bubbles.Play();
    scene.RunFor(5.0f, 0.02f);
    EXPECT_FALSE(puff.IsPlaying());
    EXPECT_TRUE(bubbles.IsPlaying());
    bubbles.Stop(true);
    // No frame runs between the stop and this check, so the clearing has to happen inside the
    // call.
    EXPECT_FALSE(bubbles.IsPlaying()) << "stop with clear removes living particles at once";
}

TEST(ParticleSystem, ParticlesStayWhereTheyWereEmitted) {
    Scene scene;
    auto& o = scene.CreateObject("Emitter");
    ParticleSettings s = ParticleSettings::SmokePuff();
    // Without speed or gravity the particles cannot drift, so a large x could come only from the
    // emitter's move.
    s.speed = 0.0f;
    s.gravity = glm::vec3(0.0f);
    auto& fx = o.AddComponent<ParticleSystem>(s);
    // Play has to come before the move: the test relies on particles emitted at the starting
    // place, and playing afterwards would put them near x = 50.
    fx.Play();
    o.transform().SetPosition({50, 0, 0});
    scene.Frame(0.02f);
    DrawItem item;
    ASSERT_TRUE(fx.GetDrawItem({}, item));
    EXPECT_LT(item.mesh->LocalBounds().max.x, 5.0f) << "particles are in world space";
}

}  // namespace
