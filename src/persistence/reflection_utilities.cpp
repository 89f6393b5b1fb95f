/*
 * Answers type and member questions for the persistence system from registered type descriptions.
 * Queries that depend on the registry go through State(), so sealing comes before they read class
 * marks, member lists or surrogates. Member queries walk the fields, and where they apply the
 * properties, of an object's run-time type and filter them by marks. Surrogate queries look up the
 * surrogate class of a type and let that class wrap the object. GetNodeType serves read trees,
 * where a node may have no object yet and its type must come from its surroundings.
 */
#include "persistence/reflection_utilities.h"

#include "engine/core/log.h"
#include "persistence/persistence_errors.h"
#include "persistence/persistence_object.h"
#include "persistence/persistent_node.h"
#include "persistence/type_registry.h"

namespace PersistenceSystem::Core {

namespace {

// One matching mark is enough. An empty list matches nothing, so "with attributes" queries then
// find no member, while GetObjectMembersWithoutAttributes returns every public field.
bool CarriesAny(const MemberDescriptor& m, const std::vector<AttributeKind>& marks) {
    for (AttributeKind mark : marks)
        if (m.HasMark(mark))
            return true;
    return false;
}

}  // namespace

// Seal() runs on each call, not just the first, so it has to tolerate being repeated.
TypeRegistry& ReflectionUtilities::State() {
    TypeRegistry& registry = TypeRegistry::Global();
    registry.Seal();
    return registry;
}

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. It is a vector because the member queries below take a set of marks.
const std::vector<AttributeKind>& ReflectionUtilities::PersistentAttributes() {
    static const std::vector<AttributeKind> marks{AttributeKind::PersistentData};
    return marks;
}
const std::vector<AttributeKind>& ReflectionUtilities::NonPersistentAttributes() {
    static const std::vector<AttributeKind> marks{AttributeKind::NonPersistentData};
    return marks;
}
const std::vector<AttributeKind>& ReflectionUtilities::NonPersistentClassAttributes() {
    static const std::vector<AttributeKind> marks{AttributeKind::NonPersistentClass};
    return marks;
}

const std::vector<const TypeInfo*>& ReflectionUtilities::CachedAssemblyTypes() {
    return State().Types();
}
const std::vector<const TypeInfo*>& ReflectionUtilities::PersistenceObjectTypes() {
    return State().PersistenceObjectTypes();
}

// Strings and enumerations have kinds of their own, so a test for TypeKind::Primitive alone would
// miss them.
bool ReflectionUtilities::IsPrimitive(const TypeInfo& type) {
    return type.Kind() == TypeKind::Primitive || type.Kind() == TypeKind::String ||
           type.Kind() == TypeKind::Enumeration;
}
// The null test must come first: it keeps the type of a null value from being dereferenced.
bool ReflectionUtilities::IsPrimitive(const Value& obj) {
    return obj.IsNull() || IsPrimitive(*obj.Type());
}
// Judges the declared type, not the value held: a member declared as a class type is not primitive
// even while it holds null.
bool ReflectionUtilities::IsPrimitive(const MemberDescriptor& fieldInfo) {
    return IsPrimitive(fieldInfo.DeclaredType());
}

// Null is not a collection, although IsPrimitive accepts it.
bool ReflectionUtilities::IsCollection(const Value& obj) {
    return !obj.IsNull() && IsCollection(*obj.Type());
}
// Being a collection does not depend on Kind(): what counts is whether the type carries a
// collection description.
bool ReflectionUtilities::IsCollection(const TypeInfo& type) {
    return type.Collection() != nullptr;
}
bool ReflectionUtilities::IsDataAsset(const TypeInfo& type) {
    return type.Kind() == TypeKind::DataAsset;
}

bool ReflectionUtilities::AttributeDefined(const MemberDescriptor& memberInfo, AttributeKind attributeType) {
    return memberInfo.HasMark(attributeType);
}
// State() is called only for its sealing effect, before the class marks are read.
bool ReflectionUtilities::AttributeDefined(const TypeInfo& type, AttributeKind attributeType) {
    State();
    return type.HasClassMark(attributeType);
}

// Tries identity first, then the interface, then the base chain. TypeInfo::IsAssignableFrom
// follows a single base link per type, so implementing IPersistenceObject is asked through its own
// flag instead.
bool ReflectionUtilities::IsAssignableFrom(const TypeInfo& baseObjectType,
                                           const TypeInfo& derivedObjectType) {
    if (&baseObjectType == &derivedObjectType)
        return true;
    if (baseObjectType.CppType() == std::type_index(typeid(IPersistenceObject)))
        return derivedObjectType.ImplementsPersistenceObject();
    return baseObjectType.IsAssignableFrom(derivedObjectType);
}

// Exclusion decides: a class with no mark at all is serializable, and one listed mark is enough to
// rule it out.
bool ReflectionUtilities::IsSerializableClass(const TypeInfo& classType) {
    for (AttributeKind mark : NonPersistentClassAttributes())
        if (AttributeDefined(classType, mark))
            return false;
    return true;
}
bool ReflectionUtilities::IsSerializableClass(const Value& obj) {
    return !obj.IsNull() && IsSerializableClass(*obj.Type());
}

bool ReflectionUtilities::IsAssignableFromIPersistenceObject(const TypeInfo& type) {
    return type.ImplementsPersistenceObject();
}

// Silent, unlike GetPersistenceObjectType, which logs a miss. The factories below ask this first,
// so they neither log nor dereference a null surrogate.
bool ReflectionUtilities::HasAssignablePersistenceClass(const TypeInfo& type) {
    return State().SurrogateOf(type) != nullptr;
}

const TypeInfo* ReflectionUtilities::GetPersistenceObjectType(const TypeInfo& type) {
    const TypeInfo* surrogate = State().SurrogateOf(type);
    if (surrogate == nullptr)
        Engine::Log::Info("No PO for " + type.FullName() + " exists");
    return surrogate;
}

// MakeSurrogate is called on the surrogate's type, with the object to wrap as its argument, not on
// the object's own type.
std::unique_ptr<PersistenceObjectBase> ReflectionUtilities::GetPersistenceObject(const Value& obj) {
    if (obj.IsNull() || !HasAssignablePersistenceClass(*obj.Type()))
        return nullptr;
    return GetPersistenceObjectType(*obj.Type())->MakeSurrogate(obj);
}

// With an object present, the surrogate is chosen by the node's recorded type, not by the object's
// run-time type. With only a type, the work passes to the overload that creates a default
// instance. With neither, the result is null.
std::unique_ptr<PersistenceObjectBase> ReflectionUtilities::GetPersistenceObject(const PersistentNode& node) {
    if (node.NodeObject().IsNull()) {
        if (node.NodeObjectType() == nullptr)
            return nullptr;
        return GetPersistenceObject(*node.NodeObjectType());
    }
    if (node.NodeObjectType() == nullptr || !HasAssignablePersistenceClass(*node.NodeObjectType()))
        return nullptr;
    return GetPersistenceObjectType(*node.NodeObjectType())->MakeSurrogate(node.NodeObject());
}

// The surrogate test precedes CreateInstance, so no instance is built for a type without a
// surrogate. A type that has one but cannot be default-constructed makes CreateInstance throw
// InvalidCastError rather than giving null.
std::unique_ptr<PersistenceObjectBase> ReflectionUtilities::GetPersistenceObject(const TypeInfo& type) {
    if (!HasAssignablePersistenceClass(type))
        return nullptr;
    Value fresh = type.CreateInstance();
    return GetPersistenceObjectType(type)->MakeSurrogate(fresh);
}

// Fields are searched before properties, so a field hides a property of the same name. Fields need
// only be non-static, so private ones are found too, while properties must be public.
ClassMemberInfo ReflectionUtilities::GetClassMemberInfo(const Value& obj, std::string_view name) {
    if (obj.IsNull()) {
        Engine::Log::Info("No class members for " + std::string(name));
        throw NullReferenceError("Member \"" + std::string(name) + "\" looked up on a null object");
    }
    State();
    const TypeInfo& type = *obj.Type();
    for (const MemberDescriptor& f : type.Fields())
        if (!f.IsStatic() && f.Name() == name)
            return ClassMemberInfo(&f);
    for (const MemberDescriptor& p : type.Properties())
        if (p.IsPublic() && p.Name() == name)
            return ClassMemberInfo(&p);
    return ClassMemberInfo();
}

// Stops at the first marked member. Null gives false here, where GetClassMemberInfo would throw.
bool ReflectionUtilities::HasObjectMembersWithAttributes(const Value& obj,
                                                         const std::vector<AttributeKind>& attributeTypes) {
    if (obj.IsNull())
        return false;
    State();
    for (const MemberDescriptor& f : obj.Type()->Fields())
        if (!f.IsStatic() && CarriesAny(f, attributeTypes))
            return true;
    for (const MemberDescriptor& p : obj.Type()->Properties())
        if (!p.IsStatic() && CarriesAny(p, attributeTypes))
            return true;
    return false;
}

// The result lists fields first, then properties, each in the order the type holds them. A null
// object gives an empty list.
std::vector<ClassMemberInfo> ReflectionUtilities::GetObjectMembersWithAttributes(
    const Value& obj, const std::vector<AttributeKind>& attributeTypes) {
    std::vector<ClassMemberInfo> members;
    if (obj.IsNull())
        return members;
    State();
    for (const MemberDescriptor& f : obj.Type()->Fields())
        if (!f.IsStatic() && CarriesAny(f, attributeTypes))
            members.emplace_back(&f);
    for (const MemberDescriptor& p : obj.Type()->Properties())
        if (p.IsPublic() && CarriesAny(p, attributeTypes))
            members.emplace_back(&p);
    return members;
}

// Looks at public fields only. Properties are left out, so a property can be selected only through
// a mark, by GetObjectMembersWithAttributes.
std::vector<ClassMemberInfo> ReflectionUtilities::GetObjectMembersWithoutAttributes(
    const Value& obj, const std::vector<AttributeKind>& attributeTypes) {
    std::vector<ClassMemberInfo> members;
    if (obj.IsNull())
        return members;
    State();
    for (const MemberDescriptor& f : obj.Type()->Fields())
        if (f.IsPublic() && !CarriesAny(f, attributeTypes))
            members.emplace_back(&f);
    return members;
}

bool ReflectionUtilities::HasObjectMembersWithPersistentAttribute(const Value& obj) {
    return HasObjectMembersWithAttributes(obj, PersistentAttributes());
}
std::vector<ClassMemberInfo> ReflectionUtilities::GetObjectMembersWithPersistentAttribute(const Value& obj) {
    return GetObjectMembersWithAttributes(obj, PersistentAttributes());
}
// The opt-out counterpart of the query above: a public field without marks is returned here but
// not there, and a private field marked PersistentData is returned there but not here.
std::vector<ClassMemberInfo> ReflectionUtilities::GetObjectMembersWithoutNonPersistentAttribute(
    const Value& obj) {
    return GetObjectMembersWithoutAttributes(obj, NonPersistentAttributes());
}

const TypeInfo* ReflectionUtilities::GetNodeType(const PersistentNode& node) {
    return GetNodeType(node, nullptr);
}

// Only the two member branches write to `member`; every other path leaves it as it was, so the
// caller must initialise it before the call.
const TypeInfo* ReflectionUtilities::GetNodeType(const PersistentNode& node,
                                                 const MemberDescriptor** member) {
    TypeRegistry& registry = State();
    if (!node.NodeObject().IsNull())
        return node.NodeObject().Type();
    const PersistentNode* parent = node.ParentNode();
    // The children of a collection are entries rather than named members, so a collection parent
    // skips the member search and goes on to the lookup by name.
    if (parent != nullptr && !parent->NodeObject().IsNull() && !IsCollection(parent->NodeObject())) {
        const TypeInfo& parentType = *parent->NodeObject().Type();
        // `f` must stay a reference: its address leaves through `member`, and a copy would be gone
        // after the return.
        for (const MemberDescriptor& f : parentType.Fields())
            if (!f.IsStatic() && f.Name() == node.Name()) {
                // Null when the call comes from the one-argument overload.
                if (member)
                    *member = &f;
                return &f.DeclaredType();
            }
        for (const MemberDescriptor& p : parentType.Properties())
            if (p.IsPublic() && p.Name() == node.Name()) {
                if (member)
                    *member = &p;
                return &p.DeclaredType();
            }
        // A miss ends the search. A node "Speed" under a parent object without such a member gives
        // null, even if a type named "Speed" is registered.
        Engine::Log::Error("Not found type for node " + node.Name());
        return nullptr;
    }
    // Reached when there is no parent, the parent has no object, or the parent is a collection.
    return registry.FindByName(node.Name());
}

}  // namespace PersistenceSystem::Core
