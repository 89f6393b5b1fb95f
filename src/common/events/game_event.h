#pragma once

#include <tuple>
#include <utility>

#include "common/events/subscriber_list.h"

namespace GameEvents {

/// An event shared as an object between the code that raises it and the code that listens.
class AGameEvent {
  public:
    virtual ~AGameEvent() = default;
    AGameEvent(const AGameEvent&) = delete;
    AGameEvent& operator=(const AGameEvent&) = delete;

    /// Raises the event with its stored test arguments (for raising from authored buttons).
    virtual void Invoke() = 0;
    virtual void UnsubscribeAll() = 0;

  protected:
    AGameEvent() = default;
};

/// Base of concrete event types with no, one or two arguments: `GameEvent<>`,
/// `GameEvent<T1>`, `GameEvent<T1, T2>`. Handlers run from the last subscribed to the first.
template <class... Args>
class GameEvent : public AGameEvent {
    static_assert(sizeof...(Args) <= 2, "game events take at most two arguments");

  public:
    using Handler = typename SubscriberList<Args...>::Handler;

    /// Adds a handler (the same one may be added more than once); the id removes it again.
    SubscriptionId Subscribe(Handler handler) { return subscribers_.Subscribe(std::move(handler)); }
    /// Removes that subscription; an unknown id changes nothing.
    void Unsubscribe(SubscriptionId id) { subscribers_.Unsubscribe(id); }
    void UnsubscribeAll() override { subscribers_.Clear(); }

    /// Calls every subscriber with these arguments, last subscribed first.
    template <class... A>
    requires(sizeof...(A) > 0 && sizeof...(A) == sizeof...(Args)) void Invoke(A&&... args) {
        subscribers_.Invoke(std::forward<A>(args)...);
    }
    /// Raises with the stored test arguments.
    void Invoke() override {
        if constexpr (sizeof...(Args) == 0)
            subscribers_.Invoke();
        else
            std::apply([this](const auto&... a) { subscribers_.Invoke(a...); }, testArgs_);
    }

    std::size_t SubscriberCount() const { return subscribers_.Count(); }

  protected:
    GameEvent() = default;
    /// The arguments the argument-less `Invoke` raises with (authored).
    std::tuple<Args...> testArgs_{};

  private:
    SubscriberList<Args...> subscribers_;
};

}  // namespace GameEvents
