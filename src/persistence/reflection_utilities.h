#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "persistence/class_member_info.h"
#include "persistence/persistence_attributes.h"
#include "persistence/type_info.h"
#include "persistence/value.h"

namespace PersistenceSystem::Core {

class PersistentNode;
class PersistenceObjectBase;
class TypeRegistry;

/// The type queries of the persistence system, answered from the program's type list
/// (`TypeRegistry::Global()`, sealed on the first query).
class ReflectionUtilities {
  public:
    /// The marks that select members, exclude members, exclude classes.
    static const std::vector<AttributeKind>& PersistentAttributes();
    static const std::vector<AttributeKind>& NonPersistentAttributes();
    static const std::vector<AttributeKind>& NonPersistentClassAttributes();

    /// The program's type list, in registration order.
    static const std::vector<const TypeInfo*>& CachedAssemblyTypes();
    /// The types that have a surrogate.
    static const std::vector<const TypeInfo*>& PersistenceObjectTypes();

    /// A primitive, the string type or an enumeration.
    static bool IsPrimitive(const TypeInfo& type);
    /// True for null; else `IsPrimitive` of the run-time type.
    static bool IsPrimitive(const Value& obj);
    static bool IsPrimitive(const MemberDescriptor& fieldInfo);
    static bool IsCollection(const Value& obj);
    static bool IsCollection(const TypeInfo& type);
    static bool IsDataAsset(const TypeInfo& type);
    static bool IsPlain(const TypeInfo& type) { return !IsDataAsset(type); }
    static bool AttributeDefined(const MemberDescriptor& memberInfo, AttributeKind attributeType);
    static bool AttributeDefined(const TypeInfo& type, AttributeKind attributeType);
    static bool IsAssignableFrom(const TypeInfo& baseObjectType, const TypeInfo& derivedObjectType);
    /// No `NonPersistentClassAttribute` on the class or a base.
    static bool IsSerializableClass(const TypeInfo& classType);
    /// False for null; else `IsSerializableClass` of the run-time type.
    static bool IsSerializableClass(const Value& obj);
    static bool IsAssignableFromIPersistenceObject(const TypeInfo& type);
    /// Whether `type` itself (not a derived type) has a surrogate.
    static bool HasAssignablePersistenceClass(const TypeInfo& type);
    /// The surrogate class of `type`; logs "No PO for {0} exists" and returns null when none.
    static const TypeInfo* GetPersistenceObjectType(const TypeInfo& type);
    /// A new surrogate wrapping `obj`, or null when its type has none.
    static std::unique_ptr<PersistenceObjectBase> GetPersistenceObject(const Value& obj);
    /// For a read node: wraps its object, or a fresh default instance of its type when it has none.
    static std::unique_ptr<PersistenceObjectBase> GetPersistenceObject(const PersistentNode& node);
    /// A new surrogate wrapping a fresh default instance of `type`, or null.
    static std::unique_ptr<PersistenceObjectBase> GetPersistenceObject(const TypeInfo& type);

    /// The instance field named `name`, else the public property; a `None` handle when
    /// there is neither. A null `obj` logs "No class members for " + name and fails with
    /// `NullReferenceError`.
    static ClassMemberInfo GetClassMemberInfo(const Value& obj, std::string_view name);
    static bool HasObjectMembersWithAttributes(const Value& obj,
                                               const std::vector<AttributeKind>& attributeTypes);
    static std::vector<ClassMemberInfo> GetObjectMembersWithAttributes(
        const Value& obj, const std::vector<AttributeKind>& attributeTypes);
    static std::vector<ClassMemberInfo> GetObjectMembersWithoutAttributes(
        const Value& obj, const std::vector<AttributeKind>& attributeTypes);
    static bool HasObjectMembersWithPersistentAttribute(const Value& obj);
    static std::vector<ClassMemberInfo> GetObjectMembersWithPersistentAttribute(const Value& obj);
    static std::vector<ClassMemberInfo> GetObjectMembersWithoutNonPersistentAttribute(const Value& obj);

    /// The type a node of a read tree stands for: its object's type; else, under a parent
    /// object that is not a collection, the declared type of the parent's member of that
    /// name (logs "Not found type for node " + name at error level when there is none); else
    /// the type named like the node.
    static const TypeInfo* GetNodeType(const PersistentNode& node);
    /// The same; when the type comes from the parent's member, `member` is set to it.
    static const TypeInfo* GetNodeType(const PersistentNode& node, const MemberDescriptor** member);

  private:
    static TypeRegistry& State();
};

}  // namespace PersistenceSystem::Core
