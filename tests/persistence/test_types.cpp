/*
 * Fills the program's type registry with the sample classes and enums that the persistence tests
 * save and load, under a namespace and a name. RegisterTestTypes does the work behind a once flag
 * and calls two Register members for the classes whose private members it can't name itself. A
 * chained call such as Mark or Private qualifies what was named just before it, so the order
 * within a chain carries meaning. The order of the fields shows in the saved text, which the
 * writer tests compare character by character. Hooked also has its own save and load steps here.
 */
#include "test_types.h"

#include <mutex>

#include "persistence/persistence_reader.h"
#include "persistence/persistence_writer.h"
#include "persistence/type_registry.h"

namespace PersistenceTests {

using namespace PersistenceSystem::Core;

// A static data member declared this way needs one definition outside the class. The writer test
// expects this 6 in its text, and nothing here sets it back if a test changes it.
std::int32_t WithStatic::Count = 6;

// The order of the two calls is the order in the text: "Answer": 42, then A and B.
void Hooked::Write(PersistenceWriter& writer, PersistenceContext*) {
    writer.Write<std::int32_t>(42, "Answer");
    // Adds the registered members A and B. Without this call the hook would save the answer alone.
    writer.WriteMarkedMembers();
}

// Fetches by name, and has to list A and B itself because it makes no call like
// WriteMarkedMembers. A member added to the class needs its own line here to be loaded.
void Hooked::Read(PersistenceReader& reader, PersistenceContext*) {
    // answerRead isn't registered, so it isn't saved. It starts at 0, and a 42 in it shows that
    // this hook ran.
    answerRead = PersistenceConverter::Convert<std::int32_t>(reader.GetObject("Answer"));
    A = PersistenceConverter::Convert<std::int32_t>(reader.GetObject("A"));
    B = PersistenceConverter::Convert<std::int32_t>(reader.GetObject("B"));
}

// Has to be a member, since code outside the class can't name the private secret_. Private and
// Mark follow the second Field and so apply to secret, not to plain. The saved text then holds
// "secret": 7 and leaves plain out.
void Marked::Register() {
    TypeRegistry::Global()
        .Class<Marked>("Marked", "Tests")
        .Field("plain", &Marked::plain)
        .Field("secret", &Marked::secret_)
        .Private()
        .Mark(PersistentDataAttribute(false));
}

// A member for the same reason, here to reach the getter Hidden. Marking the property stops
// visible from being saved, and the private property isn't collected either, so the writer puts
// the type's full name, Tests.MarkedPrivateProperty, where the members would be.
void MarkedPrivateProperty::Register() {
    TypeRegistry::Global()
        .Class<MarkedPrivateProperty>("MarkedPrivateProperty", "Tests")
        .Field("visible", &MarkedPrivateProperty::visible)
        .Property("Hidden", &MarkedPrivateProperty::Hidden)
        .Private()
        .Mark(PersistentDataAttribute("Hidden", false));
}

void RegisterTestTypes() {
    // A repeated call returns without registering anything twice, and a concurrent caller waits
    // until the first has finished.
    static std::once_flag once;
    std::call_once(once, [] {
        TypeRegistry& r = TypeRegistry::Global();
        r.Class<PlayerData>("PlayerData", "Game.Managers")
            .Field("Money", &PlayerData::Money)
            .Field("Level", &PlayerData::Level)
            .Field("NearMissCount", &PlayerData::NearMissCount);
        r.Class<Point>("Point", "Tests").Field("X", &Point::X).Field("On", &Point::On);
        r.Class<Profile>("Profile", "Tests")
            .Field("Nick", &Profile::Nick)
            .Field("Scores", &Profile::Scores)
            .Field("Pos", &Profile::Pos)
            .Field("Nothing", &Profile::Nothing)
            .Field("When", &Profile::When);
        r.Enum<Mood>("Mood", "Tests")
            .Enumerator("Calm", Mood::Calm)
            .Enumerator("Alert", Mood::Alert)
            .Enumerator("Angry", Mood::Angry);
        r.Enum<Permission>("Permission", "Tests")
            .Enumerator("None", Permission::None)
            .Enumerator("Read", Permission::Read)
            .Enumerator("Write", Permission::Write);
        r.Class<Item>("Item", "Tests")
            .Field("Name", &Item::Name)
            .Field("Count", &Item::Count)
            .Field("Weight", &Item::Weight);
        r.Class<Inventory>("Inventory", "Tests")
            .Field("Owner", &Inventory::Owner)
            .Field("Items", &Inventory::Items);
        Marked::Register();
        MarkedPrivateProperty::Register();
        // Mark follows Skip and excludes that field, so the text holds Keep alone.
        r.Class<WithExcluded>("WithExcluded", "Tests")
            .Field("Keep", &WithExcluded::Keep)
            .Field("Skip", &WithExcluded::Skip)
            .Mark(NonPersistentDataAttribute{});
        // Here Mark comes before the first Field, so it applies to the class. A member of this
        // type, such as HasHidden::Gone, is written as a null entry instead of being dropped.
        r.Class<Hidden>("Hidden", "Tests")
            .Mark(NonPersistentClassAttribute{})
            .Field("Inside", &Hidden::Inside);
        r.Class<HasHidden>("HasHidden", "Tests")
            .Field("Gone", &HasHidden::Gone)
            .Field("After", &HasHidden::After);
        r.Class<WithStatic>("WithStatic", "Tests")
            .StaticField("Count", &WithStatic::Count)
            .Field("Value", &WithStatic::Value);
        r.Class<Hooked>("Hooked", "Tests").Field("A", &Hooked::A).Field("B", &Hooked::B);
        r.Class<Linked>("Linked", "Tests").Field("Id", &Linked::Id).Field("Other", &Linked::Other);
        r.Class<Deep>("Deep", "Tests").Field("Depth", &Deep::Depth).Field("Child", &Deep::Child);
        r.Class<BaseRecord>("BaseRecord", "Tests").Field("Id", &BaseRecord::Id);
        r.Class<DerivedRecord>("DerivedRecord", "Tests")
            .Base<BaseRecord>()
            .Field("Label", &DerivedRecord::Label);
        r.Class<Shape>("Shape", "Tests").Field("Sides", &Shape::Sides);
        // The inherited members are written after the class's own: a Square gives Side, then
        // Sides, although Base is called before Field.
        r.Class<Square>("Square", "Tests").Base<Shape>().Field("Side", &Square::Side);
        r.Class<Drawing>("Drawing", "Tests").Field("Shapes", &Drawing::Shapes);
        r.Class<ListHolder>("ListHolder", "Tests")
            .Field("Prefilled", &ListHolder::Prefilled)
            .Field("Maybe", &ListHolder::Maybe);
        r.Class<AllPrimitives>("AllPrimitives", "Tests")
            .Field("B", &AllPrimitives::B)
            .Field("I16", &AllPrimitives::I16)
            .Field("U16", &AllPrimitives::U16)
            .Field("I32", &AllPrimitives::I32)
            .Field("U32", &AllPrimitives::U32)
            .Field("I64", &AllPrimitives::I64)
            .Field("U64", &AllPrimitives::U64)
            .Field("F", &AllPrimitives::F)
            .Field("D", &AllPrimitives::D)
            .Field("S", &AllPrimitives::S)
            .Field("M", &AllPrimitives::M);
        r.Class<ByteHolder>("ByteHolder", "Tests").Field("Small", &ByteHolder::Small);
        r.Class<SByteHolder>("SByteHolder", "Tests").Field("Tiny", &SByteHolder::Tiny);
        r.Class<Timed>("Timed", "Tests").Field("When", &Timed::When);
        r.Class<Named>("Named", "Tests").Field("Title", &Named::Title).Field("After", &Named::After);
        // Both properties read the same value_, which starts at 11. Each has its own Mark, since a
        // mark covers the one member before it.
        r.Class<WithProperties>("WithProperties", "Tests")
            .Field("Field", &WithProperties::Field)
            .Property("Settable", &WithProperties::Get, &WithProperties::Set)
            .Mark(PersistentDataAttribute(false))
            .Property("ReadOnly", &WithProperties::Get)
            .Mark(PersistentDataAttribute(false));
        r.Class<RandomRecord>("RandomRecord", "Tests")
            .Field("Name", &RandomRecord::Name)
            .Field("Count", &RandomRecord::Count)
            .Field("Big", &RandomRecord::Big)
            .Field("Unsigned", &RandomRecord::Unsigned)
            .Field("Ratio", &RandomRecord::Ratio)
            .Field("Flag", &RandomRecord::Flag)
            .Field("State", &RandomRecord::State)
            .Field("Where", &RandomRecord::Where)
            .Field("When", &RandomRecord::When)
            .Field("Items", &RandomRecord::Items)
            .Field("Tags", &RandomRecord::Tags)
            .Field("Child", &RandomRecord::Child);
        r.Class<SkinAsset>("SkinAsset", "Tests").DataAsset().Field("Name", &SkinAsset::Name);
        r.Class<Outfit>("Outfit", "Tests").Field("Skin", &Outfit::Skin).Field("Size", &Outfit::Size);
        r.Class<Warehouse>("Warehouse", "Tests").Field("Rooms", &Warehouse::Rooms);
        // Registers list types in their own right, for saves whose root is a bare list, such as
        // the writer test that passes a vector of integers.
        r.List<std::int32_t>();
        r.List<std::string>();
    });
}

}  // namespace PersistenceTests
