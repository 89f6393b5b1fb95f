#pragma once

// A small world for tests: a main object with the orchestrator and the world, player, enemy,
// session and player-data managers, test levels built from code, and templates for the player
// and the bots with the components the managers configure.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/actors/actor.h"
#include "game/bots/actor_ai_controller.h"
#include "game/actors/actor_skin_changer.h"
#include "game/base/actor_skin_data.h"
#include "game/base/skin.h"
#include "game/flow/enemy_manager.h"
#include "game/flow/game_manager.h"
#include "game/flow/level.h"
#include "game/flow/player_data_loading.h"
#include "game/flow/player_data_manager.h"
#include "game/flow/player_manager.h"
#include "game/flow/session_manager.h"
#include "game/flow/world_manager.h"

namespace QfTest {

/// A bot state that only counts how often it ran.
class IdleState : public Game::Actors::AI::AIStateBase<IdleState> {
  protected:
    void OnSet() override {}
    void PerformUpdate(float) override {}
    void OnRemove() override {}
};

/// What one test level holds.
struct LevelLayout {
    glm::vec3 playerPosition{0.0f};
    float maxLevelTime = 60.0f;
    int bots = 0;
    bool firstBotInactive = false;
};

class WorldFixture : public ::testing::Test {
  protected:
    std::filesystem::path dataDir;
    std::unique_ptr<Engine::Scene> scene;
    Game::Managers::GameManager* gm = nullptr;
    Game::Managers::WorldManager* world = nullptr;
    Game::Managers::PlayerManager* players = nullptr;
    Game::Managers::EnemyManager* enemies = nullptr;
    Game::Managers::SessionManager* session = nullptr;
    Game::Managers::PlayerDataManager* playerData = nullptr;

    std::vector<std::unique_ptr<Game::World::Levels::LevelData>> levels;
    Game::Actors::ActorSkinData agentSkin, guardSkin;
    Game::Actors::AI::StateDictionary states;

    void SetUp() override;
    void TearDown() override;

    /// Adds a level to the first (or cycling) list.
    Game::World::Levels::LevelData& AddLevel(const LevelLayout& layout, bool cycling = false);
    /// Builds the main object with the managers; its first frame inits and creates the world.
    void BuildMain(bool runFirstFrame = true);
    void Frames(int n) { scene->RunFrames(n, 0.02f); }
    std::string SaveText() const;

  private:
    std::vector<const Game::World::Levels::LevelData*> first, cycling;
    Engine::Prefab MakeSkinModel(const std::string& name);
};

}  // namespace QfTest
