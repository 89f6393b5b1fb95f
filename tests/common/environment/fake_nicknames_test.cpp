/*
 * Checks a fixed pool of 52 names and the random draws made from it, then a small emoji list that
 * is drawn from in a similar way. Tests whose outcome depends on which values come up seed the
 * engine's random state first, so their draws repeat. Sets do the judging: a set's size reveals
 * duplicates, and its contents show whether the whole pool was reached.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "common/environment/emoji_sprite_list.h"
#include "common/environment/fake_nicknames.h"
#include "engine/core/random.h"

namespace {

using Common::FakeNicknames;

TEST(FakeNicknames, FixedListOf52DistinctNames) {
    const auto& names = FakeNicknames::Nicknames();
    ASSERT_EQ(names.size(), 52u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 52u);
    for (const auto& n : names)
        EXPECT_FALSE(n.empty());
    // Comparing addresses shows that a second call hands out the same list, not an equal copy.
    EXPECT_EQ(&FakeNicknames::Nicknames(), &names);
}

TEST(FakeNicknames, AllFiftyTwoComeOnceInARandomOrder) {
    Engine::Random::InitState(5);
    const auto& names = FakeNicknames::Nicknames();
    std::set<std::vector<std::string>> orders;
    for (int run = 0; run < 5; ++run) {
        auto picked = FakeNicknames::GetRandomNickNames(52);
        ASSERT_TRUE(picked.has_value());
        ASSERT_EQ(picked->size(), 52u);
        EXPECT_EQ(std::set<std::string>(picked->begin(), picked->end()),
                  std::set<std::string>(names.begin(), names.end()));
        orders.insert(*picked);
    }
    EXPECT_GT(orders.size(), 1u);
    // The set keeps its lists sorted, so begin() is the lexicographically smallest order drawn,
    // which must differ from the pool's own order.
    EXPECT_NE(*orders.begin(), names);
}

TEST(FakeNicknames, CountsAtAndBeyondTheEdges) {
    // More names than the pool holds gives an empty optional, zero gives a present but empty list,
    // and a negative count throws.
    EXPECT_FALSE(FakeNicknames::GetRandomNickNames(53).has_value());
    auto none = FakeNicknames::GetRandomNickNames(0);
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->empty());
    EXPECT_THROW(FakeNicknames::GetRandomNickNames(-1), std::invalid_argument);
    for (int i = 0; i < 50; ++i) {
        auto three = FakeNicknames::GetRandomNickNames(3);
        ASSERT_EQ(three->size(), 3u);
        EXPECT_EQ(std::set<std::string>(three->begin(), three->end()).size(), 3u);
    }
}

TEST(FakeNicknames, SingleDrawsReachEveryName) {
    Engine::Random::InitState(6);
    std::set<std::string> seen;
    // With even draws the chance of missing a given name is (51/52)^2000, about 1e-17.
    for (int i = 0; i < 2000; ++i)
        seen.insert(FakeNicknames::GetRandomNickName());
    EXPECT_EQ(seen.size(), 52u);
}

TEST(EmojiSpriteList, RandomEmojiDrawsFromTheListAndRefusesAnEmptyOne) {
    Engine::Random::InitState(7);
    Common::Emoji::EmojiSpriteList list({"smile", "angry", "sleepy"});
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(list.RandomEmoji());
    EXPECT_EQ(seen, (std::set<std::string>{"smile", "angry", "sleepy"}));
    EXPECT_THROW(Common::Emoji::EmojiSpriteList({}).RandomEmoji(), std::out_of_range);
}

}  // namespace
