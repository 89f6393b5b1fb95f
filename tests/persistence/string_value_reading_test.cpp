/*
 * Checks how string values are read back from three forms: plain text, an open form that starts
 * with a quote, and an enclosed form with quotes at both ends. Restore is tested alone first, then
 * whole files are loaded, and finally strings are saved and loaded again. Text is decoded just
 * when the escaping could have produced it exactly; anything else comes back unchanged, so older
 * files that merely resemble escaped text keep their contents.
 */
#include <gtest/gtest.h>

#include "persistence/persistence.h"
#include "persistence/string_escaping.h"
#include "test_types.h"

namespace PersistenceTests {
namespace {

using namespace PersistenceSystem::Core;

struct RestoreCase {
    const char* why;
    std::string text;
    std::string value;
};

TEST(PersistenceStringEscaping, OnlyTextsThisWriterEscapedAreDecoded) {
    // An escape is \x with two upper-case hexadecimal digits, so \x2C is a comma; a doubled
    // backslash is one backslash. From the plain text row down, each row expects its input back.
    // For instance, \x41 would be the letter A, which needs no escape, so that text cannot be the
    // writer's and is left alone.
    const RestoreCase cases[] = {
        {"enclosed form", "\"a\\x2Cb\"", "a,b"},
        {"enclosed, backslash", "\"back\\\\slash\\x2C\"", "back\\slash,"},
        {"open form of earlier files", "\"a\\x2Cb", "a,b"},
        {"open form, every escape", "\"\\x7B\\x22\\x0A\\x5D\\\\", "{\"\n]\\"},
        {"plain text", "Fox", "Fox"},
        {"a leading quote saved unescaped", "\"abc", "\"abc"},
        {"a lone quote", "\"", "\""},
        {"two quotes", "\"\"", "\"\""},
        {"a block saved unescaped", "{a}", "{a}"},
        {"unknown escape", "\"a\\q,", "\"a\\q,"},
        {"backslash n is no escape", "\"\\n", "\"\\n"},
        {"cut escape", "\"\\x2", "\"\\x2"},
        {"trailing backslash", "\"ab\\", "\"ab\\"},
        {"not hexadecimal", "\"\\xZZ", "\"\\xZZ"},
        {"lower-case digits were never written", "\"\\x2c", "\"\\x2c"},
        {"an escape of a safe character was never written", "\"\\x41BC", "\"\\x41BC"},
        {"a string that needs no escape is never escaped", "\"abc\"", "\"abc\""},
        {"backslashes alone were never escaped", "\"a\\\\b", "\"a\\\\b"},
        {"enclosed, unknown escape", "\"\\q\"", "\"\\q\""},
        {"an unescaped brace after an escape", "\"\\x2C{", "\"\\x2C{"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringEscaping::Restore(c.text), c.value) << c.why << ": " << c.text;
}

std::string NamedText(const std::string& title) {
    // The title goes into the text exactly as given, with no escaping, so a case controls what
    // stands in the file. After follows it to reveal a title that was cut at the wrong place.
    return "\"Named\": { \n    \"Title\": " + title + ",\n    \"After\": 7,\n},\n";
}

struct LoadCase {
    const char* why;
    std::string title;  // the value text as it stands in the file
    std::string value;  // what it reads back as
};

// Files written before strings were escaped, by the earlier open form of escaping, and by
// the enclosed form: each reads back as the writer of its time meant, and the rest of the
// record is intact.
TEST(PersistenceStringEscaping, FilesOfEveryWriterLoad) {
    // The leading quote decides: \x2C without one stays four characters, while "a\x2Cb becomes
    // a,b. Quotes around text without an escape, as in the last row, belong to the value and are
    // kept.
    const LoadCase cases[] = {
        {"unescaped, a leading quote", "\"quoted start", "\"quoted start"},
        {"unescaped, a lone quote inside", "one \" quote", "one \" quote"},
        {"unescaped, a block", "{a}", "{a}"},
        {"unescaped, a list", "[x]", "[x]"},
        {"unescaped, a backslash after a quote", "\"C:\\q", "\"C:\\q"},
        {"unescaped, looks like an escape", "\\x2C", "\\x2C"},
        {"open form", "\"a\\x2Cb", "a,b"},
        {"open form, braces", "\"\\x7Bblock\\x7D", "{block}"},
        {"enclosed form", "\"a\\x2Cb\"", "a,b"},
        {"enclosed form, quotes", "\"say \\x22hi\\x22\"", "say \"hi\""},
        {"enclosed form, line feed", "\"two\\x0Alines\"", "two\nlines"},
        {"enclosed, not this writer's", "\"plain\"", "\"plain\""},
    };
    for (const auto& c : cases) {
        std::unique_ptr<Named> back;
        try {
            back = Persistence::DeserializeFromString(NamedText(c.title))->TakeRootObject<Named>();
        } catch (const std::exception& e) {
            // A case that throws is recorded and skipped, so the remaining cases still run.
            ADD_FAILURE() << c.why << ": " << e.what();
            continue;
        }
        ASSERT_TRUE(back) << c.why;
        EXPECT_EQ(back->Title, c.value) << c.why;
        EXPECT_EQ(back->After, 7) << c.why;
    }
}

TEST(PersistenceStringEscaping, EnclosedStringsRoundTripInListsAndAsTheRoot) {
    RandomRecord record;
    // The plain element sits between ones that need escaping, so both kinds share a list. The
    // comparison also needs Tags to start out empty in a new record, because loaded elements go in
    // front of existing ones.
    record.Tags = {"a,b", "plain", "\"", "{", "x]"};
    const std::string text = Persistence::SerializeToString(record);
    auto back = Persistence::DeserializeFromString(text)->TakeRootObject<RandomRecord>();
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(back->Tags, record.Tags) << text;

    const std::string rootText = Persistence::SerializeToString(std::string("1,2"));
    // The comma becomes \x2C and the digit 2 follows directly. Exactly two digits belong to the
    // escape, so the last 2 is read as text and the value is 1,2 again.
    EXPECT_EQ(rootText, "\"String\": \"1\\x2C2\",\n");
    auto root = Persistence::DeserializeFromString(rootText)->TakeRootObject<std::string>();
    ASSERT_TRUE(root);
    EXPECT_EQ(*root, "1,2");
}

}  // namespace
}  // namespace PersistenceTests
