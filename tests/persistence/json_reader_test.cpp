/*
 * Checks how JsonReader cuts saved text into names and values one nesting level at a time.
 * ReadObject splits the raw text into the root's name and block; feeding a block to
 * SetObservableData and calling ReadObjects then yields the names and values of its direct
 * members. Repeating that step on each value walks down the tree until a piece gives no names.
 */
#include <gtest/gtest.h>

#include "persistence/json_reader.h"
#include "persistence/persistence_errors.h"
#include "test_texts.h"

namespace PersistenceTests {
namespace {

using namespace PersistenceSystem::Core;

using Lists = std::pair<std::vector<std::string>, std::vector<std::string>>;

// Returns two parallel lists, names first and values second. Only the observable piece is
// replaced, so the raw text set earlier survives.
Lists ReadAll(JsonReader& r, std::string piece) {
    r.SetObservableData(std::move(piece));
    return r.ReadObjects();
}

TEST(PersistenceJsonReader, CutsThePlayerDataTextLevelByLevel) {
    JsonReader r;
    r.SetRawData(kPlayerDataText);
    auto [name, block] = r.ReadObject();
    EXPECT_EQ(name, "PlayerData");
    // The block starts after the 14 characters of "PlayerData": with its quotes, colon and space,
    // and stops before the final comma and line feed.
    EXPECT_EQ(block, kPlayerDataText.substr(14, kPlayerDataText.size() - 14 - 2));
    EXPECT_EQ(block.front(), '{');
    EXPECT_EQ(block.back(), '}');

    Lists members = ReadAll(r, block);
    EXPECT_EQ(members.first, (std::vector<std::string>{"Money", "Level", "NearMissCount"}));
    EXPECT_EQ(members.second, (std::vector<std::string>{"250", "7", "3"}));
    EXPECT_EQ(r.RawData(), kPlayerDataText);

    // A bare value holds no quoted name, so both lists stay empty, which marks the end of the
    // descent.
    Lists leaf = ReadAll(r, "250");
    EXPECT_TRUE(leaf.first.empty());
    EXPECT_TRUE(leaf.second.empty());
    Lists empty = ReadAll(r, "");
    EXPECT_TRUE(empty.first.empty());
}

TEST(PersistenceJsonReader, CollectionsAndEmptyNamesEndTheList) {
    JsonReader r;
    Lists elements = ReadAll(r, "[\n    \"Int32\": 3,\n    \"Int32\": 5,\n]");
    EXPECT_EQ(elements.first, (std::vector<std::string>{"Int32", "Int32"}));
    EXPECT_EQ(elements.second, (std::vector<std::string>{"3", "5"}));

    // An empty name stops the reading, so the member After behind it is not returned either.
    Lists marker = ReadAll(r, "{ \n    \"\": null,\n    \"After\": 1,\n}");
    EXPECT_TRUE(marker.first.empty());
}

TEST(PersistenceJsonReader, LeadingAndTrailingTextDoNotMatter) {
    JsonReader r;
    // ReadObject takes the first named block and ignores what follows it.
    r.SetRawData("  \n\n" + kPlayerDataText + "trailing \"junk\": 1,\n");
    auto [name, block] = r.ReadObject();
    EXPECT_EQ(name, "PlayerData");
    EXPECT_EQ(ReadAll(r, block).second, (std::vector<std::string>{"250", "7", "3"}));
}

TEST(PersistenceJsonReader, PlainStringValuesAreCutWhereTheFormatCuts) {
    JsonReader r;
    // An unescaped value ends at the first comma or line feed, so the rest of the string is lost;
    // a lone quote inside it does no harm.
    EXPECT_EQ(ReadAll(r, "{ \n    \"S\": a,b,\n}").second, (std::vector<std::string>{"a"}));
    EXPECT_EQ(ReadAll(r, "{ \n    \"S\": a\n  b,\n}").second.front(), "a");
    EXPECT_EQ(ReadAll(r, "{ \n    \"S\": one \" quote,\n}").second.front(), "one \" quote");
}

TEST(PersistenceJsonReader, MalformedTextFailsOutOfRange) {
    JsonReader r;
    r.SetRawData("");
    EXPECT_THROW(r.ReadObject(), ArgumentOutOfRangeError);
    r.SetRawData("\"Leaf\": 5,");  // no line feed after the last value
    EXPECT_THROW(r.ReadObject(), ArgumentOutOfRangeError);
    r.SetObservableData("\"S\": two \"quoted\" words,\n");
    // The text between the quotes is taken for a name and no line feed follows its value.
    EXPECT_THROW(ReadAll(r, "two \"quoted\" words"), ArgumentOutOfRangeError);
}

TEST(PersistenceJsonReader, ReadOperationsAreNotImplemented) {
    JsonReader r;
    EXPECT_THROW(r.ReadNext(), NotImplementedError);
    EXPECT_THROW(r.Read("a", 1), NotImplementedError);
    EXPECT_THROW(r.Read(1), NotImplementedError);
}

}  // namespace
}  // namespace PersistenceTests
