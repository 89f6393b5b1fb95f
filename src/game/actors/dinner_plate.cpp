/*
 * Carries food between parents by reparenting it in place and then tweening its local pose, so the
 * glide ends correctly even if the new parent moves meanwhile. Poison has to be applied before the
 * hand-over, because RemoveFood reads the flag once, while it builds the sequence.
 */
#include "game/actors/dinner_plate.h"

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tweens.h"
#include "game/base/sounds.h"

namespace Game::Actors {

namespace {
// Where food rests on a plate, in the plate body's space.
constexpr glm::vec3 kFoodOnPlate{0.025f, -0.017f, -0.047f};
constexpr float kGlideSeconds = 1.0f;
constexpr float kEatSeconds = 0.5f;
}  // namespace

void DinnerPlate::AddFood(Engine::Transform& food) {
    _food = food;
    // A plate without a body set carries the food on its own transform.
    Engine::Transform& body = _rigidbody ? _rigidbody->transform() : transform();
    food.SetParent(&body, true);
    Engine::Tweens::LocalMove(food, kFoodOnPlate, kGlideSeconds);
    Engine::Tweens::LocalRotate(food, glm::vec3(0.0f), kGlideSeconds);
    hasFood = true;
}

void DinnerPlate::RemoveFood(Engine::Transform& target) {
    hasFood = false;
    Engine::Transform* food = _food.Get();
    // The food may have been destroyed since it was added; HasFood has already turned false by
    // then.
    if (!food || food->gameObject().IsDestroyed()) {
        Engine::Log::Warning("DinnerPlate '" + gameObject().Name() + "': no food to hand over");
        return;
    }
    food->SetParent(&target, true);
    Engine::Sequence s = Engine::Tweens::NewSequence(scene());
    s.Append(Engine::Tweens::LocalMove(*food, glm::vec3(0.0f), kGlideSeconds));
    // Join runs the turn alongside the move, while Append waits: glide from 0 to 1 s, shrink from
    // 1 to 1.5 s, then destruction.
    s.Join(Engine::Tweens::LocalRotate(*food, glm::vec3(0.0f), kGlideSeconds));
    // Poisoned food keeps only the glide and stays attached to the target.
    if (_poisoned)
        return;
    s.Append(Engine::Tweens::Scale(*food, 0.0f, kEatSeconds));
    Engine::Ref<Engine::GameObject> eaten(food->gameObject());
    s.AppendCallback([eaten] {
        if (eaten)
            eaten->scene().Destroy(eaten.Get());
    });
    s.SetTarget(food->gameObject());
}

void DinnerPlate::PoisonFood() {
    if (Engine::Transform* food = _food.Get())
        if (auto* effect = food->gameObject().GetComponentInChildren<Engine::Render::ParticleSystem>())
            effect->Play();
    // Set even when there is no food or no effect to play.
    _poisoned = true;
    Engine::Audio::AudioSystem::Play(scene(), Sounds::kPoison);
}

}  // namespace Game::Actors
