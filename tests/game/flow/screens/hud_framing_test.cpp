#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/content/shipped_game_fixture.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/actors/actor.h"
#include "game/flow/enemy_manager.h"
#include "game/flow/game_manager.h"
#include "game/flow/player_manager.h"

namespace {
using namespace Game::Managers;
using Engine::UI::Rect;

struct Screen {
    int width, height;
};

// The parts of the play-time HUD that hide what is under them.
const char* const kHud[] = {"ClockPanel", "PauseButton", "Hint", "ExitArrow", "KeysRow"};

bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Every shipped level is started in a portrait and a landscape screen; at the first frame of
// play, no actor's figure may be drawn under the clock, the pause button, the hint or the exit
// badge: a threat hidden behind the HUD is one the player cannot see coming. The figures are
// printed, so a run of this test is also the framing's report.
struct HudFraming : QfTest::ShippedGameTest, ::testing::WithParamInterface<Screen> {
    // The screen rectangle an actor's figure covers (feet to head, shoulder to shoulder).
    Rect Figure(const Engine::Render::Camera& camera, const Game::Actors::Actor& actor) {
        const glm::vec3 at = actor.transform().Position();
        Rect r{glm::vec2(1e9f), glm::vec2(-1e9f)};
        for (glm::vec3 d : {glm::vec3(-0.35f, 0, -0.35f), glm::vec3(0.35f, 0, 0.35f),
                            glm::vec3(-0.35f, 1.8f, 0.35f), glm::vec3(0.35f, 1.8f, -0.35f)}) {
            const glm::vec3 p = camera.WorldToScreenPoint(at + d, GetParam().width, GetParam().height);
            r.min = glm::min(r.min, glm::vec2(p));
            r.max = glm::max(r.max, glm::vec2(p));
        }
        return r;
    }
    bool OnScreen(const Rect& r) {
        return r.max.x > 0 && r.max.y > 0 && r.min.x < static_cast<float>(GetParam().width) &&
               r.min.y < static_cast<float>(GetParam().height);
    }
};

TEST_P(HudFraming, NoActorStartsUnderTheHud) {
    const int levels = static_cast<int>(content->FirstLevels().size());
    for (int level = 1; level <= levels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        StartGame(level);
        scene->screen() = {GetParam().width, GetParam().height};
        scene->RunFrames(20, 0.02f);
        Tap("StartButton");
        for (int i = 0; i < 400 && !GameManager::IsGameActive(); ++i)
            scene->Frame(0.02f);
        ASSERT_TRUE(GameManager::IsGameActive());
        scene->Frame(0.02f);
        const Engine::Render::Camera* camera = Engine::Render::Camera::Main(*scene);
        ASSERT_NE(camera, nullptr);

        std::vector<Rect> hud;
        for (const char* name : kHud)
            if (Engine::GameObject* o = scene->Find(name); o && o->ActiveInHierarchy())
                hud.push_back(o->GetComponent<Engine::UI::RectTransform>()->ScreenRect());
        std::vector<const Game::Actors::Actor*> actors{GameManager::Manager<PlayerManager>().SpawnedActor()};
        for (const auto& bot : GameManager::Manager<EnemyManager>().SpawnedEnemies())
            actors.push_back(bot.Get());
        int shown = 0, hidden = 0;
        for (const Game::Actors::Actor* actor : actors) {
            ASSERT_NE(actor, nullptr);
            const Rect figure = Figure(*camera, *actor);
            if (!OnScreen(figure))
                continue;
            ++shown;
            for (std::size_t h = 0; h < hud.size(); ++h)
                if (Overlap(figure, hud[h])) {
                    ++hidden;
                    const glm::vec3 at = actor->transform().Position();
                    std::printf("  %s at (%.1f, %.1f) is under the HUD's %s\n",
                                actor->gameObject().Name().c_str(), at.x, at.z, kHud[h]);
                }
        }
        EXPECT_EQ(hidden, 0) << "overlaps with the HUD";
        std::printf("level %d at %dx%d: %d actors on screen, %d under the HUD\n", level, GetParam().width,
                    GetParam().height, shown, hidden);
        scene.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(PortraitAndLandscape, HudFraming,
                         ::testing::Values(Screen{1080, 1920}, Screen{1920, 1080}), [](const auto& info) {
                             return info.param.width < info.param.height ? "Portrait" : "Landscape";
                         });

}  // namespace
