/*
 * Steps a bot through its command list with one running processor at a time. OnSet resumes at the
 * index saved in the controller's data, updates go to the processor, and the processor itself asks
 * for the next command. Replaced processors pass through `retired` into `spares`, which has one
 * slot per command, and can be renewed when their command comes round again.
 */
#include "game/bots/patrolling_state.h"

#include <stdexcept>
#include <string>

#include "game/actors/actor.h"
#include "game/actors/actor_of.h"
#include "game/bots/actor_ai_controller.h"
#include "game/bots/actor_path_movement.h"

namespace Game::Actors::AI {

PatrollingState::PatrollingState(const PatrollingState& other)
    : AIStateBase(other), moveStopDistance(other.moveStopDistance) {}

PatrollingState::~PatrollingState() = default;

ActorAIController& PatrollingState::ActorAiController() const {
    if (!controller)
        throw std::logic_error("PatrollingState: not set on a controller");
    return *controller;
}

void PatrollingState::OnSet() {
    ActorAIController& ai = ActorAiController();
    Actor& bot = ActorOf(ai);
    mainTransform = Engine::Ref<Engine::Transform>(&bot.transform());
    pathMovement = &bot.Component<ActorPathMovement>();
    currentCommandIndex = ai.Data().LastCommandIndex;
    const auto* commands = ai.PatrolCommands();
    if (!commands || currentCommandIndex < 0 ||
        static_cast<std::size_t>(currentCommandIndex) >= commands->size())
        throw std::out_of_range("PatrollingState on '" + bot.gameObject().Name() +
                                "': no patrol command at index " + std::to_string(currentCommandIndex));
    currentCommand = (*commands)[static_cast<std::size_t>(currentCommandIndex)].get();
    spares.resize(commands->size());
    retired.reserve(2);
    ActivateCommand();
}

void PatrollingState::PerformUpdate(float deltaTime) {
    commandProgress += deltaTime;
    if (_iBotCommandProcessor)
        _iBotCommandProcessor->OnUpdate(deltaTime, *this);
    // A processor may replace itself inside its own OnUpdate, so it is moved on only here, after
    // that call has returned. If its slot is still taken, clear() destroys it.
    for (Retired& r : retired) {
        const auto index = static_cast<std::size_t>(r.commandIndex);
        if (index < spares.size() && !spares[index])
            spares[index] = std::move(r.processor);
    }
    retired.clear();
}

void PatrollingState::ActivateNextCommand() {
    if (_iBotCommandProcessor)
        _iBotCommandProcessor->OnRemoved(*this);
    const auto& commands = *ActorAiController().PatrolCommands();
    // Wraps at the end: with three commands, index 2 gives 3 % 3 = 0. A list of one restarts its
    // only command, at first with a second processor, since the finished one is not yet a spare.
    currentCommandIndex = (currentCommandIndex + 1) % static_cast<std::int32_t>(commands.size());
    currentCommand = commands[static_cast<std::size_t>(currentCommandIndex)].get();
    ActivateCommand();
}

void PatrollingState::ActivateCommand() {
    commandProgress = 0.0f;
    // processorCommandIndex still names the old command here, while currentCommandIndex may
    // already have moved on, so the processor goes back to the right slot.
    if (_iBotCommandProcessor)
        retired.push_back({processorCommandIndex, std::move(_iBotCommandProcessor)});
    const auto index = static_cast<std::size_t>(currentCommandIndex);
    if (index < spares.size() && spares[index] && currentCommand->RenewProcessor(*spares[index]))
        _iBotCommandProcessor = std::move(spares[index]);
    else
        _iBotCommandProcessor = currentCommand->GetProcessorInstance();
    processorCommandIndex = currentCommandIndex;
    _iBotCommandProcessor->OnActivation(*this);
}

void PatrollingState::OnRemove() {
    if (_iBotCommandProcessor)
        _iBotCommandProcessor->OnRemoved(*this);
    ActorAiController().Data().LastCommandIndex = currentCommandIndex;
}

}  // namespace Game::Actors::AI
