#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/prefab.h"
#include "engine/ui/sprite_registry.h"
#include "game/base/actor_skin_data.h"
#include "game/base/attire.h"
#include "game/base/holdable_object_type.h"
#include "game/bots/state_dictionary.h"
#include "game/content/content_loader.h"
#include "game/flow/level.h"
#include "game/flow/shop_item.h"
#include "windowed_ui/core/transition.h"

namespace Game::Content {

/// The authored content turned into the game's assets, owned for the whole run: skins with
/// their character models, level data with their templates, the player and bot templates, the
/// bots' state dictionary, held-object templates and the window transitions.
class GameContent {
  public:
    /// Loads, checks and builds everything. Throws `ContentError` listing every problem.
    static std::unique_ptr<GameContent> Load(const std::filesystem::path& catalogFile);
    explicit GameContent(ContentSet set);
    GameContent(const GameContent&) = delete;
    GameContent& operator=(const GameContent&) = delete;

    const ContentSet& Descriptions() const { return set_; }
    const Actors::ActorSkinData* FindSkin(const std::string& name) const;
    /// The attire asset named so, or null.
    const Actors::Attire* FindAttire(const std::string& name) const;
    /// What the shop sells, over this content's attire.
    const std::vector<Managers::ShopItem>& ShopItems() const { return shopItems_; }
    std::vector<const World::Levels::LevelData*> FirstLevels() const;
    std::vector<const World::Levels::LevelData*> CyclingLevels() const;
    const Engine::Prefab& PlayerTemplate() const { return playerTemplate_; }
    const Engine::Prefab& BotTemplate() const { return botTemplate_; }
    const Actors::AI::StateDictionary& BotStates() const { return botStates_; }
    const Actors::DropableTemplatesDictionary& HoldableTemplates() const { return holdables_; }
    /// The sprites of the screens ("sprites/" beside the catalog).
    const Engine::UI::SpriteRegistry& Sprites() const { return sprites_; }
    /// The transition named so, or null.
    WindowedUI::Core::Transition* FindTransition(const std::string& name) const;

  private:
    void BuildSkins();
    void BuildAttire();
    void BuildHoldables();
    void BuildStates();
    void BuildTemplates();
    void BuildTransitions();

    ContentSet set_;
    Engine::UI::SpriteRegistry sprites_;
    std::vector<std::unique_ptr<Actors::ActorSkinData>> skins_;
    std::vector<std::unique_ptr<Actors::Attire>> attire_;
    std::vector<std::unique_ptr<Actors::Attire>> coats_;  // the shop's coats
    std::vector<Managers::ShopItem> shopItems_;
    std::vector<std::unique_ptr<World::Levels::LevelData>> levels_;  // index matches set_.levels
    Actors::AI::StateDictionary botStates_;
    Actors::DropableTemplatesDictionary holdables_;
    std::map<std::string, std::unique_ptr<WindowedUI::Core::Transition>> transitions_;
    Engine::Prefab playerTemplate_;
    Engine::Prefab botTemplate_;
};

}  // namespace Game::Content
