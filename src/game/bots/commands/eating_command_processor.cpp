/*
 * Makes a bot wait at a food receiver and die of poisoned food served there. Activation finds the
 * receiver by name and registers a callback; when that runs, EatPoisonedFood sets the eating
 * trigger and queues a sequence with the marker and then the death. Each delayed step looks the
 * bot up again through its handle, since it may be gone or dead by then.
 */
#include "game/bots/commands/eating_command_processor.h"

#include "game/bots/commands/eating_command.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/tween/tweens.h"
#include "game/actors/actor.h"
#include "game/actors/actor_animator.h"
#include "game/actors/actor_of.h"
#include "game/actors/i_game_world.h"
#include "game/bots/a_food_receiver.h"
#include "game/bots/actor_ai_controller.h"
#include "game/bots/emotions_viewer.h"
#include "game/bots/patrolling_state.h"

namespace Game::World::Levels::BotCommandProcesors {
namespace {

constexpr float kMarkerDelay = 1.0f;
// Counted from the marker, not from the start of the meal: 1.0 + 2.0 puts the death 3 seconds
// after the notification.
constexpr float kDeathDelay = 2.0f;

using Actors::Actor;

void PlayTrigger(Actor& bot, const std::string& trigger) {
    auto& animator = bot.Component<Actors::ActorAnimator>();
    animator.SetManualControl(true);
    // Without a model animator the bot is still put under manual control, but no trigger is set.
    if (Engine::Anim::Animator* model = animator.Animator())
        model->SetTrigger(trigger);
}

// The bot's death hooks report a death seen in the open.
void DieOfPoison(Actor& bot) {
    // With two subscriptions, two meals can be queued; the alive check lets the second one pass
    // without another kill.
    if (Actors::IGameWorld* world = Actors::IGameWorld::Of(bot); world && bot.IsAlive())
        world->KillBot(bot, Actors::BotDeath::Fall);
}

// The meal, from the notification to the death. Runs on the bot's handle only: the processor
// that subscribed may be long gone.
void EatPoisonedFood(const Engine::Ref<Actor>& handle, const std::string& trigger, const Engine::UI::Sprite* sprite) {
    Actor* bot = handle.Get();
    if (!bot || !bot->IsAlive())
        return;
    PlayTrigger(*bot, trigger);
    Engine::Sequence meal = Engine::Tweens::NewSequence(bot->gameObject().scene());
    meal.AppendInterval(kMarkerDelay);
    // Captures by value, as the callback runs after this function has returned and its reference
    // parameters may have ended.
    meal.AppendCallback([handle, sprite] {
        Actor* b = handle.Get();
        if (!b || !b->IsAlive())
            return;
        if (auto* viewer = b->Components()->GetDirect<Actors::EmotionsViewer>()) {
            if (sprite)
                viewer->ShowMarker(sprite, true);
            else
                viewer->ShowRandomAngryMarker();
        }
    });
    meal.AppendInterval(kDeathDelay);
    meal.AppendCallback([handle] {
        if (Actor* b = handle.Get())
            DieOfPoison(*b);
    });
    meal.SetTarget(bot->gameObject());
}

}  // namespace

void EatingCommandProcessor::OnActivation(Actors::AI::PatrollingState& caller) {
    Actor& bot = Actors::ActorOf(caller.ActorAiController());
    if (AFoodReceiver* receiver =
            AFoodReceiver::Named(bot.gameObject().scene(), _eatingCommand->FoodReceiver)) {
        receiver->SubscribePoisonedFood(
            [handle = Engine::Ref<Actor>(&bot), trigger = _eatingCommand->EatAnimationTrigger,
             sprite = _eatingCommand->PoisonedSprite] { EatPoisonedFood(handle, trigger, sprite); });
    } else {
        Engine::Log::Error("no food receiver named '" + _eatingCommand->FoodReceiver + "'");
    }
    // Also reached when no receiver was found: the bot then just stands idle.
    PlayTrigger(bot, "idle");
}

// Never asks for the next command, so the patrol stays here until something else ends it.
void EatingCommandProcessor::OnUpdate(float, Actors::AI::PatrollingState&) {}

void EatingCommandProcessor::OnRemoved(Actors::AI::PatrollingState&) {}

}  // namespace Game::World::Levels::BotCommandProcesors
