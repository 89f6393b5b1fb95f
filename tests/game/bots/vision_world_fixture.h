#pragma once

// A running game for vision, area and neutralization tests: a 48 x 48 floor scanned by the real
// path finder, the game's own player and bot templates from the shipped catalog, the main root
// UI (the player's input needs its joystick), a registered test world whose crime reports go to
// a real crime-reporting manager, and helpers for walls and area volumes. The player's body is
// made kinematic so a test can place it. Frames are fixed 1/60 s steps.

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "bot_world_fixture.h"
#include "game/actors/actor_skin_changer.h"
#include "game/bots/actor_enemy_neutralizer.h"
#include "game/bots/actor_simple_area_detector.h"
#include "game/bots/bot_vision.h"
#include "game/bots/player_area_detector.h"
#include "game/content/game_content.h"
#include "game/flow/player_detection_manager.h"

namespace QfTest {

class VisionWorld : public ::testing::Test {
  protected:
    static constexpr float kDt = 1.0f / 60.0f;

    std::unique_ptr<Game::Content::GameContent> content;
    Engine::Scene scene;
    TestGameWorld& world = TestGameWorld::ProvideTo(scene);
    Game::Actors::AI::StateDictionary states;
    Game::Managers::PlayerDetectionManager* detection = nullptr;
    Game::Actors::Actor* player = nullptr;

    void SetUp() override;
    const Game::Actors::ActorSkinData& Skin(const std::string& name) const;
    /// The started player at `at`, wearing `skin`.
    Game::Actors::Actor& SpawnPlayer(glm::vec3 at, const std::string& skin = "agent");
    /// A started bot at `at` facing `heading` degrees about y (0 is +z), idle, wearing `skin`.
    Game::Actors::Actor& SpawnBot(glm::vec3 at, float heading = 0.0f, const std::string& skin = "guard",
                                  bool civilian = false);
    /// A wall on the obstacle layer, 2 high, standing on the floor.
    Engine::GameObject& Wall(glm::vec3 center, glm::vec3 size);
    /// A private area requiring `skin` ("" for none): a trigger volume 2 high on the floor.
    Engine::GameObject& Private(glm::vec3 center, glm::vec3 size, const std::string& skin);
    /// A dark trigger volume 2 high on the floor.
    Engine::GameObject& Dark(glm::vec3 center, glm::vec3 size);
    /// Places the player (physics sees it at once).
    void MovePlayer(glm::vec3 to);

    void Frames(int n) { scene.RunFrames(n, kDt); }
    template <class F>
    int FramesUntil(F done, int limit) {
        int n = 0;
        while (n < limit && !done()) {
            scene.Frame(kDt);
            ++n;
        }
        return n;
    }

    template <class T>
    static T& Of(Game::Actors::Actor& a) {
        return a.Component<T>();
    }
    Game::Actors::PlayerAreaDetector& PlayerAreas() { return Of<Game::Actors::PlayerAreaDetector>(*player); }
    static Game::Actors::BotVision& Vision(Game::Actors::Actor& bot) {
        return Of<Game::Actors::BotVision>(bot);
    }
    static Game::Actors::AI::ActorAIController& Ai(Game::Actors::Actor& bot) {
        return Of<Game::Actors::AI::ActorAIController>(bot);
    }
    template <class T>
    static T* StateOf(Game::Actors::Actor& a) {
        return dynamic_cast<T*>(Ai(a).CurrentState());
    }
};

}  // namespace QfTest
