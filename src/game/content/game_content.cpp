/*
 * Turns a loaded content set into the objects the game runs on, and hands them out by name or in
 * level order. The load step collects the problems of the set and throws before anything is built.
 * The constructor then builds in a fixed order: skins and attire come before the levels, whose
 * builder looks both up by name, and the templates come last because they use skins, sprites, held
 * objects and states.
 */
#include "game/content/game_content.h"

#include "game/base/skin_model.h"
#include "game/bots/bot_template.h"
#include "game/bots/player_template.h"
#include "game/content/attire_models.h"
#include "game/content/shop_content.h"
#include "game/content/level_builder.h"
#include "game/content/skin_looks.h"
#include "windowed_ui/transitions/default_value.h"
#include "windowed_ui/transitions/tween_transition.h"

namespace Game::Content {

std::unique_ptr<GameContent> GameContent::Load(const std::filesystem::path& catalogFile) {
    ContentSet set = ContentLoader::Load(catalogFile);
    ContentProblems problems;
    ContentLoader::CheckSet(set, problems);
    if (!problems.Empty())
        throw ContentError(problems);
    // The constructor does not run the set check itself, so code that calls it directly must pass
    // a set that has already been checked.
    return std::make_unique<GameContent>(std::move(set));
}

GameContent::GameContent(ContentSet set) : set_(std::move(set)) {
    // Reads the path from `set_`, since the parameter has been moved from by now. A catalog at
    // "data/catalog.json" gives "data/sprites"; without that folder no sprites are loaded.
    const std::filesystem::path sprites = std::filesystem::path(set_.catalog.file).parent_path() / "sprites";
    if (std::filesystem::is_directory(sprites))
        sprites_.LoadFolder(sprites);
    BuildSkins();
    BuildAttire();
    BuildHoldables();
    BuildStates();
    BuildTransitions();
    LevelBuilder builder([this](const std::string& name) { return FindSkin(name); },
                         [this](const std::string& name) { return FindAttire(name); });
    // One level per description, in the same order, so the indices in `firstLevels` and
    // `cyclingLevels` also fit `levels_`.
    for (const LevelDesc& level : set_.levels)
        levels_.push_back(builder.Make(level));
    BuildTemplates();
}

void GameContent::BuildSkins() {
    for (const SkinDesc& s : set_.catalog.skins) {
        auto skin = std::make_unique<Actors::ActorSkinData>();
        skin->Name = s.name;
        // The player stays itself in every skin: its own person, its kept parts.
        const SkinDesc* own = set_.catalog.FindSkin(set_.catalog.player.skin);
        skin->NpcSkin = Actors::SkinModelPrefab(s.name + " (bot)", SkinLooks::Bot(s));
        // `own` is null when the catalog lacks the player's skin; the skin being built then stands
        // in for it.
        skin->PlayerSkin =
            Actors::SkinModelPrefab(s.name + " (player)", SkinLooks::Player(s, own ? *own : s));
        skins_.push_back(std::move(skin));
    }
    // Needs a second pass because a skin may include one listed after it. The stored pointers stay
    // valid as they point to separately allocated skins, not into the vector.
    for (std::size_t i = 0; i < set_.catalog.skins.size(); ++i)
        for (const std::string& other : set_.catalog.skins[i].includesPermissionsFrom)
            if (const Actors::ActorSkinData* o = FindSkin(other))
                skins_[i]->IncludesPremissionsFrom.push_back(o);
}

void GameContent::BuildAttire() {
    for (const AttireDesc& a : set_.catalog.attire)
        attire_.push_back(MakeAttire(a));
    shopItems_ = BuildShopItems(set_.catalog, attire_, coats_);
}

void GameContent::BuildHoldables() {
    for (const HoldableDesc& h : set_.catalog.holdables)
        if (const auto type = Actors::ParseHoldableObjectType(h.type); type && h.build)
            holdables_[*type] = h.build();
}

void GameContent::BuildStates() {
    for (const StateDesc& s : set_.catalog.bot.states)
        if (s.build)
            botStates_.Add(s.name, s.build());
}

void GameContent::BuildTransitions() {
    using namespace WindowedUI::Transitions;
    for (const TransitionDesc& t : set_.catalog.ui.transitions) {
        auto transition = std::make_unique<TweenTransition>();
        // With `None` no default window state is added; `Open` sets it to true and any other value
        // to false.
        if (t.holds != TransitionHold::None)
            transition->AddDefault<DefaultWindowState>().State = t.holds == TransitionHold::Open;
        for (const TransitionElementBuilder& step : t.steps)
            if (step)
                step(*transition, t.holds);
        transitions_[t.name] = std::move(transition);
    }
}

void GameContent::BuildTemplates() {
    const PlayerTuning& player = set_.catalog.player;
    Actors::PlayerTemplateDesc playerDesc;
    playerDesc.moveSpeed = player.moveSpeed;
    playerDesc.killDistance = player.killDistance;
    // An empty name means no naked skin, so it skips the lookup.
    playerDesc.nakedSkin = player.nakedSkin.empty() ? nullptr : FindSkin(player.nakedSkin);
    playerDesc.holdables = &holdables_;
    playerDesc.progressRing = sprites_.Find("ring");
    playerTemplate_ = Actors::BuildPlayerTemplate(playerDesc);

    const BotTuning& bot = set_.catalog.bot;
    Actors::BotTemplateDesc botDesc;
    botDesc.moveSpeed = bot.moveSpeed;
    botDesc.visionRange = bot.visionRange;
    botDesc.visionAngle = bot.visionAngle;
    botDesc.detectionTime = bot.detectionTime;
    botDesc.coneSteps = bot.coneSteps;
    botDesc.states = &botStates_;
    botDesc.holdables = &holdables_;
    // A missing sprite leaves the list empty rather than putting a null in it.
    if (const Engine::UI::Sprite* happy = sprites_.Find("emotion_happy"))
        botDesc.happySprites.push_back(happy);
    if (const Engine::UI::Sprite* angry = sprites_.Find("emotion_angry"))
        botDesc.angrySprites.push_back(angry);
    botTemplate_ = Actors::BuildBotTemplate(botDesc);
}

const Actors::ActorSkinData* GameContent::FindSkin(const std::string& name) const {
    for (auto& s : skins_)
        if (s->Name == name)
            return s.get();
    return nullptr;
}

const Actors::Attire* GameContent::FindAttire(const std::string& name) const {
    for (auto& a : attire_)
        if (a->Name == name)
            return a.get();
    return nullptr;
}

std::vector<const World::Levels::LevelData*> GameContent::FirstLevels() const {
    std::vector<const World::Levels::LevelData*> out;
    // `at` throws on a bad index, including a negative one: -1 becomes a huge unsigned value.
    for (int i : set_.firstLevels)
        out.push_back(levels_.at(static_cast<std::size_t>(i)).get());
    return out;
}

std::vector<const World::Levels::LevelData*> GameContent::CyclingLevels() const {
    std::vector<const World::Levels::LevelData*> out;
    for (int i : set_.cyclingLevels)
        out.push_back(levels_.at(static_cast<std::size_t>(i)).get());
    return out;
}

// The transition can be changed through the result, and callers asking for the same name share one
// object.
WindowedUI::Core::Transition* GameContent::FindTransition(const std::string& name) const {
    auto it = transitions_.find(name);
    return it == transitions_.end() ? nullptr : it->second.get();
}

}  // namespace Game::Content
