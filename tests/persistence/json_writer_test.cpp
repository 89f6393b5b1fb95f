/*
 * Checks the writing side: StringWriter keeps the text and indent level, and JsonWriter adds the
 * prefixes, values and suffixes of the format on top of it. Prefix and suffix calls must be
 * paired, because the indentation follows from them. Further tests cover lookups in finished text,
 * the choice of provider by kind, and the escaping that keeps strings from breaking the format.
 */
#include <gtest/gtest.h>

#include "persistence/json_writer.h"
#include "persistence/persistence_errors.h"
#include "persistence/read_write_provider_factory.h"
#include "persistence/string_escaping.h"
#include "test_texts.h"
#include "test_types.h"

namespace PersistenceTests {
namespace {

using namespace PersistenceSystem::Core;

TEST(PersistenceStringWriter, IndentNeverGoesBelowZeroAndClearKeepsIt) {
    StringWriter w("--");
    // The level is clamped at zero, so the later change by 2 gives level 2 and not -1.
    w.ChangeIndent(-3);
    w.ApplyIndent();
    EXPECT_EQ(w.CurrentString(), "");
    w.ApplyIndent(2);
    w.AppendAndChangeLine("x");
    EXPECT_EQ(w.CurrentString(), "----x\n");
    // Clear empties the text but leaves the level at 2, hence two "--" units on the next indent.
    w.Clear();
    w.ApplyIndent();
    EXPECT_EQ(w.CurrentString(), "----");
}

TEST(PersistenceJsonWriter, WritesThePiecesOfTheFormat) {
    JsonWriter w;
    // An object's opening brace is followed by a space before the line break, but a collection's
    // bracket is not. The expected text depends on that difference.
    w.WriteObjectPrefix("Root");
    w.WriteLeafPrefix("A");
    w.WriteValue(std::int32_t{-42});
    w.WriteLeafSuffix("A");
    w.WriteCollectionPrefix("L");
    w.WriteCollectionSuffix("L");
    w.WriteLeafPrefix("F");
    w.WriteValue(1.5f);
    w.WriteLeafSuffix("F");
    w.WriteLeafPrefix("U");
    w.WriteValue(std::uint64_t{18446744073709551615ull});
    w.WriteLeafSuffix("U");
    w.WriteLeafPrefix("B");
    w.WriteValue(false);
    w.WriteLeafSuffix("B");
    w.WriteObjectSuffix("Root");
    EXPECT_EQ(w.CurrentString(),
              "\"Root\": { \n"
              "    \"A\": -42,\n"
              "    \"L\": [\n"
              "    ],\n"
              "    \"F\": 1.5,\n"
              "    \"U\": 18446744073709551615,\n"
              "    \"B\": false,\n"
              "},\n");
    // Balanced prefixes and suffixes bring the level back to where it started.
    EXPECT_EQ(w.GetStringWriter().CurrentIndentLevel(), 0);
}

TEST(PersistenceJsonWriter, KeyedWritesAreNotImplemented) {
    JsonWriter w;
    EXPECT_THROW(w.Write(std::int32_t{1}, "a"), NotImplementedError);
    EXPECT_THROW(w.Write(1.0f, "a"), NotImplementedError);
    EXPECT_THROW(w.Write(true, "a"), NotImplementedError);
    EXPECT_THROW(w.Write(std::string_view("s"), "a"), NotImplementedError);
    EXPECT_THROW(w.Write(Value(), std::int8_t{1}), NotImplementedError);
    // The rejected calls must leave no partial output behind.
    EXPECT_EQ(w.CurrentString(), "");
}

TEST(PersistenceJsonWriter, TextQueries) {
    JsonWriter w;
    w.GetStringWriter().SetCurrentString(kProfileText);
    EXPECT_EQ(w.GetObject("Nick"), "Fox");
    // A leaf gives back only its value, while a block comes with its own name and keeps the
    // indentation of the surrounding text.
    EXPECT_EQ(w.GetObject("Pos"),
              "\"Pos\": { \n"
              "        \"X\": 1.5,\n"
              "        \"On\": true,\n"
              "    }");
    EXPECT_EQ(w.GetObjects("Int32"), (std::vector<std::string>{"3", "5"}));
    EXPECT_TRUE(w.GetObjects("").empty());
    // A collection is not recognised: its value is cut at the first comma.
    EXPECT_EQ(w.GetObject("Scores"), "[\n        \"Int32\": 3");
}

TEST(PersistenceProviderFactory, UnknownKindsFailWithTheirMessages) {
    // Caught by hand because the message is checked as well as the type; FAIL is reached only if
    // nothing was thrown.
    try {
        ReadWriteProviderFactory::GetWriterProvider(ReadWriteProviderType::XML);
        FAIL();
    } catch (const InvalidCastError& e) {
        EXPECT_STREQ(e.what(), "No writer provider of type XML found in project");
    }
    try {
        ReadWriteProviderFactory::CreateReaderProvider(ReadWriteProviderType::XML);
        FAIL();
    } catch (const InvalidCastError& e) {
        EXPECT_STREQ(e.what(), "No reader of type XML found in project");
    }
    // Get hands out one shared instance for the kind, while Create makes a separate one whose text
    // is independent.
    EXPECT_EQ(&ReadWriteProviderFactory::GetWriterProvider(ReadWriteProviderType::Json),
              &ReadWriteProviderFactory::GetWriterProvider(ReadWriteProviderType::Json));
    EXPECT_NE(ReadWriteProviderFactory::CreateWriterProvider(ReadWriteProviderType::Json).get(),
              &ReadWriteProviderFactory::GetWriterProvider(ReadWriteProviderType::Json));
}

struct EscapeCase {
    std::string value;
    std::string saved;
};

// A string is quoted only if it holds something the reader would cut at or mistake for structure,
// such as a comma, line feed, quote, leading bracket or unbalanced bracket. Those characters
// become \x and two hex digits, so a comma turns into \x2C. Once quoted, a backslash is doubled so
// that it cannot be taken for the start of an escape.
TEST(PersistenceStringEscaping, OnlyStringsThatWouldBreakAreEscapedBetweenQuotes) {
    const EscapeCase cases[] = {
        {"Fox", "Fox"},
        {"", ""},
        {"C:\\new\\path", "C:\\new\\path"},  // backslashes alone stay as they are
        {"f(x)[0] {ok}", "f(x)[0] {ok}"},    // balanced, not leading: safe
        {"null", "null"},
        {"a,b", "\"a\\x2Cb\""},
        {"two\nlines", "\"two\\x0Alines\""},
        {"\n", "\"\\x0A\""},
        {"say \"hi\"", "\"say \\x22hi\\x22\""},
        {"{block", "\"\\x7Bblock\""},
        {"[x]", "\"\\x5Bx\\x5D\""},
        {"a}b", "\"a\\x7Db\""},
        {"a[b", "\"a\\x5Bb\""},
        {"back\\slash,", "\"back\\\\slash\\x2C\""},
    };
    for (const auto& c : cases) {
        // Declared inside the loop because AppendSaved adds to the string it is given.
        std::string out;
        StringEscaping::AppendSaved(out, c.value);
        EXPECT_EQ(out, c.saved) << c.value;
        // Restore must undo both forms, the quoted one and the one saved unchanged.
        EXPECT_EQ(StringEscaping::Restore(out), c.value) << out;
    }
}

}  // namespace
}  // namespace PersistenceTests
