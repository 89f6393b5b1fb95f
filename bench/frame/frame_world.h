#pragma once

// The frame benchmark's running game: the shipped content with the bench level, the real main
// scene, two guards set chasing and the agent walking the corridor on a scripted stick.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "bench_assets.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "frame_level.h"
#include "game/actors/actor.h"
#include "game/actors/i_game_world.h"
#include "game/bots/actor_ai_controller.h"
#include "game/bots/actor_detection_mesh_controller.h"
#include "game/bots/bot_vision.h"
#include "game/content/game_content.h"
#include "game/content/main_scene_builder.h"
#include "game/flow/enemy_manager.h"
#include "game/flow/game_manager.h"

namespace QfBench {

constexpr float kFrameStep = 1.0f / 60.0f;

class FrameWorld {
  public:
    /// Builds the level with `bots` guards in `dir` (emptied first).
    FrameWorld(int bots, const std::filesystem::path& dir) : dir_(dir), bots_(bots) {
        content_ = Game::Content::GameContent::Load(BenchAssets(dir, FrameLevel(bots)));
        Engine::SceneSettings settings;
        settings.dataDirectory = dir / "data";
        scene_ = std::make_unique<Engine::Scene>(settings);
        scene_->screen() = {540, 960};
    }
    ~FrameWorld() {
        scene_.reset();
        content_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    FrameWorld(const FrameWorld&) = delete;
    FrameWorld& operator=(const FrameWorld&) = delete;

    Engine::Scene& Scene() { return *scene_; }

    /// Builds the main scene (after a graphics device, if any, was attached), starts the game
    /// from the home screen as a player does, lets the patrols set off, sets the first two
    /// guards chasing and the agent walking, and runs on for a second.
    void Start() {
        Game::Content::MainSceneBuilder::Build(*scene_, *content_);
        scene_->Frame(kFrameStep);
        if (Engine::GameObject* button = scene_->Find("StartButton"))
            if (auto* rect = button->GetComponent<Engine::UI::RectTransform>()) {
                const glm::vec2 c = rect->ScreenRect().Center();
                scene_->input().QueueTouch(kTapFinger, Engine::TouchPhase::Began, c);
                scene_->input().QueueTouch(kTapFinger, Engine::TouchPhase::Ended, c);
            }
        for (int i = 0; i < 60 || (i < 600 && !Game::Managers::GameManager::IsGameActive()); ++i)
            scene_->Frame(kFrameStep);
        const auto& bots = Bots();
        for (std::size_t i = 0; i < std::min<std::size_t>(2, bots.size()); ++i)
            SetChasing(*bots[i]);
        walkStart_ = scene_->time().time;
        for (int i = 0; i < 60; ++i)
            Frame();
    }

    /// One frame of the game, the stick moved first where the script turns.
    void Frame() {
        Walk();
        scene_->Frame(kFrameStep);
    }

    const std::vector<Engine::Ref<Game::Actors::Actor>>& Bots() const {
        return Game::Managers::GameManager::Manager<Game::Managers::EnemyManager>().SpawnedEnemies();
    }
    bool Running() const {
        return static_cast<int>(Bots().size()) == bots_ && Game::Managers::GameManager::IsGameActive();
    }
    glm::vec3 PlayerPosition() const {
        Game::Actors::IGameWorld* world = Game::Actors::IGameWorld::Of(*scene_);
        Game::Actors::Actor* player = world ? world->Player() : nullptr;
        return player ? player->transform().Position() : glm::vec3(0.0f);
    }

    /// Guards whose view cone is drawn, and guards chasing the agent.
    int ConesShown() const {
        int n = 0;
        for (const auto& bot : Bots())
            n += bot && bot->Component<Game::Actors::ActorDetectionMeshController>().IsShown() ? 1 : 0;
        return n;
    }
    int Chasing() const {
        int n = 0;
        for (const auto& bot : Bots())
            n += bot && bot->Component<Game::Actors::BotVision>().IsChasing() ? 1 : 0;
        return n;
    }

    static void SetChasing(Game::Actors::Actor& bot) {
        bot.Component<Game::Actors::BotVision>().SetIsChasing(true);
        bot.Component<Game::Actors::AI::ActorAIController>().SetChasing();
    }

  private:
    // East along the corridor at full deflection, weaving a little every half second.
    void Walk() {
        const double t = scene_->time().time - walkStart_;
        const int leg = static_cast<int>(t / 0.5);
        if (leg == leg_)
            return;
        leg_ = leg;
        Engine::UI::Joystick* stick = nullptr;
        for (int i = 0; i < scene_->RootCount() && !stick; ++i)
            stick = scene_->Root(i).GetComponentInChildren<Engine::UI::Joystick>();
        if (!stick)
            return;
        const auto r = stick->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
        const float radius = stick->handleRange * 0.5f * std::min(r.Size().x, r.Size().y);
        const glm::vec2 deflection = leg % 2 == 0 ? glm::vec2(0.96f, 0.28f) : glm::vec2(0.96f, -0.28f);
        Engine::Input& input = scene_->input();
        if (leg == 0)
            input.QueueTouch(kStickFinger, Engine::TouchPhase::Began, r.Center());
        input.QueueTouch(kStickFinger, Engine::TouchPhase::Moved, r.Center() + deflection * radius);
    }

    static constexpr int kTapFinger = 6;
    static constexpr int kStickFinger = 7;
    std::filesystem::path dir_;
    int bots_;
    std::unique_ptr<Game::Content::GameContent> content_;
    std::unique_ptr<Engine::Scene> scene_;
    double walkStart_ = 0.0;
    int leg_ = -1;
};

}  // namespace QfBench
