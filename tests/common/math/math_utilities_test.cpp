/*
 * Checks small helpers for ranges, vectors, combinations and angles against tables of known
 * results. The cases sit mainly on the edges: inclusive bounds, fractions outside 0 to 1, angles
 * that wrap round, and binomials near the largest 64-bit value. Combinations are joined into
 * strings, which makes both their content and their order comparable.
 */
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/math/math_utilities.h"

namespace {

using Common::Math::MathUtilities;

TEST(MathUtilities, WithinIncludesBothBounds) {
    struct Case {
        int value;
        bool inside;
    };
    for (const Case c : {Case{5, true}, Case{7, true}, Case{6, true}, Case{8, false}, Case{4, false}}) {
        EXPECT_EQ(MathUtilities::Within(c.value, 5, 7), c.inside) << c.value;
        // The value goes into x here and into y below while the other component stays at 6, inside
        // the range, so one axis outside is enough to fail.
        EXPECT_EQ(MathUtilities::Within(glm::ivec2(c.value, 6), {5, 5}, {7, 7}), c.inside) << c.value;
        EXPECT_EQ(MathUtilities::Within(glm::vec2(6, c.value), {5, 5}, {7, 7}), c.inside) << c.value;
    }
}

TEST(MathUtilities, VectorConversions) {
    EXPECT_EQ(MathUtilities::ToVector2({1, 2, 3}), glm::vec2(1, 2));
    const glm::vec2 up = MathUtilities::DegreeToVector2(90);
    // The cosine of a rounded 90 degrees is not exactly zero, hence the tolerance.
    EXPECT_NEAR(up.x, 0.0f, 1e-6f);
    EXPECT_NEAR(up.y, 1.0f, 1e-6f);
    EXPECT_EQ(MathUtilities::Clamp(glm::vec3(-5, 5, 0.5f), glm::vec3(0), glm::vec3(1)),
              glm::vec3(0, 1, 0.5f));
    EXPECT_EQ(MathUtilities::Clamp(glm::vec2(-5, 5), {0, 0}, {2, 3}), glm::vec2(0, 3));
}

// An empty combination becomes an empty string, which keeps it distinct from having no combination
// at all.
std::vector<std::string> Joined(const Common::Math::CombinationRange<char>& range) {
    std::vector<std::string> out;
    for (const std::vector<char>& c : range)
        out.emplace_back(c.begin(), c.end());
    return out;
}

TEST(MathUtilities, KPermulationsAreOrderedCombinations) {
    const std::vector<char> abc{'a', 'b', 'c'};
    struct Case {
        int k;
        std::vector<std::string> expected;
    };
    // Choosing 0 elements gives one empty combination, whereas a negative count or more than the
    // list holds gives none.
    const Case cases[] = {
        {2, {"ab", "ac", "bc"}}, {0, {""}}, {1, {"a", "b", "c"}}, {3, {"abc"}}, {4, {}}, {-1, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Joined(MathUtilities::KPermulations(abc, c.k)), c.expected) << c.k;
    EXPECT_EQ(Joined(MathUtilities::KPermulations(std::vector<char>{'a', 'b', 'c', 'd', 'e'}, 3)).size(),
              10u);
}

TEST(MathUtilities, BinomialCoefficient) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    struct Case {
        std::int64_t n, k, expected;
    };
    // A negative k counts as 0 and gives 1, while a k above n gives 0.
    const Case cases[] = {
        {5, 2, 10},
        {5, 0, 1},
        {5, -3, 1},
        {2, 5, 0},
        {10, 10, 1},
        {52, 5, 2598960},
        // Large results whose intermediate product would not fit in 64 bits.
        {62, 31, 465428353255261088},
        {66, 33, 7219428434016265740},
        // K above N / 2: the same as N - K, however large the middle of the row is.
        {70, 69, 70},
        {67, 66, 67},
        {100, 98, 4950},
        {1000, 997, 166167000},
        {kMax, kMax - 1, kMax},
        {kMax, kMax, 1},
        {kMax, 1, kMax},
        {40000, 4, 106650667399990000},
        {3037000500, 2, 4611686016981624750},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MathUtilities::BinomialCoefficient(c.n, c.k), c.expected) << c.n << " " << c.k;

    // Here the result itself is too large: 67 over 33 is about 1.42e19, above the limit of about
    // 9.22e18, while 66 over 33 in the table above still fits.
    const std::pair<std::int64_t, std::int64_t> overflows[] = {
        {67, 33}, {67, 34}, {68, 34}, {kMax, 2}, {kMax, kMax - 2}, {1LL << 62, 2}, {200, 150},
    };
    for (auto [n, k] : overflows)
        EXPECT_THROW(MathUtilities::BinomialCoefficient(n, k), std::overflow_error) << n << " " << k;
}

TEST(MathUtilities, LeanTowardsClampsTheFraction) {
    // The last two arguments multiply to the fraction: 5 x 0.1 goes half way, 50 x 0.1 = 5 is held
    // at 1, and -0.5 is held at 0.
    EXPECT_FLOAT_EQ(MathUtilities::LeanTowards(0, 10, 5, 0.1f), 5.0f);
    EXPECT_FLOAT_EQ(MathUtilities::LeanTowards(0, 10, 50, 0.1f), 10.0f);
    EXPECT_FLOAT_EQ(MathUtilities::LeanTowards(0, 10, -5, 0.1f), 0.0f);
}

TEST(MathUtilities, CorrectForClosestAngle) {
    struct Case {
        float current, target, expected;
    };
    // The target moves by a full turn when that is the shorter way: from 350, the angle 10 is
    // reached by 20 degrees forward as 370, not 340 back. A half turn leaves the target unchanged.
    for (const Case c : {Case{350, 10, 370}, Case{10, 350, -10}, Case{90, 100, 100}, Case{0, 180, 180}}) {
        EXPECT_FLOAT_EQ(MathUtilities::CorrectForClosestAngle({0, c.current, 0}, c.target), c.expected)
            << c.current << " -> " << c.target;
    }
}

}  // namespace
