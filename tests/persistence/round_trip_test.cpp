/*
 * Saves objects, loads the text again and compares the two. RecordGenerator builds a nested record
 * from a seed, so a failing seed can be rebuilt, and ExpectSame walks the original and the loaded
 * record side by side. Two differences are accepted: floating-point values keep seven significant
 * digits, and a null child may come back as a default record. The later tests use fixed values for
 * punctuation in strings and for the limits of the primitive types.
 */
#include <cmath>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "persistence/persistence.h"
#include "persistence/persistence_converter.h"
#include "persistence/text_number_format.h"
#include "test_types.h"

namespace PersistenceTests {
namespace {

using namespace PersistenceSystem::Core;

// Random records: nested objects, lists, strings full of the format's own punctuation and
// numbers at their edges.
class RecordGenerator {
  public:
    explicit RecordGenerator(unsigned seed) : rng_(seed) {}

    // depth bounds the recursion: a child is made with depth - 1, and none at 0, so Make(3) yields
    // a chain of at most four records. While depth remains, Int(0, 2) > 0 adds a child in two
    // cases out of three.
    std::unique_ptr<RandomRecord> Make(int depth) {
        auto r = std::make_unique<RandomRecord>();
        r->Name = String();
        // The candidates are all evaluated before one is picked, so the Int call draws a number
        // even when a limit is chosen. Adding, removing or reordering draws changes the record
        // that a seed stands for.
        r->Count = Pick<std::int32_t>({0, -1, 1, std::numeric_limits<std::int32_t>::min(),
                                       std::numeric_limits<std::int32_t>::max(), Int(-100000, 100000)});
        // The cast comes before the multiplication because 1000000 * 1000003 is about 10^12 and
        // would overflow an int.
        r->Big = Pick<std::int64_t>({std::numeric_limits<std::int64_t>::min(),
                                     std::numeric_limits<std::int64_t>::max(),
                                     static_cast<std::int64_t>(Int(-1000000, 1000000)) * 1000003});
        r->Unsigned = Pick<std::uint32_t>({0u, std::numeric_limits<std::uint32_t>::max(), 12345u});
        r->Ratio = Float();
        r->Flag = Int(0, 1) == 1;
        r->State = static_cast<Mood>(Int(0, 2));
        r->Where = {Float(), Int(0, 1) == 1};
        // Ticks must not be negative, so the range starts at 0. The largest product is about 1.07
        // * 10^16, far below the DateTime limit of about 3.16 * 10^18.
        r->When = DateTime(static_cast<std::int64_t>(Int(0, 1 << 30)) * 9999991);
        for (int i = Int(0, 4); i > 0; --i)
            r->Items.push_back({String(), Int(-5, 5), Float()});
        for (int i = Int(0, 3); i > 0; --i)
            r->Tags.push_back(String());
        if (depth > 0 && Int(0, 2) > 0)
            r->Child = Make(depth - 1);
        return r;
    }

  private:
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    template <class T>
    T Pick(std::initializer_list<T> values) {
        // The upper bound is inclusive, hence the - 1. The list must not be empty, or the range
        // would become 0 to -1, which the distribution does not allow.
        return *(values.begin() + Int(0, static_cast<int>(values.size()) - 1));
    }
    float Float() {
        // Negative zero, the smallest denormal and infinity are here because they are easily lost
        // in text. Dividing by 997 mostly gives fractions with more digits than the text keeps.
        return Pick<float>({0.0f, -0.0f, 1.5f, -2.25e-3f, 1e7f, 1.2345679f, std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(), std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity(),
                            static_cast<float>(Int(-1000000, 1000000)) / 997.0f});
    }
    std::string String() {
        static const std::string kAlphabet = "ab Z09,\n\"{}[]\\:;-\t\r.";
        std::string s;
        for (int i = Int(0, 12); i > 0; --i)
            s += kAlphabet[static_cast<std::size_t>(Int(0, 20))];
        return s;
    }

