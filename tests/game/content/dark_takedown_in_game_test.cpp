#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/scene.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "game/actors/actor.h"
#include "game/actors/actor_holdable_objects_controller.h"
#include "game/actors/dinner_plate.h"
#include "game/bots/player_area_detector.h"
#include "game/content/game_content.h"
#include "game/content/main_scene_builder.h"
#include "game/flow/enemy_manager.h"
#include "game/flow/game_manager.h"
#include "game/flow/player_manager.h"

namespace {
namespace fs = std::filesystem;
using namespace Game::Managers;

// The shipped supper level played headless with the on-screen stick: the player walks into the
// dark pantry, waits for the waiter to turn to the wall, then walks up against his back. Bodies
// that touch must be within the kill distance, or only a bot walking into the player is reached;
// the plate he carried then rides in the player's hand without pushing the player.
TEST(DarkTakedownInGame, APlayerWhoWalkedIntoTheDarkTakesOutTheWaiterAndHoldsHisPlate) {
    const fs::path dir =
        fs::temp_directory_path() / ("qf_dark_takedown_in_game_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    fs::copy(QF_ASSETS_DIR, dir / "assets", fs::copy_options::recursive);
    const fs::path catalogFile = dir / "assets" / "catalog.json";
    std::string catalog;
    {
        std::ifstream in(catalogFile);
        catalog.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string first = R"("first": ["levels/level01.json")";
    const auto at = catalog.find(first);
    ASSERT_NE(at, std::string::npos);
    catalog.replace(at, first.size(), R"("first": ["levels/level08.json")");
    std::ofstream(catalogFile) << catalog;

    auto content = Game::Content::GameContent::Load(catalogFile);
    {
        Engine::SceneSettings settings;
        settings.dataDirectory = dir / "data";
        Engine::Scene scene(settings);
        scene.screen() = {540, 960};
        Game::Content::MainSceneBuilder::Build(scene, *content);
        scene.RunFrames(20, 0.02f);  // the home window's fade-in
        Engine::GameObject* start = scene.Find("StartButton");
        ASSERT_NE(start, nullptr);
        const glm::vec2 c = start->GetComponent<Engine::UI::RectTransform>()->ScreenRect().Center();
        scene.input().QueueTouch(9, Engine::TouchPhase::Began, c);
        scene.input().QueueTouch(9, Engine::TouchPhase::Ended, c);
        scene.RunFrames(5, 0.02f);
        ASSERT_TRUE(GameManager::IsGameActive());

        Game::Actors::Actor& player = *GameManager::Manager<PlayerManager>().SpawnedActor();
        auto* areas = player.Components()->GetDirect<Game::Actors::PlayerAreaDetector>();
        ASSERT_NE(areas, nullptr);
        // Walks the player with the on-screen stick, steering at `to` every frame.
        Engine::UI::Joystick* stick = nullptr;
        for (int i = 0; i < scene.RootCount() && !stick; ++i)
            stick = scene.Root(i).GetComponentInChildren<Engine::UI::Joystick>();
        ASSERT_NE(stick, nullptr);
        auto walkTo = [&](glm::vec3 to, const std::function<bool()>& done) {
            const auto r = stick->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
            const float radius = stick->handleRange * 0.5f * std::min(r.Size().x, r.Size().y);
            scene.input().QueueTouch(3, Engine::TouchPhase::Began, r.Center());
            for (int i = 0; i < 100; ++i) {
                const glm::vec3 d = to - player.transform().Position();
                if (glm::length(glm::vec2(d.x, d.z)) < 0.08f || (done && done()))
                    break;
                const glm::vec2 dir = glm::normalize(glm::vec2(d.x, d.z));
                scene.input().QueueTouch(3, Engine::TouchPhase::Moved, r.Center() + dir * radius);
                scene.RunFrames(1, 0.02f);
            }
            scene.input().QueueTouch(3, Engine::TouchPhase::Ended, r.Center());
            scene.RunFrames(1, 0.02f);
        };
        // Through the lit room into the pantry's south-east corner, out of the waiter's way.
        walkTo({-3.8f, 0, 0.0f}, nullptr);
        walkTo({-4.2f, 0, 3.3f}, nullptr);
        EXPECT_TRUE(areas->IsInDarkArea()) << "walked into the pantry";

        auto& alive = GameManager::Manager<EnemyManager>().AliveEnemies();
        ASSERT_EQ(alive.size(), 2u);
        Engine::Ref<Game::Actors::Actor> waiter = alive[1];
        const glm::vec3 spot(-5.8f, 0, 5.2f);
        for (int i = 0; i < 500 && glm::distance(waiter->transform().Position(), spot) > 0.6f; ++i)
            scene.RunFrames(1, 0.02f);
        ASSERT_LT(glm::distance(waiter->transform().Position(), spot), 0.6f) << "the waiter is at the wall";
        scene.RunFrames(25, 0.02f);  // turned to the wall
        EXPECT_FALSE(areas->SeenByBot()) << "behind his back";

        // Up to his back and against it: the takedown starts while he still holds at the wall.
        walkTo({-5.0f, 0, 5.2f}, [&] { return alive.size() == 1; });
        const bool takenOut = alive.size() == 1;
        EXPECT_TRUE(takenOut) << "dark " << areas->IsInDarkArea() << ", seen " << areas->SeenByBot()
                              << ", " << glm::distance(waiter->transform().Position(), player.transform().Position());
        EXPECT_TRUE(GameManager::IsGameActive());

        // The waiter's plate passes to the player, whose body it must not shove about.
        scene.RunFrames(80, 0.02f);
        auto* hands = player.Components()->GetDirect<Game::Actors::ActorHoldableObjectsController>();
        ASSERT_NE(hands, nullptr);
        EXPECT_NE(dynamic_cast<Game::Actors::DinnerPlate*>(hands->CurrentHoldable()), nullptr);
        const glm::vec3 standing = player.transform().Position();
        scene.RunFrames(100, 0.02f);
        EXPECT_LT(glm::distance(player.transform().Position(), standing), 0.05f) << "stands still, plate in hand";
    }
    fs::remove_all(dir);
}

}  // namespace
