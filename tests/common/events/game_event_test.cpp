/*
 * Exercises typed events that call their handlers from the newest subscription back to the oldest,
 * and a manager that finds or makes one event object per type. Events are defined by deriving from
 * a template with their argument types. Subscribing returns an id, which is what unsubscribing
 * takes. The manager is a scene component reached through static calls, so it has to be alive
 * before an event is asked for.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/events/asset_attribute.h"
#include "common/events/game_event.h"
#include "common/events/game_event_manager.h"
#include "engine/core/scene.h"

namespace {

using GameEvents::GameEvent;
using GameEvents::GameEventManager;
using GameEvents::SubscriptionId;

class DoorOpened : public GameEvent<> {};
class CoinCollected : public GameEvent<int> {
  public:
    // Raising the event without arguments passes this 7 to the handlers.
    CoinCollected() { testArgs_ = {7}; }
};
class Scored : public GameEvent<std::string, int> {
  public:
    Scored() { testArgs_ = {"test", 3}; }
};

TEST(GameEvent, HandlersRunFromTheLastSubscribedToTheFirst) {
    DoorOpened e;
    std::string calls;
    e.Subscribe([&] { calls += 'A'; });
    e.Subscribe([&] { calls += 'B'; });
    e.Subscribe([&] { calls += 'C'; });
    e.Invoke();
    EXPECT_EQ(calls, "CBA");
}

TEST(GameEvent, SameHandlerTwiceRunsTwiceAndOneUnsubscribeLeavesOne) {
    CoinCollected e;
    int total = 0;
    auto add = [&](int n) { total += n; };
    // The id, not the handler, names a subscription: both entries hold the same lambda, and
    // removing the first leaves the second. The total is 5 + 5 = 10 before and 5 after.
    SubscriptionId first = e.Subscribe(add);
    e.Subscribe(add);
    e.Invoke(5);
    EXPECT_EQ(total, 10);
    e.Unsubscribe(first);
    e.Unsubscribe(first);  // not subscribed any more: no change
    e.Unsubscribe(9999);
    total = 0;
    e.Invoke(5);
    EXPECT_EQ(total, 5);
    e.UnsubscribeAll();
    e.Invoke(5);
    EXPECT_EQ(total, 5);
}

TEST(GameEvent, ArgumentlessInvokeUsesTheTestArguments) {
    CoinCollected coins;
    Scored scored;
    int got = 0;
    std::string who;
    coins.Subscribe([&](int n) { got = n; });
    scored.Subscribe([&](std::string s, int n) { who = s + std::to_string(n); });
    // The base class does not know the argument types, so its Invoke() takes none and the stored
    // test arguments reach the handlers.
    GameEvents::AGameEvent& asAsset = coins;
    asAsset.Invoke();
    static_cast<GameEvents::AGameEvent&>(scored).Invoke();
    EXPECT_EQ(got, 7);
    EXPECT_EQ(who, "test3");
}

TEST(GameEvent, HandlersMayRemoveThemselvesAndOthersDuringARaise) {
    DoorOpened e;
    std::string calls;
    SubscriptionId a = e.Subscribe([&] { calls += 'A'; });
    SubscriptionId b = e.Subscribe([&] { calls += 'B'; });
    // Declared ahead of the handler because the lambda captures c by reference and reads the id
    // when it runs, after the assignment.
    SubscriptionId c = 0;
    c = e.Subscribe([&] {
        calls += 'C';
        e.Unsubscribe(c);
    });
    // D removes several handlers that are still to run; they must not run, nothing may run twice.
    e.Subscribe([&] {
        calls += 'D';
        e.Unsubscribe(a);
        e.Unsubscribe(b);
    });
    // The order would be D, C, B, A, but D drops A and B before their turn, and C drops itself
    // after running. The second raise finds D alone, whose stale ids change nothing.
    e.Invoke();
    EXPECT_EQ(calls, "DC");
    calls.clear();
    e.Invoke();
    EXPECT_EQ(calls, "D");
    EXPECT_EQ(e.SubscriberCount(), 1u);
}

TEST(GameEvent, HandlerAddedDuringARaiseRunsFromTheNextRaise) {
    DoorOpened e;
    int late = 0;
    bool added = false;
    e.Subscribe([&] {
        // The flag keeps the second raise from subscribing another copy.
        if (!added)
            e.Subscribe([&] { ++late; });
        added = true;
    });
    e.Invoke();
    EXPECT_EQ(late, 0);
    e.Invoke();
    EXPECT_EQ(late, 1);
}

TEST(GameEventManagerTest, GetOrCreateReturnsOneObjectPerTypeAndPrefersAuthoredAssets) {
    Engine::Scene scene;
    CoinCollected authored;
    auto& manager = scene.CreateObject("events").AddComponent<GameEventManager>(
        std::vector<GameEvents::AGameEvent*>{&authored});
    EXPECT_EQ(GameEventManager::Instance(), &manager);
    // The authored object comes back and the count stays at 1, so the lookup created nothing.
    EXPECT_EQ(&GameEventManager::GetOrCreateEvent<CoinCollected>(), &authored);
    EXPECT_EQ(manager.RegisteredCount(), 1u);

    DoorOpened& made = GameEventManager::GetOrCreateEvent<DoorOpened>();
    EXPECT_EQ(&GameEventManager::GetOrCreateEvent<DoorOpened>(), &made);
    EXPECT_EQ(manager.RegisteredCount(), 2u);

    scene.Destroy(&manager.gameObject());
    scene.Frame(0.02f);
    EXPECT_EQ(GameEventManager::Instance(), nullptr);
    // Without a live manager the lookup throws instead of creating an event.
    EXPECT_THROW(GameEventManager::GetOrCreateEvent<DoorOpened>(), std::logic_error);
}

TEST(GameEventManagerTest, TwoAssetsOfOneTypeStopTheRegistration) {
    Engine::Scene scene;
    CoinCollected one, two;
    DoorOpened door;
    auto& o = scene.CreateObject("events");
    EXPECT_THROW(o.AddComponent<GameEventManager>(std::vector<GameEvents::AGameEvent*>{&one, &two, &door}),
                 std::invalid_argument);
    // The throw leaves a manager that kept what it had registered before the clash. Here one was
    // in, two clashed, and door behind it was not registered, so its type yields a different
    // object.
    EXPECT_EQ(&GameEventManager::GetOrCreateEvent<CoinCollected>(), &one);
    EXPECT_NE(&GameEventManager::GetOrCreateEvent<DoorOpened>(), &door);
}

TEST(GameEventAttributeTest, PathAndNameOfTheGeneratedAsset) {
    GameEvents::GameEventAttribute attribute("Coin");
    const GameEvents::AssetAttribute& base = attribute;
    // The name is the given text with Event appended, so Coin becomes CoinEvent, while the path is
    // a folder name.
    EXPECT_EQ(base.Path(), "GameEvents");
    EXPECT_EQ(base.Name(), "CoinEvent");
}

}  // namespace