    std::mt19937 rng_;
};

// Floats come back as the value of their seven-digit text.
float Rounded(float f) {
    // For 1.2345679f the text reads 1.234568, and that value is what a loaded record is expected
    // to hold.
    return PersistenceConverter::Convert<float>(FormatSingle(f));
}

void ExpectSameFloat(float expected, float actual, const std::string& where) {
    const float r = Rounded(expected);
    // NaN does not equal itself and needs its own branch. The sign is compared separately because
    // 0.0 == -0.0 is true, so a lost minus would otherwise pass.
    EXPECT_TRUE((std::isnan(r) && std::isnan(actual)) ||
                (r == actual && std::signbit(r) == std::signbit(actual)))
        << where << ": " << expected << " came back as " << actual;
}

void ExpectSame(const RandomRecord& e, const RandomRecord& a, const std::string& where) {
    EXPECT_EQ(e.Name, a.Name) << where;
    EXPECT_EQ(e.Count, a.Count) << where;
    EXPECT_EQ(e.Big, a.Big) << where;
    EXPECT_EQ(e.Unsigned, a.Unsigned) << where;
    ExpectSameFloat(e.Ratio, a.Ratio, where + ".Ratio");
    EXPECT_EQ(e.Flag, a.Flag) << where;
    EXPECT_EQ(e.State, a.State) << where;
    ExpectSameFloat(e.Where.X, a.Where.X, where + ".Where.X");
    EXPECT_EQ(e.Where.On, a.Where.On) << where;
    EXPECT_EQ(e.When.Ticks(), a.When.Ticks()) << where;
    // The loop below indexes both lists by the size of the first, so a difference in length has to
    // stop the comparison here.
    ASSERT_EQ(e.Items.size(), a.Items.size()) << where;
    for (std::size_t i = 0; i < e.Items.size(); ++i) {
        EXPECT_EQ(e.Items[i].Name, a.Items[i].Name) << where;
        EXPECT_EQ(e.Items[i].Count, a.Items[i].Count) << where;
        ExpectSameFloat(e.Items[i].Weight, a.Items[i].Weight, where + ".Items");
    }
    EXPECT_EQ(e.Tags, a.Tags) << where;
    // A null child comes back as a new default record (a saved null is not restored as null).
    if (e.Child) {
        ASSERT_TRUE(a.Child) << where;
        ExpectSame(*e.Child, *a.Child, where + ".Child");
    } else if (a.Child) {
        // The default record has an empty name and no child of its own, so one saved null adds one
        // level and no more. A child that stays null passes as well.
        EXPECT_EQ(a.Child->Name, "") << where;
        EXPECT_FALSE(a.Child->Child) << where;
    }
}

TEST(PersistenceRoundTrip, RandomRecordsComeBackWhole) {
    for (unsigned seed = 1; seed <= 200; ++seed) {
        RecordGenerator generator(seed);
        std::unique_ptr<RandomRecord> record = generator.Make(3);
        const std::string text = Persistence::SerializeToString(*record);
        std::unique_ptr<RandomRecord> back;
        // The exception is caught so that the failure can show the seed and the complete text.
        try {
            back = Persistence::DeserializeFromString(text)->TakeRootObject<RandomRecord>();
        } catch (const std::exception& e) {
            FAIL() << "seed " << seed << ": " << e.what() << "\n" << text;
        }
        ASSERT_TRUE(back) << "seed " << seed;
        ExpectSame(*record, *back, "seed " + std::to_string(seed));
        // An ASSERT inside ExpectSame leaves that function alone, so the loop has to look for
        // failures itself. Stopping at the first bad seed keeps the output readable.
        if (HasFailure())
            break;
    }
}

TEST(PersistenceRoundTrip, StringsWithThePunctuationOfTheFormat) {
    const std::string values[] = {
        "a,b",   "two\nlines", "\"quoted\"", "one \" quote", "{braced}", "[bracketed]", "ends with {", "}",
        "\\x2C", "\"",         "",           "  spaced  ",   "tab\there"};
    for (const std::string& v : values) {
        // After is saved behind Title, so a title that ends its entry too early or too late shows
        // up in After even when the title itself matches.
        Named named{v, 7};
        auto back = Persistence::DeserializeFromString(Persistence::SerializeToString(named))
                        ->TakeRootObject<Named>();
        ASSERT_TRUE(back) << v;
        EXPECT_EQ(back->Title, v);
        EXPECT_EQ(back->After, 7) << "the next entry survives " << v;
    }
}

TEST(PersistenceRoundTrip, AllPrimitiveMembers) {
    AllPrimitives p;
    p.B = true;
    p.I16 = -32768;
    p.U16 = 65535;
    // 2147483648 does not fit an int, so the minimum is written as a subtraction that stays within
    // the type.
    p.I32 = -2147483647 - 1;
    p.U32 = 4294967295u;
    p.I64 = std::numeric_limits<std::int64_t>::min();
    p.U64 = std::numeric_limits<std::uint64_t>::max();
    p.F = -1.2345679e-20f;
    p.D = 0.123456789;
    p.S = "x,y";
    p.M = Mood::Alert;
    auto back = Persistence::DeserializeFromString(Persistence::SerializeToString(p))
                    ->TakeRootObject<AllPrimitives>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->B, p.B);
    EXPECT_EQ(back->I16, p.I16);
    EXPECT_EQ(back->U16, p.U16);
    EXPECT_EQ(back->I32, p.I32);
    EXPECT_EQ(back->U32, p.U32);
    EXPECT_EQ(back->I64, p.I64);
    EXPECT_EQ(back->U64, p.U64);
    // F has eight significant digits and is saved with seven, so it is compared with -1.234568e-20
    // and not with the value assigned above.
    EXPECT_EQ(back->F, Rounded(p.F));
    EXPECT_EQ(back->D, 0.1234568);  // doubles are saved with seven significant digits
    EXPECT_EQ(back->S, p.S);
    EXPECT_EQ(back->M, p.M);
}

}  // namespace
}  // namespace PersistenceTests
