#pragma once

#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/actors/actor_component.h"
#include "game/base/actor_skin_data.h"

namespace Game::Actors {

class Actor;
class PlayerAreaDetector;

/// On the player: takes out, without any button, every live bot that comes closer than the
/// kill distance while the player stands in the dark unseen. A puff of smoke, the bot dies, a
/// second later it lies in the naked skin and the player wears the bot's former skin (and the
/// plate the bot carried, if any). The player is frozen for the 1.5 s this takes, and for that
/// time counts as doing a crime, so that otherwise indifferent bots may catch the player.
class ActorEnemyNeutralizer : public ActorComponent {
  public:
    /// Authored: a bot closer than this (world units) is taken out.
    float _killDistance = 1.0f;
    /// Authored: the smoke puff, destroyed 2 s after it appears.
    Engine::Prefab _effectParticle;
    /// Authored: the skin a neutralized bot is left in (non-owning).
    const ActorSkinData* _nakedSkinData = nullptr;

    /// A neutralization is in its first 1.5 s.
    bool DoingCrime() const { return doingCrime; }

    /// Takes the player's area detector.
    void Init() override;
    /// Starts a neutralization of each live bot in reach, last in the list first.
    void OnUpdate(float deltaTime) override;

  private:
    bool CanKill() const;
    Engine::Routine NeutrilizeEnemy(Engine::Ref<Actor> enemy);

    Engine::Ref<PlayerAreaDetector> _playerAreaDetector;
    bool doingCrime = false;
};

}  // namespace Game::Actors
