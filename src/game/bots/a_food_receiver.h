#pragma once

#include <functional>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/transform.h"

namespace Engine {
class Scene;
}

namespace Game::World {

/// What bots' food commands see of a food receiver: the place where food is set down, and the
/// notification raised when the player delivers poisoned food there. Receivers live above the
/// bots, so the commands reach them through this base and find them by the name of their object.
class AFoodReceiver : public Engine::Behaviour {
  public:
    using Subscription = Engine::Event<>::Id;

    /// Where a portion put on the receiver comes to rest.
    virtual Engine::Transform& FoodPosition() const = 0;

    /// Adds a handler of the poisoned-food notification; handlers run in subscription order.
    Subscription SubscribePoisonedFood(std::function<void()> handler) {
        return poisonedFoodReceived.Subscribe(std::move(handler));
    }
    void UnsubscribePoisonedFood(Subscription id) { poisonedFoodReceived.Unsubscribe(id); }
    /// Handlers currently subscribed.
    std::size_t PoisonedFoodSubscribers() const { return poisonedFoodReceived.HandlerCount(); }

    /// The active receiver on an object named `name`, or null.
    static AFoodReceiver* Named(const Engine::Scene& scene, std::string_view name);

  protected:
    /// Calls every subscribed handler, in order.
    void RaisePoisonedFoodReceived() { poisonedFoodReceived.Invoke(); }

  private:
    Engine::Event<> poisonedFoodReceived;
};

}  // namespace Game::World
