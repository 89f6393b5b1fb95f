/*
 * Checks the exact text the writer produces and the errors it raises when an object can't be
 * saved. Several tests hand an object to Save and compare the result with a literal, so spaces,
 * commas and line ends count. Others drive PersistenceWriter directly, in the order it needs:
 * ConstructTree builds nodes from the object, WriteTreeToString or WriteNodeToString turns them
 * into text, and CurrentString returns it. Building and writing have separate limits with separate
 * messages, and the tests sit on both sides of each limit.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "persistence/persistence.h"
#include "persistence/persistence_errors.h"
#include "persistence/persistence_writer.h"
#include "test_texts.h"
#include "test_types.h"

namespace PersistenceTests {
namespace {

using namespace PersistenceSystem::Core;

template <class T>
std::string Save(const T& obj) {
    return Persistence::SerializeToString(obj);
}

TEST(PersistenceWriter, PlayerDataIsTheSeventyEightCharacterText) {
    PlayerData data{250, 7, 3};
    const std::string text = Save(data);
    EXPECT_EQ(text, kPlayerDataText);
    // Line by line, with the line ends and the space after the opening brace: 17 + 18 + 16 + 24 +
    // 3 = 78.
    EXPECT_EQ(text.size(), 78u);
}

TEST(PersistenceWriter, ProfileShowsEveryForm) {
    // Nothing stays a null pointer here, and comes out as a nested entry with an empty name and
    // the value null.
    Profile profile;
    profile.Nick = "Fox";
    profile.Scores = {3, 5};
    profile.Pos = {1.5f, true};
    // This day is 737424 days after 1 January of year 1. At 864000000000 ticks a day that gives
    // the 637134336000000000 in the expected text.
    profile.When = DateTime::FromDate(2020, 1, 1);
    EXPECT_EQ(Save(profile), kProfileText);
}

TEST(PersistenceWriter, LeafRootAndSmallShapes) {
    struct Case {
        std::string text;
        std::string expected;
    };
    WithExcluded excluded;
    HasHidden hasHidden;
    MarkedPrivateProperty privateProperty;
    Marked marked;
    Inventory empty;
    empty.Owner = "me";
    SByteHolder sbyte;
    sbyte.Tiny = 5;
    WithStatic withStatic;
    // The Save calls run while the array is built, so an error thrown by one ends the test before
    // any comparison. Compare me, written bare, with a,b, which gets quotes and has its comma
    // turned into an escape, because a comma ends a value in this format. A root is labelled with
    // its type name, and an enum is written as its number.
    const Case cases[] = {
        {Save(std::int32_t{5}), "\"Int32\": 5,\n"},
        {Save(std::string("a,b")), "\"String\": \"a\\x2Cb\",\n"},
        {Save(excluded), "\"WithExcluded\": { \n    \"Keep\": 1,\n},\n"},
        {Save(hasHidden),
         "\"HasHidden\": { \n    \"Gone\": { \n        \"\": null,\n    },\n    \"After\": 8,\n},\n"},
        {Save(privateProperty), "\"MarkedPrivateProperty\": Tests.MarkedPrivateProperty,\n"},
        {Save(marked), "\"Marked\": { \n    \"secret\": 7,\n},\n"},
        {Save(empty), "\"Inventory\": { \n    \"Owner\": me,\n    \"Items\": [\n    ],\n},\n"},
        {Save(sbyte), "\"SByteHolder\": { \n    \"Tiny\": ,\n},\n"},
        {Save(withStatic), "\"WithStatic\": { \n    \"Count\": 6,\n    \"Value\": 4,\n},\n"},
        {Save(Mood::Angry), "\"Mood\": 2,\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, c.expected);
}

// An unsigned byte is refused although the test above saves a signed one. A null list element is
// an error too, unlike a null member such as Profile::Nothing, which is written as null.
TEST(PersistenceWriter, LeafValuesThatCannotBeWrittenFail) {
    EXPECT_THROW(Save(ByteHolder{}), ArgumentOutOfRangeError);
    EXPECT_THROW(Save(char16_t{u'a'}), ArgumentOutOfRangeError);
    Drawing withNull;
    withNull.Shapes.push_back(nullptr);
    EXPECT_THROW(Save(withNull), NullReferenceError);
    EXPECT_THROW(Persistence::SerializeToString(Value()), NullReferenceError);
}

TEST(PersistenceWriter, StackBoundOfTreeConstruction) {
    TypeRegistry::Global().List<std::int32_t>();
    // The limit lies between 999 and 1000 elements. They sit side by side and aren't nested, so it
    // is the number of waiting entries that runs out, not the depth, and the message names the
    // element type Int32.
    std::vector<std::int32_t> fits(999, 1);
    std::string text = Save(fits);
    // Eleven characters reach the opening bracket: 8 for the quoted name, 2 for the colon and
    // space, 1 for the bracket.
    EXPECT_EQ(text.substr(0, 11), "\"List`1\": [");
    std::vector<std::int32_t> tooMany(1000, 1);
    try {
        Save(tooMany);
        FAIL() << "1000 elements should not fit";
    } catch (const StackOverflowError& e) {
        EXPECT_STREQ(e.what(), "Serialization stack overflow during Tree Construction on object Int32");
    }
}

TEST(PersistenceWriter, CyclesFailWithTheTreeConstructionMessage) {
    // The two objects point at each other, so the walk from a has no end of its own and stops at
    // the stack limit.
    Linked a;
    Linked b;
    a.Other = &b;
    b.Other = &a;
    try {
        Save(a);
        FAIL() << "a cycle should not be saved";
    } catch (const StackOverflowError& e) {
        // Searching backwards from position 0 can match at the start alone, so a result of 0 means
        // that the message begins with this prefix. The type name after it is left open.
        EXPECT_EQ(std::string(e.what()).rfind(
                      "Serialization stack overflow during Tree Construction on object ", 0),
                  0u);
    }
}

TEST(PersistenceWriter, DeepGraphsFailWhileBuilding) {
    // Each level leaves its Depth sibling waiting on the stack, so 600 levels exceed the bound.
    Deep root;
    // Follows the newest object, which makes a chain of 601 counting root. The writing stage
    // accepts 1000 levels, so the error has to come from the building stage.
    Deep* at = &root;
    for (int i = 0; i < 600; ++i) {
        at->Child = std::make_unique<Deep>();
        at = at->Child.get();
    }
    EXPECT_THROW(Save(root), StackOverflowError);
}

TEST(PersistenceWriter, TreeWritingIsBoundedByDepth) {
    // Builds nodes by hand, so the limit of ConstructTree can't trip first. The root is level 1
    // and the loop starts at 1: chain(3) adds two nodes. AddNode takes ownership and returns the
    // node that becomes the next parent.
    auto chain = [](int depth) {
        auto root = std::make_unique<PersistentNode>(Value::Of<std::int32_t>(1), "n");
        PersistentNode* at = root.get();
        for (int i = 1; i < depth; ++i)
            at = &at->AddNode(std::make_unique<PersistentNode>(Value::Of<std::int32_t>(1), "n"));
        return root;
    };
    PersistenceWriter writer(ReadWriteProviderType::Json);
    auto fits = chain(1000);
    EXPECT_NO_THROW(writer.WriteTreeToString(*fits));
    auto tooDeep = chain(1001);
    try {
        writer.WriteTreeToString(*tooDeep);
        FAIL() << "1001 levels should not be written";
    } catch (const StackOverflowError& e) {
        EXPECT_STREQ(e.what(), "Serialization stack overflow during Tree Writing");
    }
}

TEST(PersistenceWriter, HooksAddNodesAndDefaultMembers) {
    Hooked hooked;
    EXPECT_EQ(Save(hooked), "\"Hooked\": { \n    \"Answer\": 42,\n    \"A\": 1,\n    \"B\": 2,\n},\n");
}

TEST(PersistenceWriter, PolymorphicElementsAreNamedByTheirRunTimeType) {
    // Both elements are held as pointers to Shape, so the names Square and Shape have to come from
    // the objects themselves.
    Drawing drawing;
    auto square = std::make_unique<Square>();
    square->Sides = 4;
    square->Side = 2.5f;
    drawing.Shapes.push_back(std::move(square));
    drawing.Shapes.push_back(std::make_unique<Shape>());
    EXPECT_EQ(Save(drawing),
              "\"Drawing\": { \n"
              "    \"Shapes\": [\n"
              "        \"Square\": { \n"
              "            \"Side\": 2.5,\n"
              "            \"Sides\": 4,\n"
              "        },\n"
              "        \"Shape\": { \n"
              "            \"Sides\": 0,\n"
              "        },\n"
              "    ],\n"
              "},\n");
}

TEST(PersistenceWriter, RecursiveAndIterativeWritersAgree) {
    Profile profile;
    profile.Nick = "Fox";
    profile.Scores = {3, 5};
    profile.Pos = {1.5f, true};
    profile.When = DateTime::FromDate(2020, 1, 1);
    PersistenceWriter writer(ReadWriteProviderType::Json);
    // Has to run before RootNode is used, as it builds the tree. ProfileShowsEveryForm holds Save
    // to the same text, so a match here means that the two ways of writing agree.
    writer.ConstructTree(profile);
    writer.WriteNodeToString(writer.RootNode());
    EXPECT_EQ(writer.CurrentString(), kProfileText);
}

TEST(PersistenceWriter, ConcurrentWritersDoNotShareText) {
    PlayerData first{1, 2, 3};
    PlayerData second{4, 5, 6};
    PersistenceWriter a(ReadWriteProviderType::Json);
    PersistenceWriter b(ReadWriteProviderType::Json);
    // Both trees are built before either is written, all on one thread. If the writers shared a
    // tree or a text, the work of b would show up in the result of a.
    a.ConstructTree(first);
    b.ConstructTree(second);
    a.WriteTreeToString(a.RootNode());
    b.WriteTreeToString(b.RootNode());
    EXPECT_EQ(a.CurrentString(), Save(first));
    EXPECT_EQ(b.CurrentString(), Save(second));
}

}  // namespace
}  // namespace PersistenceTests
