/*
 * Checks the two directions of text conversion: FormatSingle turns a float into text, and
 * PersistenceConverter::Convert turns text back into a typed value. The round-trip test chains
 * them, so both must agree on signs, exponents and special values. The remaining tests fix which
 * texts are accepted for a type and which error class a rejected text raises, since callers can
 * tell bad syntax, a number out of range and an unsupported type apart.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "persistence/persistence_converter.h"
#include "persistence/persistence_errors.h"
#include "persistence/text_number_format.h"
#include "test_types.h"

namespace PersistenceTests {
namespace {

using namespace PersistenceSystem::Core;

struct FloatCase {
    float value;
    const char* text;
};

// Plain notation is kept while the decimal exponent lies between -5 and 6: 9999999 stays as it is,
// while 1e7 becomes 1E+07. Rounding comes first, so 12345678 turns into 1.234568E+07.
TEST(PersistenceNumberText, GeneralFormatWithSevenSignificantDigits) {
    const FloatCase cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {1.5f, "1.5"},
        {-42.25f, "-42.25"},
        {1.2345679f, "1.234568"},
        {1e7f, "1E+07"},
        {9999999.0f, "9999999"},
        {12345678.0f, "1.234568E+07"},
        {1e-5f, "0.00001"},
        {9.999999e-6f, "9.999999E-06"},
        {0.0001f, "0.0001"},
        {123456.7f, "123456.7"},
        {100.0f, "100"},
        {std::numeric_limits<float>::max(), "3.402823E+38"},
        {std::numeric_limits<float>::min(), "1.175494E-38"},
        {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatSingle(c.value), c.text) << "value " << c.value;
    EXPECT_EQ(FormatSingle(std::numeric_limits<float>::quiet_NaN()), "NaN");
}

// Writing may drop digits, so the value read back need not equal the original. What must hold is
// that saving it a second time yields the same text.
TEST(PersistenceNumberText, EveryWrittenTextReadsBackAsTheRoundedValue) {
    const float values[] = {0.0f,
                            -0.0f,
                            1.5f,
                            1.2345679f,
                            1e7f,
                            12345678.0f,
                            1e-5f,
                            0.0001f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            -3.25e-30f,
                            7e22f,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (float v : values) {
        const std::string text = FormatSingle(v);
        const float back = PersistenceConverter::Convert<float>(text);
        // Compares sign bits because -0.0f == 0.0f is true and would hide a lost minus sign.
        EXPECT_EQ(std::signbit(back), std::signbit(v)) << text;
        EXPECT_EQ(FormatSingle(back), text) << "the rounded value is stable";
        // Zero and infinity are left out because 0/0 and inf/inf give NaN, which is near nothing.
        if (std::isfinite(v) && v != 0) {
            EXPECT_NEAR(back / v, 1.0, 1e-6) << text;
        }
    }
    EXPECT_TRUE(std::isnan(PersistenceConverter::Convert<float>(FormatSingle(std::nanf("")))));
    // Precision is lost in writing, not in reading: eight digits parse to the exact float, while
    // the formatted text comes back as 1.234568.
    EXPECT_EQ(PersistenceConverter::Convert<float>("1.2345679"), 1.2345679f);
    EXPECT_EQ(PersistenceConverter::Convert<float>(FormatSingle(1.2345679f)), 1.234568f);
}

TEST(PersistenceConverter, StandardConversions) {
    EXPECT_EQ(PersistenceConverter::Convert<std::int32_t>(" 12 "), 12);
    EXPECT_EQ(PersistenceConverter::Convert<std::int32_t>("-42"), -42);
    EXPECT_EQ(PersistenceConverter::Convert<std::int32_t>("+7"), 7);
    EXPECT_EQ(PersistenceConverter::Convert<std::int64_t>("637134336000000000"), 637134336000000000);
    EXPECT_EQ(PersistenceConverter::Convert<std::uint64_t>("18446744073709551615"), 18446744073709551615ull);
    // A minus sign is accepted for an unsigned type as long as the result fits; "-1" is an
    // overflow instead.
    EXPECT_EQ(PersistenceConverter::Convert<std::uint32_t>("-0"), 0u);
    EXPECT_TRUE(PersistenceConverter::Convert<bool>(" TRUE "));
    EXPECT_FALSE(PersistenceConverter::Convert<bool>("False"));
    // Strings pass through untouched, unlike numbers and booleans, whose surrounding spaces are
    // ignored.
    EXPECT_EQ(PersistenceConverter::Convert<std::string>(" keeps spaces "), " keeps spaces ");
    EXPECT_EQ(PersistenceConverter::Convert<double>("1E-300"), 1e-300);
    // A number too small for float becomes zero without an error, whereas one too large throws.
    EXPECT_EQ(PersistenceConverter::Convert<float>("1E-50"), 0.0f);
    EXPECT_EQ(PersistenceConverter::Convert<char16_t>("A"), u'A');
    // The two UTF-8 bytes C3 A9 decode to the single UTF-16 unit 00E9.
    EXPECT_EQ(PersistenceConverter::Convert<char16_t>("\xC3\xA9"), u'\u00E9');
}

TEST(PersistenceConverter, FailuresHaveTheirKind) {
    EXPECT_THROW(PersistenceConverter::Convert<std::int32_t>("null"), FormatError);
    EXPECT_THROW(PersistenceConverter::Convert<std::int32_t>(""), FormatError);
    EXPECT_THROW(PersistenceConverter::Convert<std::int32_t>("1.5"), FormatError);
    // One above the largest int32, 2147483647: well-formed digits, so the range is at fault and
    // not the syntax.
    EXPECT_THROW(PersistenceConverter::Convert<std::int32_t>("2147483648"), OverflowError);
    EXPECT_THROW(PersistenceConverter::Convert<std::int16_t>("-32769"), OverflowError);
    EXPECT_THROW(PersistenceConverter::Convert<std::uint32_t>("-1"), OverflowError);
    EXPECT_THROW(PersistenceConverter::Convert<std::int8_t>(""), FormatError);
    EXPECT_THROW(PersistenceConverter::Convert<float>("1,5"), FormatError);
    EXPECT_THROW(PersistenceConverter::Convert<float>("4E+38"), OverflowError);
    EXPECT_THROW(PersistenceConverter::Convert<bool>("yes"), FormatError);
    EXPECT_THROW(PersistenceConverter::Convert<char16_t>("ab"), FormatError);
    // The target type is chosen at run time here, and a registered class has no conversion from
    // plain text.
    EXPECT_THROW(
        PersistenceConverter::Convert("x", PersistenceSystem::Core::TypeRegistry::Global().Get<PlayerData>()),
        InvalidCastError);
}

TEST(PersistenceConverter, Enumerations) {
    EXPECT_EQ(PersistenceConverter::Convert<Mood>("2"), Mood::Angry);
    EXPECT_EQ(PersistenceConverter::Convert<Mood>("Alert"), Mood::Alert);
    // Names separated by a comma are combined into one value, here 3.
    EXPECT_EQ(PersistenceConverter::Convert<Permission>("Read, Write"), static_cast<Permission>(3));
    EXPECT_THROW(PersistenceConverter::Convert<Mood>("alert"), FormatError);  // names are case-sensitive
    EXPECT_THROW(PersistenceConverter::Convert<Mood>(""), FormatError);
}

}  // namespace
}  // namespace PersistenceTests
