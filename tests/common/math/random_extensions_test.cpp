/*
 * Checks random helpers by drawing many values and comparing the counts with an even spread. One
 * helper collects a histogram and rejects values that are not allowed; the other takes that
 * histogram and tests each count against its fair share. The statistical tests seed the engine's
 * random state first, so a given build sees the same counts on each run and the tolerances don't
 * fail by chance now and then.
 */
#include <map>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "common/math/random_extensions.h"
#include "engine/core/random.h"

namespace {

using Common::Math::RandomExtensions;

// Both helpers rely on this number: one draws this many values, the other divides it to get the
// expected count.
constexpr int kDraws = 6000;

// Draw counts per value; fails the test on any value outside `allowed`.
std::map<int, int> Histogram(const std::function<int()>& draw, const std::set<int>& allowed) {
    std::map<int, int> counts;
    for (int i = 0; i < kDraws; ++i) {
        const int v = draw();
        EXPECT_TRUE(allowed.count(v)) << "drew " << v;
        ++counts[v];
    }
    return counts;
}

void ExpectRoughlyUniform(const std::map<int, int>& counts, std::size_t values) {
    // A value that was never drawn has no entry, so the size check is what notices it.
    ASSERT_EQ(counts.size(), values);
    const double expected = static_cast<double>(kDraws) / static_cast<double>(values);
    // For four values this allows 1500 plus or minus 225, over six standard deviations of about
    // 34, yet a value drawn twice as often as the others would fail.
    for (auto [v, n] : counts)
        EXPECT_NEAR(n, expected, expected * 0.15) << "value " << v;
}

TEST(RandomExtensions, RandomIntExceptSkipsTheExcludedValueUniformly) {
    Engine::Random::InitState(11);
    // The upper bound is exclusive: 0 to 3 without 1 leaves 0 and 2.
    ExpectRoughlyUniform(Histogram([] { return RandomExtensions::RandomIntExcept(0, 3, 1); }, {0, 2}), 2);
    ExpectRoughlyUniform(Histogram([] { return RandomExtensions::RandomIntExcept(0, 5, 0); }, {1, 2, 3, 4}),
                         4);
    ExpectRoughlyUniform(Histogram([] { return RandomExtensions::RandomIntExcept(0, 5, 4); }, {0, 1, 2, 3}),
                         4);
}

TEST(RandomExtensions, ListFormIsUniformWhateverTheOrderOfTheList) {
    Engine::Random::InitState(12);
    struct Case {
        int min, max;
        std::vector<int> except;
        std::set<int> allowed;
    };
    // The first two cases exclude the same values in opposite orders and must leave the same
    // result.
    const Case cases[] = {
        {0, 3, {1, 0}, {2}},
        {0, 3, {0, 1}, {2}},
        {0, 6, {4, 1}, {0, 2, 3, 5}},
        {0, 6, {5, 0, 3}, {1, 2, 4}},
        {10, 14, {}, {10, 11, 12, 13}},
        // Repeats and values outside the range exclude nothing more.
        {0, 4, {2, 2, -7, 9}, {0, 1, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.except));
        ExpectRoughlyUniform(
            Histogram([&] { return RandomExtensions::RandomIntExcept(c.min, c.max, c.except); }, c.allowed),
            c.allowed.size());
    }
}

TEST(RandomExtensions, NothingLeftToDrawIsRefused) {
    // The range 0 to 1 holds just 0, which is excluded; 5 to 5 is empty before anything is
    // excluded.
    EXPECT_THROW(RandomExtensions::RandomIntExcept(0, 1, 0), std::invalid_argument);
    EXPECT_THROW(RandomExtensions::RandomIntExcept(0, 2, std::vector<int>{1, 0}), std::invalid_argument);
    EXPECT_THROW(RandomExtensions::RandomIntExcept(5, 5, std::vector<int>{}), std::invalid_argument);
}

TEST(RandomExtensions, RandomElement) {
    Engine::Random::InitState(13);
    // An empty list yields the default value of its element type instead of throwing.
    EXPECT_EQ(RandomExtensions::RandomElement(std::vector<std::string>{}), "");
    EXPECT_EQ(RandomExtensions::RandomElement(std::vector<int*>{}), nullptr);
    const std::vector<int> list{10, 20, 30};
    ExpectRoughlyUniform(Histogram([&] { return RandomExtensions::RandomElement(list); }, {10, 20, 30}), 3);
}

TEST(RandomExtensions, ShuffleMakesANewListWithTheSameElementsInEveryOrder) {
    Engine::Random::InitState(14);
    const std::vector<int> one{42};
    std::vector<int> shuffledOne = RandomExtensions::Shuffle(one);
    EXPECT_EQ(shuffledOne, one);
    // One element can't change places, so the differing storage address is what shows that a new
    // list was made.
    EXPECT_NE(shuffledOne.data(), one.data());
    EXPECT_TRUE(RandomExtensions::Shuffle(std::vector<int>{}).empty());

    const std::vector<int> source{1, 2, 3};
    std::map<std::vector<int>, int> orders;
    for (int i = 0; i < kDraws; ++i)
        ++orders[RandomExtensions::Shuffle(source)];
    EXPECT_EQ(source, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(orders.size(), 6u);  // every permutation, each about equally often
    // Three elements have 3! = 6 orders, so each is expected 1000 times, give or take 150.
    for (auto& [order, n] : orders)
        EXPECT_NEAR(n, kDraws / 6.0, kDraws / 6.0 * 0.15);
}

TEST(RandomExtensions, DrawsRepeatWithTheSeed) {
    auto run = [] {
        // Seeding inside the lambda puts both runs at the same point of the sequence; otherwise
        // the second would carry on where the first stopped.
        Engine::Random::InitState(99);
        std::vector<int> out;
        for (int i = 0; i < 20; ++i)
            out.push_back(RandomExtensions::RandomIntExcept(0, 100, {3, 50}));
        return out;
    };
    EXPECT_EQ(run(), run());
}

}  // namespace
