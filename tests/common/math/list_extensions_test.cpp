/*
 * Checks moving an element within a vector and picking the element with the smallest key. Failures
 * are told apart by exception type and, for the key search, by message text too.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/math/list_extensions.h"

namespace {

using Common::Math::ListExtensions;

TEST(ListExtensions, MoveLandsBeforeTheElementAtTheNewIndex) {
    struct Case {
        int from, to;
        std::string expected;
    };
    // The new index refers to the list before the move: {0, 2} puts a in front of c and gives
    // bacd. An index equal to the size, 4 here, means the end.
    const Case cases[] = {{0, 2, "bacd"}, {3, 1, "adbc"}, {0, 4, "bcda"}, {2, 2, "abcd"}, {1, 0, "bacd"}};
    for (const auto& c : cases) {
        std::vector<char> list{'a', 'b', 'c', 'd'};
        std::vector<char>& same = ListExtensions::Move(list, c.from, c.to);
        EXPECT_EQ(&same, &list);
        EXPECT_EQ(std::string(list.begin(), list.end()), c.expected) << c.from << " -> " << c.to;
    }
    std::vector<char> list{'a', 'b'};
    // The size is a valid target but not a valid source.
    EXPECT_THROW(ListExtensions::Move(list, 2, 0), std::out_of_range);
    EXPECT_THROW(ListExtensions::Move(list, 0, 5), std::out_of_range);
    EXPECT_THROW(ListExtensions::Move(list, -1, 0), std::out_of_range);
}

struct Item {
    std::string name;
    int key;
};

TEST(ListExtensions, MinByTakesTheEarliestOfEqualKeys) {
    const std::vector<Item> items{{"first", 3}, {"second", 1}, {"third", 1}};
    EXPECT_EQ(ListExtensions::MinBy(items, [](const Item& i) { return i.key; }).name, "second");
    // The reversed comparison makes the largest key win, here 3.
    EXPECT_EQ(ListExtensions::MinBy(items, &Item::key, std::greater<>{}).name, "first");
}

TEST(ListExtensions, MinByFailures) {
    const std::vector<Item> none;
    try {
        ListExtensions::MinBy(none, &Item::key);
        FAIL() << "expected a failure";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Sequence contains no elements");
    }
    const std::vector<Item> items{{"a", 1}};
    // A default-constructed std::function holds nothing to call, and it is refused by name before
    // it could fail as a bad call.
    std::function<int(const Item&)> missing;
    try {
        ListExtensions::MinBy(items, missing);
        FAIL() << "expected a failure";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("selector"), std::string::npos);
    }
}

}  // namespace
