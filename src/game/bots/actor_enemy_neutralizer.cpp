#include "game/bots/actor_enemy_neutralizer.h"

#include <memory>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/actors/actor.h"
#include "game/actors/actor_holdable_objects_controller.h"
#include "game/actors/actor_of.h"
#include "game/actors/actor_skin_changer.h"
#include "game/actors/actor_visuals.h"
#include "game/actors/dinner_plate.h"
#include "game/actors/i_game_world.h"
#include "game/bots/player_area_detector.h"

namespace Game::Actors {
namespace {

template <class T>
T* Part(Actor& actor) {
    return actor.Components() ? actor.Components()->GetDirect<T>() : nullptr;
}

// Runs `release` once: at `Now`, or when the take-out is left otherwise (a skin change threw,
// or the routine was stopped with its object).
template <class Release>
class OnLeave {
  public:
    explicit OnLeave(Release release) : release_(std::move(release)) {}
    ~OnLeave() { Now(); }
    OnLeave(const OnLeave&) = delete;
    OnLeave& operator=(const OnLeave&) = delete;

    void Now() {
        if (armed_) {
            armed_ = false;
            release_();
        }
    }

  private:
    Release release_;
    bool armed_ = true;
};

}  // namespace

void ActorEnemyNeutralizer::Init() {
    _playerAreaDetector = Engine::Ref<PlayerAreaDetector>(Part<PlayerAreaDetector>(ActorOf(*this)));
    doingCrime = false;
}

// A missing detector counts as not being allowed to kill.
bool ActorEnemyNeutralizer::CanKill() const {
    const PlayerAreaDetector* area = _playerAreaDetector.Get();
    return area && area->IsInDarkArea() && !area->SeenByBot();
}

void ActorEnemyNeutralizer::OnUpdate(float) {
    const IGameWorld* world = IGameWorld::Of(*this);
    // Out of the dark or seen, nothing below can change that until a bot is taken out: no
    // need to look at the bots at all.
    if (!world || !CanKill())
        return;
    const glm::vec3 self = ActorOf(*this).transform().Position();
    // From the last to the first, reading the list afresh: a neutralization removes its bot.
    for (std::size_t i = world->AliveEnemies().size(); i-- > 0;) {
        auto& alive = world->AliveEnemies();
        if (i >= alive.size())
            continue;
        Engine::Ref<Actor> enemy = alive[i];
        if (!enemy)
            continue;
        if (CanKill() && glm::distance(enemy->transform().Position(), self) < _killDistance)
            StartRoutine(NeutrilizeEnemy(enemy));
    }
}

Engine::Routine ActorEnemyNeutralizer::NeutrilizeEnemy(Engine::Ref<Actor> enemy) {
    Actor& player = ActorOf(*this);
    if (auto* hands = Part<ActorHoldableObjectsController>(player))
        hands->Drop();
    bool hadPlate = false;
    if (auto* hands = Part<ActorHoldableObjectsController>(*enemy))
        hadPlate = dynamic_cast<DinnerPlate*>(hands->CurrentHoldable()) != nullptr;
    doingCrime = true;

    if (!_effectParticle.IsEmpty()) {
        const glm::vec3 at = (player.transform().Position() + enemy->transform().Position()) * 0.5f +
                             glm::vec3(0.0f, 0.8f, 0.0f);
        Engine::GameObject& smoke = scene().Instantiate(_effectParticle, at, glm::quat(1, 0, 0, 0));
        scene().Destroy(&smoke, 2.0f);
    }

    // The death is played below, once the bot wears the naked skin.
    if (IGameWorld* world = IGameWorld::Of(*this))
        world->KillBot(*enemy, BotDeath::Later);
    // Identity only: the actor never reads it.
    const auto blocker = std::make_unique<char>();
    player.LockUpdate(blocker.get());
    // Handles only: either side may be gone when the routine is stopped.
    OnLeave release([self = Engine::Ref<ActorEnemyNeutralizer>(this), frozen = Engine::Ref<Actor>(&player),
                     id = blocker.get()] {
        if (Actor* p = frozen.Get())
            p->UnlockUpdate(id);
        if (ActorEnemyNeutralizer* n = self.Get())
            n->doingCrime = false;
    });
    co_await Engine::WaitForSeconds{1.0f};

    if (enemy) {
        auto* enemySkins = Part<ActorSkinChanger>(*enemy);
        const ActorSkinData* taken = enemySkins ? enemySkins->CurrentSkinData() : nullptr;
        if (enemySkins && _nakedSkinData)
            enemySkins->SetSkin(*_nakedSkinData);
        if (auto* visuals = Part<ActorVisuals>(*enemy))
            visuals->PlayDeath(true);
        if (auto* playerSkins = Part<ActorSkinChanger>(player); playerSkins && taken)
            playerSkins->SetSkin(*taken);
    }
    co_await Engine::WaitForSeconds{0.5f};
    release.Now();
    if (hadPlate)
        if (auto* hands = Part<ActorHoldableObjectsController>(player))
            hands->AddDropable(HoldableObjectType::FoodPlate);
}

}  // namespace Game::Actors
