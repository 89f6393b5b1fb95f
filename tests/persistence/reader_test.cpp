/*
 * Loads saved text through Persistence and checks the objects, log entries and errors that result.
 * Text first becomes a tree of named nodes, then objects are built on that tree, and the caller
 * takes the root object out of the reader. Several tests depend on the loaded object being
 * constructed first and filled afterwards: whatever the text does not mention keeps its
 * constructor value. Tests that expect log messages create the LogCapture before they load.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "persistence/persistence.h"
#include "persistence/persistence_errors.h"
#include "test_texts.h"
#include "test_types.h"

namespace PersistenceTests {
namespace {

using namespace PersistenceSystem::Core;

template <class T>
std::unique_ptr<T> Load(const std::string& text) {
    // The reader is destroyed on return, so the root object has to be taken out of it first. A
    // null root is reported here without ending the test, because a function that returns a value
    // cannot use ASSERT; callers therefore check the result before they dereference it.
    auto reader = Persistence::DeserializeFromString(text);
    std::unique_ptr<T> root = reader->TakeRootObject<T>();
    EXPECT_NE(root, nullptr) << "root is not a " << typeid(T).name();
    return root;
}

TEST(PersistenceReader, PlayerDataWorkedExample) {
    auto data = Load<PlayerData>(kPlayerDataText);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Money, 250);
    EXPECT_EQ(data->Level, 7);
    EXPECT_EQ(data->NearMissCount, 3);
}

TEST(PersistenceReader, AMissingEntryKeepsTheConstructorValue) {
    auto data = Load<PlayerData>("\"PlayerData\": { \n    \"Money\": 5,\n},\n");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Money, 5);
    EXPECT_EQ(data->Level, 1);
}

TEST(PersistenceReader, TreeOnlyHasNamesAndText) {
    // This call stops once the tree is built: values are still text, such as "3" for the third
    // child, and no object is attached to the root.
    auto reader = Persistence::ReadObjectFromString(kPlayerDataText);
    const PersistentNode& root = reader->RootNode();
    EXPECT_EQ(root.Name(), "PlayerData");
    ASSERT_EQ(root.ChildNodes().size(), 3u);
    EXPECT_EQ(*root.ChildNodes()[2]->RawData(), "3");
    EXPECT_TRUE(root.NodeObject().IsNull());
}

TEST(PersistenceReader, ProfileExample) {
    auto profile = Load<Profile>(kProfileText);
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->Nick, "Fox");
    EXPECT_EQ(profile->Scores, (std::vector<std::int32_t>{3, 5}));
    EXPECT_EQ(profile->Pos, (Point{1.5f, true}));
    // A member saved as null comes back as a new default instance.
    ASSERT_TRUE(profile->Nothing);
    EXPECT_EQ(*profile->Nothing, Point{});
    // A date-time member receives the loaded value, with the unspecified kind.
    EXPECT_EQ(profile->When, DateTime::FromDate(2020, 1, 1));
}

TEST(PersistenceReader, ListsAreFilledInFrontOfWhatTheyHeld) {
    // Prefilled holds 100 and 200 from the constructor, and the three loaded elements go before
    // them in file order, which makes five. Code that loads into a list with default contents must
    // expect those defaults at the end.
    auto holder = Load<ListHolder>(
        "\"ListHolder\": { \n"
        "    \"Prefilled\": [\n        \"Int32\": 1,\n        \"Int32\": 2,\n        \"Int32\": 3,\n    ],\n"
        "    \"Maybe\": [\n        \"Int32\": 7,\n        \"Int32\": 8,\n    ],\n"
        "},\n");
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->Prefilled, (std::vector<std::int32_t>{1, 2, 3, 100, 200}));
    ASSERT_TRUE(holder->Maybe);
    EXPECT_EQ(*holder->Maybe, (std::vector<std::int32_t>{7, 8}));
}

TEST(PersistenceReader, NestedListsKeepTheirOrder) {
    Warehouse saved;
    // Without the clear, the constructor's own room would be saved as well. Loading constructs a
    // new Warehouse, which brings that room back, so three saved rooms become four.
    saved.Rooms.clear();
    for (int r = 0; r < 3; ++r) {
        Inventory room{"room" + std::to_string(r), {}};
        for (int i = 0; i < 4; ++i)
            room.Items.push_back(Item{"i" + std::to_string(r) + std::to_string(i), i, 0.5f});
        saved.Rooms.push_back(room);
    }
    auto back = Load<Warehouse>(Persistence::SerializeToString(saved));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->Rooms.size(), 4u);  // the three loaded ones, then the constructor's
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(back->Rooms[static_cast<std::size_t>(r)].Owner,
                  saved.Rooms[static_cast<std::size_t>(r)].Owner);
        EXPECT_EQ(back->Rooms[static_cast<std::size_t>(r)].Items,
                  saved.Rooms[static_cast<std::size_t>(r)].Items);
    }
    EXPECT_EQ(back->Rooms[3].Owner, "built-in");
}

TEST(PersistenceReader, NonPersistentClassMembersKeepTheirValue) {
    // The text offers 99 for Inside, but the member keeps its 5. After follows the ignored block,
    // so its 3 shows that reading goes on at the right entry.
    auto loaded = Load<HasHidden>(
        "\"HasHidden\": { \n    \"Gone\": { \n        \"Inside\": 99,\n    },\n    \"After\": 3,\n},\n");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Gone.Inside, 5);
    EXPECT_EQ(loaded->After, 3);
}

TEST(PersistenceReader, MarkedPrivateFieldsAndProperties) {
    Marked marked;
    marked.SetSecret(9);
    auto back = Load<Marked>(Persistence::SerializeToString(marked));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Secret(), 9);

    // Field is 3 and yet absent from the text, while both properties are written, the read-only
    // one included. On loading, the 5 for ReadOnly has no effect and Get() returns the 4 that came
    // through Settable.
    WithProperties props;
    props.Set(21);
    props.Field = 3;
    const std::string text = Persistence::SerializeToString(props);
    EXPECT_EQ(text, "\"WithProperties\": { \n    \"Settable\": 21,\n    \"ReadOnly\": 21,\n},\n");
    auto loaded =
        Load<WithProperties>("\"WithProperties\": { \n    \"Settable\": 4,\n    \"ReadOnly\": 5,\n},\n");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Get(), 4);
    EXPECT_EQ(loaded->Field, 0);
}

TEST(PersistenceReader, SavedStaticFieldsAreLoggedAndSkipped) {
    Engine::LogCapture log;
    // Count is static, so it is set to a known 6 first; a load that wrote the 60 would show. The
    // Value entry behind it must still be read.
    WithStatic::Count = 6;
    auto loaded = Load<WithStatic>("\"WithStatic\": { \n    \"Count\": 60,\n    \"Value\": 40,\n},\n");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Value, 40);
    EXPECT_EQ(WithStatic::Count, 6);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Not found type for node Count"));
}

TEST(PersistenceReader, UnknownRootNames) {
    Engine::LogCapture log;
    auto reader = Persistence::DeserializeFromString("\"Nobody\": { \n    \"Money\": 1,\n},\n");
    EXPECT_TRUE(reader->RootNode().NodeObject().IsNull());
    EXPECT_EQ(reader->TakeRootObject<PlayerData>(), nullptr);

    // An unknown root name alone is tolerated and leaves a null root object, as above. Here the
    // child's name, Int32, is also a registered type name, and the load ends in NullReferenceError
    // after the log entry.
    EXPECT_THROW(Persistence::DeserializeFromString("\"Nobody\": { \n    \"Int32\": 1,\n},\n"),
                 NullReferenceError);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "No class members for Int32"));
}

TEST(PersistenceReader, ARootOfAnotherTypeIsNotTaken) {
    auto reader = Persistence::DeserializeFromString(kProfileText);
    // Asking for the wrong type returns null and leaves the object with the reader, so the next
    // call with the right type still gets it.
    EXPECT_EQ(reader->TakeRootObject<PlayerData>(), nullptr);
    EXPECT_NE(reader->TakeRootObject<Profile>(), nullptr);
}

TEST(PersistenceReader, TextThatDoesNotFitFails) {
    struct Case {
        const char* text;
        const char* why;
    };
    const Case format[] = {
        {"\"PlayerData\": { \n    \"Money\": lots,\n},\n", "not a number"},
        {"\"PlayerData\": { \n    \"Money\": null,\n},\n", "null for a number"},
    };
    for (const auto& c : format)
        EXPECT_THROW(Persistence::DeserializeFromString(c.text), FormatError) << c.why;
    // These digits are well formed but exceed the Int32 maximum of 2147483647, so the error is
    // OverflowError and not FormatError.
    EXPECT_THROW(Persistence::DeserializeFromString("\"PlayerData\": { \n    \"Money\": 99999999999,\n},\n"),
                 OverflowError);
    // Scores holds Int32 elements, so an element entry named String is refused for its type.
    EXPECT_THROW(Persistence::DeserializeFromString(
                     "\"Profile\": { \n    \"Scores\": [\n        \"String\": x,\n    ],\n},\n"),
                 InvalidCastError);
    // Empty text and a class root without a braced block both fail with the same range error.
    EXPECT_THROW(Persistence::DeserializeFromString(""), ArgumentOutOfRangeError);
    EXPECT_THROW(Persistence::DeserializeFromString("\"PlayerData\": 5,"), ArgumentOutOfRangeError);
}

TEST(PersistenceReader, StackBoundOfTreeConstruction) {
    // The same entry is repeated because the number of nodes matters here, not their names. A try
    // block is used so that the message can be compared too: it places the failure in tree
    // construction, before values are assigned.
    std::string text = "\"PlayerData\": { \n";
    for (int i = 0; i < 1000; ++i)
        text += "    \"Money\": 1,\n";
    text += "},\n";
    try {
        Persistence::DeserializeFromString(text);
        FAIL() << "1000 entries should not fit";
    } catch (const StackOverflowError& e) {
        EXPECT_STREQ(e.what(), "Deserialization stack overflow during Tree Construction");
    }
}

TEST(PersistenceReader, ListsAtTheBoundRoundTrip) {
    ListHolder holder;
    holder.Prefilled.clear();
    holder.Maybe = std::make_unique<std::vector<std::int32_t>>();
    // With Prefilled emptied, 997 elements in Maybe still round-trip. One more makes saving throw,
    // so a list that is too long is refused when it is written and not first when it is loaded.
    for (int i = 0; i < 997; ++i)
        holder.Maybe->push_back(i);
    auto back = Load<ListHolder>(Persistence::SerializeToString(holder));
    ASSERT_TRUE(back && back->Maybe);
    EXPECT_EQ(*back->Maybe, *holder.Maybe);
    holder.Maybe->push_back(997);
    EXPECT_THROW(Persistence::SerializeToString(holder), StackOverflowError);
}

TEST(PersistenceReader, HooksReadTheirOwnEntries) {
    auto loaded = Load<Hooked>("\"Hooked\": { \n    \"Answer\": 42,\n    \"A\": 5,\n    \"B\": 6,\n},\n");
    ASSERT_TRUE(loaded);
    // The Answer entry arrives in answerRead, while A and B behind it load into the members of
    // those names, so reading the extra entry does not disturb the rest.
    EXPECT_EQ(loaded->answerRead, 42);
    EXPECT_EQ(loaded->A, 5);
    EXPECT_EQ(loaded->B, 6);
}

TEST(PersistenceReader, PolymorphicElementsComeBackAsTheirType) {
    Drawing drawing;
    auto square = std::make_unique<Square>();
    square->Sides = 4;
    square->Side = 2.5f;
    drawing.Shapes.push_back(std::move(square));
    drawing.Shapes.push_back(std::make_unique<Shape>());
    auto back = Load<Drawing>(Persistence::SerializeToString(drawing));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->Shapes.size(), 2u);
    // Shapes holds base-class pointers, so the cast proves which type was created: the first
    // element is a Square with both its values, the second a plain Shape.
    auto* loadedSquare = dynamic_cast<Square*>(back->Shapes[0].get());
    ASSERT_NE(loadedSquare, nullptr);
    EXPECT_EQ(loadedSquare->Sides, 4);
    EXPECT_EQ(loadedSquare->Side, 2.5f);
    EXPECT_EQ(dynamic_cast<Square*>(back->Shapes[1].get()), nullptr);
}

TEST(PersistenceReader, DateTimesLoseTheirKind) {
    const DateTime utc = DateTime::FromDate(2020, 1, 1, 0, 0, 0, PersistenceSystem::Core::DateTimeKind::Utc);
    // 2020-01-01 lies 737424 days after 0001-01-01, and a day has 864000000000 ticks, which gives
    // this number. The saved text holds the ticks alone, so the Utc kind cannot be restored.
    EXPECT_EQ(utc.Ticks(), 637134336000000000);
    const std::string text = Persistence::SerializeToString(utc);
    EXPECT_EQ(text, "\"DateTime\": { \n    \"Ticks\": 637134336000000000,\n},\n");
    auto back = Load<DateTime>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Ticks(), utc.Ticks());
    EXPECT_EQ(back->Kind(), PersistenceSystem::Core::DateTimeKind::Unspecified);
    EXPECT_THROW(Persistence::DeserializeFromString("\"DateTime\": { \n    \"Ticks\": -1,\n},\n"),
                 ArgumentOutOfRangeError);
}

TEST(PersistenceReader, RecoverableOdditiesAreOnlyLogged) {
    Engine::LogCapture log;
    // An exception would fail this test, so the empty block must load and leave just an Info entry
    // behind.
    Persistence::DeserializeFromString("\"PlayerProfile\": { \n},\n");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Ke"));
}

}  // namespace
}  // namespace PersistenceTests
