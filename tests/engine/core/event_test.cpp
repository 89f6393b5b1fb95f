/*
 * Checks that an event calls its handlers in the order they subscribed, passes the arguments on,
 * and tolerates subscribing and unsubscribing from inside a running handler. Handlers write to a
 * shared list, so the order and number of calls can be compared directly.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/event.h"

namespace {

TEST(Event, HandlersRunInSubscriptionOrder) {
    Engine::Event<int> e;
    std::vector<std::string> calls;
    e.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    e.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    e.Invoke(1);
    e(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2", "b2"}));
}

TEST(Event, ChangesDuringARaiseAreSafe) {
    Engine::Event<> e;
    std::vector<std::string> calls;
    // Both ids are declared before the handler that captures them by reference, because they get
    // their values only once Subscribe returns. The handler reads them later, during the raise.
    Engine::Event<>::Id second = 0, self = 0;
    self = e.Subscribe([&] {
        calls.push_back("self");
        e.Unsubscribe(self);                             // removes itself
        e.Unsubscribe(second);                           // and a later one
        e.Subscribe([&] { calls.push_back("added"); });  // runs from the next raise on
    });
    second = e.Subscribe([&] { calls.push_back("second"); });
    e.Subscribe([&] { calls.push_back("third"); });
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "third"}));
    calls.clear();
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "added"}));
    // Left are "third" and one "added": "self" ran only once, so it subscribed only one new
    // handler.
    EXPECT_EQ(e.HandlerCount(), 2u);
}

TEST(Event, UnknownIdChangesNothing) {
    Engine::Event<> e;
    int n = 0;
    e.Subscribe([&] { ++n; });
    EXPECT_FALSE(e.Unsubscribe(12345));
    e.Invoke();
    EXPECT_EQ(n, 1);
}

TEST(Event, RaiseWithoutHandlersDoesNothing) {
    Engine::Event<std::string> e;
    EXPECT_NO_THROW(e.Invoke("x"));
}

}  // namespace
