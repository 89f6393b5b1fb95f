#pragma once

#include <memory>

#include "game/authoring/kinds.h"

namespace Game::Actors::AI {
class PatrollingState;
}

namespace Game::World::Levels::BotCommandProcesors {

/// Carries out one patrol command while it is current and decides when it is done.
class IBotCommandProcessor {
  public:
    virtual ~IBotCommandProcessor() = default;
    virtual void OnActivation(Actors::AI::PatrollingState& caller) = 0;
    virtual void OnUpdate(float deltaTime, Actors::AI::PatrollingState& caller) = 0;
    virtual void OnRemoved(Actors::AI::PatrollingState& caller) = 0;
};

}  // namespace Game::World::Levels::BotCommandProcesors

namespace Game::World::Levels::BotCommands {

/// One authored command of a bot's patrol script. Commands belong to their level description;
/// each activation gets a fresh processor.
class BotCommand {
  public:
    virtual ~BotCommand() = default;
    /// A new processor for this command.
    virtual std::unique_ptr<BotCommandProcesors::IBotCommandProcessor> GetProcessorInstance() const = 0;
    /// Makes `processor`, one this command made before and no longer running, as good as a new
    /// one, so a patrol looping over its commands need not allocate; false when it cannot.
    virtual bool RenewProcessor(BotCommandProcesors::IBotCommandProcessor& processor) const {
        (void)processor;
        return false;
    }
    /// A shallow copy.
    virtual std::unique_ptr<BotCommand> Clone() const = 0;
};

/// A duration in seconds at `value`'s member `key`, required; a negative one is a problem.
float ReadDuration(const Authoring::JsonView& value, const char* key);
/// A duration in seconds at `value`'s member `key`, `fallback` when absent; never negative.
float ReadDuration(const Authoring::JsonView& value, const char* key, float fallback);

/// The builder of a command whose fields are all read: each build is a copy of `command`.
template <class T>
Authoring::CommandBuilder CopiesOf(const T& command) {
    return [command] { return command.Clone(); };
}

/// `RenewProcessor` for a command whose processors are `P`s built from the command itself.
template <class P, class C>
bool RenewAs(BotCommandProcesors::IBotCommandProcessor& processor, const C& command) {
    auto* renewed = dynamic_cast<P*>(&processor);
    if (!renewed)
        return false;
    *renewed = P(command);
    return true;
}

/// A command class `C` whose processors are `P`s built from the command: gives it its
/// processors, their renewal and its copies.
template <class C, class P>
class BotCommandOf : public BotCommand {
  public:
    std::unique_ptr<BotCommandProcesors::IBotCommandProcessor> GetProcessorInstance() const override {
        return std::make_unique<P>(Self());
    }
    bool RenewProcessor(BotCommandProcesors::IBotCommandProcessor& processor) const override {
        return RenewAs<P>(processor, Self());
    }
    std::unique_ptr<BotCommand> Clone() const override { return std::make_unique<C>(Self()); }

  private:
    const C& Self() const { return static_cast<const C&>(*this); }
};

}  // namespace Game::World::Levels::BotCommands
