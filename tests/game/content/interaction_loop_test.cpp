/*
 * Runs the built main scene with one extra prop made on the spot, to check that the player's
 * detector, the window's button and touch input work together. The prop counts its uses, so one
 * number tells whether the tap reached it exactly once. Scene and content live in an inner block,
 * and the data folder is removed only after both are gone.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/behaviour.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/rect_transform.h"
#include "game/actors/actor.h"
#include "game/actors/actor_interaction_detector.h"
#include "game/actors/actor_interaction_progress_displayer.h"
#include "game/actors/i_interactable.h"
#include "game/content/game_content.h"
#include "game/content/main_scene_builder.h"
#include "game/flow/game_manager.h"
#include "game/flow/player_manager.h"
#include "windowed_ui/core/root_ui.h"

namespace {
using namespace Game::Managers;

class CountingProp : public Engine::Behaviour, public Game::Actors::IInteractable {
  public:
    int uses = 0;
    // The prop turns active with its first use and from then on no longer counts as usable. The
    // last check, that the button is hidden again, depends on this.
    bool IsActive() const override { return uses > 0; }
    glm::vec3 Position() const override { return transform().Position(); }
    void Activate() override { ++uses; }
};

// The shipped player and play-time window: a prop beside the player is listed by the
// player's detector, the window's button shows, and a tap on it uses the prop.
TEST(InteractionLoop, TheShippedButtonUsesAPropBesideThePlayer) {
    const auto dataDir =
        std::filesystem::temp_directory_path() / ("qf_interaction_loop_" + std::to_string(getpid()));
    // Anything left in a folder of the same name would be taken for saved player data, so the test
    // begins with an empty one.
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    {
        auto content = Game::Content::GameContent::Load(std::filesystem::path(QF_ASSETS_DIR) / "catalog.json");
        Engine::SceneSettings settings;
        settings.dataDirectory = dataDir;
        Engine::Scene scene(settings);
        scene.screen() = {540, 960};
        Game::Content::MainSceneBuilder::Build(scene, *content);
        scene.RunFrames(1, 0.02f);
        GameManager::StartGame();
        WindowedUI::Core::RootUI::MainUI()->OpenWindow("PlayTimeWindow", WindowedUI::Core::OpenMethod::ShowOnTop);
        scene.RunFrames(30, 0.02f);

        Game::Actors::Actor* player = GameManager::Manager<PlayerManager>().SpawnedActor();
        ASSERT_NE(player, nullptr);
        auto* detector = player->Components()->GetDirect<Game::Actors::ActorInteractionDetector>();
        ASSERT_NE(detector, nullptr);
        ASSERT_NE(player->Components()->GetDirect<Game::Actors::ActorInteractionProgressDisplayer>(), nullptr);

        Engine::GameObject& prop = scene.CreateObject("TestProp");
        // 1.2 to the side is within the detector's reach, and the three frames below give it time
        // to notice the new collider.
        prop.transform().SetPosition(player->transform().Position() + glm::vec3(1.2f, 0.0f, 0.0f));
        prop.AddComponent<Engine::Physics::BoxCollider>(glm::vec3(0.2f));
        auto& usable = prop.AddComponent<CountingProp>();
        scene.RunFrames(3, 0.02f);
        // Exactly one entry also shows that the shipped level has nothing else usable near the
        // start, so the button can only refer to this prop.
        ASSERT_EQ(detector->Interactables().size(), 1u);
        Engine::GameObject* button = scene.Find("InteractButton");
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->ActiveInHierarchy());

        // The tap point is taken from the button's current rectangle, so it follows the layout for
        // the screen size set above.
        const glm::vec2 c = button->GetComponent<Engine::UI::RectTransform>()->ScreenRect().Center();
        scene.input().QueueTouch(9, Engine::TouchPhase::Began, c);
        scene.input().QueueTouch(9, Engine::TouchPhase::Ended, c);
        scene.RunFrames(2, 0.02f);
        EXPECT_EQ(usable.uses, 1);
        EXPECT_EQ(scene.Find("InteractButton"), nullptr);  // hidden once nothing usable is listed
    }
    std::filesystem::remove_all(dataDir);
}

}  // namespace
