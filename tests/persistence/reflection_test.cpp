/*
 * Checks the type registry and the reflection queries on top of it: type names and kinds, which
 * members get listed, reading and writing through member handles, base classes, surrogates and the
 * type of a tree node. Most tests wrap a local object in a Value and pass it to
 * ReflectionUtilities. The global registry is shared by the tests and takes no registrations after
 * its first use, so the test that needs a broken registry builds one of its own.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "persistence/persistence_errors.h"
#include "persistence/persistent_date_time.h"
#include "persistence/persistent_node.h"
#include "persistence/reflection_utilities.h"
#include "persistence/type_registry.h"
#include "test_types.h"

namespace PersistenceTests {
namespace {

using namespace PersistenceSystem::Core;
using R = ReflectionUtilities;

template <class T>
Value ViewOf(T& obj) {
    // The Value is built from the address of obj, so obj has to outlive it. Writes through a
    // handle therefore show up in the test's own local.
    return Value::View(TypeRegistry::Global().Get<T>(), &obj);
}

std::vector<std::string> Names(const std::vector<ClassMemberInfo>& members) {
    std::vector<std::string> names;
    for (const auto& m : members)
        names.push_back(m.Name());
    return names;
}

// The table fixes the names that appear as entry names in saved lists and roots, so a changed name
// would stop existing files from loading. An enum such as Mood counts as primitive, while DateTime
// does not. A string is primitive and not a collection, although it is a sequence of characters.
TEST(PersistenceReflection, BuiltInNamesAndKinds) {
    struct Case {
        const TypeInfo& type;
        const char* name;
        bool primitive;
    };
    TypeRegistry& r = TypeRegistry::Global();
    const Case cases[] = {
        {r.Get<bool>(), "Boolean", true},
        {r.Get<char16_t>(), "Char", true},
        {r.Get<std::int8_t>(), "SByte", true},
        {r.Get<std::uint8_t>(), "Byte", true},
        {r.Get<std::int16_t>(), "Int16", true},
        {r.Get<std::uint16_t>(), "UInt16", true},
        {r.Get<std::int32_t>(), "Int32", true},
        {r.Get<std::uint32_t>(), "UInt32", true},
        {r.Get<std::int64_t>(), "Int64", true},
        {r.Get<std::uint64_t>(), "UInt64", true},
        {r.Get<float>(), "Single", true},
        {r.Get<double>(), "Double", true},
        {r.Get<std::string>(), "String", true},
        {r.Get<DateTime>(), "DateTime", false},
        {r.Get<AnyObject>(), "Object", false},
        {r.Get<Mood>(), "Mood", true},
        {r.Get<std::vector<std::int32_t>>(), "List`1", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.type.Name(), c.name);
        EXPECT_EQ(R::IsPrimitive(c.type), c.primitive) << c.name;
    }
    EXPECT_TRUE(R::IsCollection(r.Get<std::vector<std::int32_t>>()));
    EXPECT_FALSE(R::IsCollection(r.Get<std::string>()));
    EXPECT_EQ(r.Get<PlayerData>().FullName(), "Game.Managers.PlayerData");
}

TEST(PersistenceReflection, DefaultMemberSetOfAnUnmarkedClass) {
    PlayerData data;
    // Names are compared as a vector, so the order of the members is part of the check.
    EXPECT_EQ(Names(R::GetObjectMembersWithoutNonPersistentAttribute(ViewOf(data))),
              (std::vector<std::string>{"Money", "Level", "NearMissCount"}));
    EXPECT_FALSE(R::HasObjectMembersWithPersistentAttribute(ViewOf(data)));
}

TEST(PersistenceReflection, StaticFieldsAreSavedButNotFound) {
    WithStatic w;
    EXPECT_EQ(Names(R::GetObjectMembersWithoutNonPersistentAttribute(ViewOf(w))),
              (std::vector<std::string>{"Count", "Value"}));
    // The listing contains the static Count but the lookup by name does not find it. This matches
    // loading, where a saved Count is logged as not found and skipped.
    EXPECT_FALSE(R::GetClassMemberInfo(ViewOf(w), "Count"));
    EXPECT_TRUE(R::GetClassMemberInfo(ViewOf(w), "Value"));
}

TEST(PersistenceReflection, MarksSelectAndExcludeMembers) {
    Marked marked;
    EXPECT_TRUE(R::HasObjectMembersWithPersistentAttribute(ViewOf(marked)));
    EXPECT_EQ(Names(R::GetObjectMembersWithPersistentAttribute(ViewOf(marked))),
              (std::vector<std::string>{"secret"}));

    MarkedPrivateProperty privateProperty;
    // A marked private property makes this answer true, yet the list of marked members stays
    // empty. Callers must not take true to mean that the list has an entry.
    EXPECT_TRUE(R::HasObjectMembersWithPersistentAttribute(ViewOf(privateProperty)));
    EXPECT_TRUE(R::GetObjectMembersWithPersistentAttribute(ViewOf(privateProperty)).empty());

    WithExcluded excluded;
    EXPECT_EQ(Names(R::GetObjectMembersWithoutNonPersistentAttribute(ViewOf(excluded))),
              (std::vector<std::string>{"Keep"}));
    // Exclusion affects the listing alone: Skip is left out above, but a lookup by name still
    // finds it.
    EXPECT_TRUE(R::GetClassMemberInfo(ViewOf(excluded), "Skip"));
}

TEST(PersistenceReflection, MemberHandles) {
    // A handle describes a member and is not tied to the object it was looked up on; the instance
    // is passed to GetValue and SetValue on each call.
    WithProperties w;
    ClassMemberInfo field = R::GetClassMemberInfo(ViewOf(w), "Field");
    ClassMemberInfo settable = R::GetClassMemberInfo(ViewOf(w), "Settable");
    ClassMemberInfo readOnly = R::GetClassMemberInfo(ViewOf(w), "ReadOnly");
    EXPECT_EQ(field.MemberType(), ClassMemberType::Field);
    EXPECT_EQ(settable.MemberType(), ClassMemberType::Property);
    // A default-constructed handle stands for no member and reports None.
    EXPECT_EQ(ClassMemberInfo().MemberType(), ClassMemberType::None);

    Value five = Value::Of<std::int32_t>(5);
    field.SetValue(&w, five);
    EXPECT_EQ(w.Field, 5);
    Value three = Value::Of<std::int32_t>(3);
    settable.SetValue(&w, three);
    EXPECT_EQ(w.Get(), 3);
    Value nine = Value::Of<std::int32_t>(9);
    readOnly.SetValue(&w, nine);  // silently does nothing
    EXPECT_EQ(w.Get(), 3);
    EXPECT_EQ(*readOnly.GetValue(&w).As<std::int32_t>(), 3);

    // A value of the wrong type throws, whereas the write to the read-only property above has no
    // effect and gives no sign of it.
    Value text = Value::Of<std::string>("x");
    EXPECT_THROW(field.SetValue(&w, text), InvalidCastError);
}

TEST(PersistenceReflection, InheritedMembersFollowTheClassesOwn) {
    DerivedRecord d;
    d.Id = 4;
    d.Label = "four";
    EXPECT_EQ(Names(R::GetObjectMembersWithoutNonPersistentAttribute(ViewOf(d))),
              (std::vector<std::string>{"Label", "Id"}));
    // The handle of a base-class member accepts the address of the derived object, so callers need
    // not find the base part themselves.
    EXPECT_EQ(*R::GetClassMemberInfo(ViewOf(d), "Id").GetValue(&d).As<std::int32_t>(), 4);
    // The target type comes first: a BaseRecord can take a DerivedRecord, but not the other way
    // round.
    EXPECT_TRUE(R::IsAssignableFrom(TypeRegistry::Global().Get<BaseRecord>(),
                                    TypeRegistry::Global().Get<DerivedRecord>()));
    EXPECT_FALSE(R::IsAssignableFrom(TypeRegistry::Global().Get<DerivedRecord>(),
                                     TypeRegistry::Global().Get<BaseRecord>()));
}

TEST(PersistenceReflection, ClassMarksAndSerializableClasses) {
    Hidden hidden;
    EXPECT_FALSE(R::IsSerializableClass(ViewOf(hidden)));
    // A null Value simply answers false here, unlike GetClassMemberInfo, which throws for one.
    EXPECT_FALSE(R::IsSerializableClass(Value()));
    PlayerData data;
    EXPECT_TRUE(R::IsSerializableClass(ViewOf(data)));
}

TEST(PersistenceReflection, SurrogateRegistry) {
    const TypeInfo& dateTime = TypeRegistry::Global().Get<DateTime>();
    EXPECT_TRUE(R::HasAssignablePersistenceClass(dateTime));
    EXPECT_EQ(R::GetPersistenceObjectType(dateTime), &TypeRegistry::Global().Get<PersistentDateTime>());
    // The list holds the types that have a surrogate, not the surrogates themselves. DateTime is
    // the one entry, so registering another surrogate globally changes this count.
    ASSERT_EQ(R::PersistenceObjectTypes().size(), 1u);
    EXPECT_EQ(R::PersistenceObjectTypes()[0], &dateTime);

    Engine::LogCapture log;
    // Having no surrogate is an ordinary outcome: the result is null with an Info entry, and
    // nothing is thrown.
    EXPECT_EQ(R::GetPersistenceObjectType(TypeRegistry::Global().Get<std::int32_t>()), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "No PO for System.Int32 exists"));
    EXPECT_EQ(R::GetPersistenceObject(Value::Of<std::int32_t>(1)), nullptr);
    EXPECT_NE(R::GetPersistenceObject(Value::Of(DateTime(5))), nullptr);
}

// A rival to PersistentDateTime for the same DateTime type. Write and Read are empty because the
// class is registered but not put to work.
class SecondDateTimeSurrogate : public PersistenceObject<DateTime> {
  public:
    explicit SecondDateTimeSurrogate(DateTime d) : PersistenceObject<DateTime>(d) {}
    void Write(PersistenceWriter&, PersistenceContext*) override {}
    void Read(PersistenceReader&, PersistenceContext*) override {}
};

TEST(PersistenceReflection, TwoSurrogatesForOneTypeMakeTheRegistryUnusable) {
    // A separate registry keeps the clash away from the global one, which the other tests need.
    // One added surrogate is enough, since the new registry already has one for DateTime.
    TypeRegistry local;
    local.Surrogate<SecondDateTimeSurrogate>("SecondDateTimeSurrogate");
    EXPECT_THROW(local.Seal(), DuplicateKeyError);
    // Sealing again must fail again: a failed Seal leaves the registry unsealed, so a second
    // attempt cannot pass by finding the work already done.
    EXPECT_THROW(local.Seal(), DuplicateKeyError);
    EXPECT_FALSE(local.IsSealed());
}

TEST(PersistenceReflection, RegistrationEndsWithTheFirstUse) {
    // This call forces the first use, so the result does not depend on which tests ran earlier.
    R::CachedAssemblyTypes();
    struct Late {};
    EXPECT_THROW(TypeRegistry::Global().Class<Late>("Late"), RegistrationError);
}

TEST(PersistenceReflection, GetClassMemberInfoOnNullLogsAndFails) {
    Engine::LogCapture log;
    EXPECT_THROW(R::GetClassMemberInfo(Value(), "Money"), NullReferenceError);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "No class members for Money"));
}

// A type is found in different ways: a root node by its own name, a list element below a node that
// holds the list object, and a member such as Money through the class of the parent's object.
TEST(PersistenceReflection, NodeTypes) {
    PersistentNode root("PlayerData", "{}");
    EXPECT_EQ(R::GetNodeType(root), &TypeRegistry::Global().Get<PlayerData>());
    // A name finds the open generic definition, never a constructed list type.
    PersistentNode list("List`1", "[]");
    EXPECT_EQ(R::GetNodeType(list), &TypeRegistry::Global().ListDefinition());
    EXPECT_FALSE(TypeRegistry::Global().ListDefinition().CanCreate());

    auto collection = std::make_unique<PersistentNode>("Scores", "");
    std::vector<std::int32_t> scores;
    collection->SetNodeObject(ViewOf(scores));
    PersistentNode& element = collection->AddNode(std::make_unique<PersistentNode>("Int32", "3"));
    EXPECT_EQ(R::GetNodeType(element), &TypeRegistry::Global().Get<std::int32_t>());

    PlayerData data;
    PersistentNode parent(ViewOf(data), "PlayerData");
    // Money is not a type name, so its Int32 has to come from the PlayerData member. Gold below is
    // no member of PlayerData, which gives null and an Error entry.
    PersistentNode& money = parent.AddNode(std::make_unique<PersistentNode>("Money", "1"));
    EXPECT_EQ(R::GetNodeType(money), &TypeRegistry::Global().Get<std::int32_t>());
    PersistentNode& missing = parent.AddNode(std::make_unique<PersistentNode>("Gold", "1"));
    Engine::LogCapture log;
    EXPECT_EQ(R::GetNodeType(missing), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Not found type for node Gold"));
}

}  // namespace
}  // namespace PersistenceTests
