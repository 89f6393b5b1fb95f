#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "persistence/persistence_attributes.h"
#include "persistence/value.h"

namespace PersistenceSystem::Core {

class IPersistenceObject;
class PersistenceObjectBase;

/// What kind of value a type holds.
enum class TypeKind { Primitive, String, Enumeration, Collection, DataAsset, Other };

/// The platform's type code: selects how a leaf value is written.
enum class TypeCode {
    Object,
    Boolean,
    Char,
    SByte,
    Byte,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Single,
    Double,
    Decimal,
    DateTime,
    String
};

enum class MemberKind { Field, Property };

/// One field or property of a registered class: name, declared type, visibility, marks and
/// access to its value on an instance.
class MemberDescriptor {
  public:
    using Getter = std::function<Value(void* object)>;
    using Setter = std::function<void(void* object, Value& value)>;

    MemberDescriptor(MemberKind kind, std::string name, const TypeInfo& declaredType, Getter get, Setter set)
        : kind_(kind),
          name_(std::move(name)),
          declaredType_(&declaredType),
          get_(std::move(get)),
          set_(std::move(set)) {}

    MemberKind Kind() const { return kind_; }
    const std::string& Name() const { return name_; }
    /// The member's declared type; for a `std::unique_ptr<T>` member, T.
    const TypeInfo& DeclaredType() const { return *declaredType_; }
    bool IsPublic() const { return isPublic_; }
    bool IsStatic() const { return isStatic_; }
    /// Whether the member can be written (always for a field; a property with a setter).
    bool CanWrite() const { return static_cast<bool>(set_); }
    bool HasMark(AttributeKind mark) const;
    const std::optional<PersistentDataAttribute>& PersistentData() const { return persistentData_; }

    /// The member's current value on `object` (a view into it; null for an empty pointer).
    /// `object` is ignored for a static field.
    Value GetValue(void* object) const { return get_(object); }
    /// Stores `value` into the member. A value the member takes ownership of becomes a view
    /// of the stored object. Fails with `InvalidCastError` when the type does not fit.
    void SetValue(void* object, Value& value) const;

    // Registration details, set by the class builder.
    void SetPublic(bool isPublic) { isPublic_ = isPublic; }
    void SetStatic(bool isStatic) { isStatic_ = isStatic; }
    void SetPersistentData(PersistentDataAttribute mark) { persistentData_ = std::move(mark); }
    void SetNonPersistentData() { nonPersistentData_ = true; }
    /// The same member reached through a derived class: `toThis` turns a pointer to the
    /// derived object into a pointer to the class that declares the member.
    MemberDescriptor Inherited(std::function<void*(void*)> toThis) const;

  private:
    MemberKind kind_;
    std::string name_;
    const TypeInfo* declaredType_;
    Getter get_;
    Setter set_;
    bool isPublic_ = true;
    bool isStatic_ = false;
    std::optional<PersistentDataAttribute> persistentData_;
    bool nonPersistentData_ = false;
};

/// Access to the elements of a collection type (a `std::vector`).
struct CollectionOps {
    const TypeInfo* elementType = nullptr;
    std::function<std::size_t(void* collection)> count;
    /// A view of element `index`; null for an empty pointer element.
    std::function<Value(void* collection, std::size_t index)> element;
    /// Inserts `value` before the first element (`value` becomes a view of the stored element).
    std::function<void(void* collection, Value& value)> insertFront;
    /// Appends `value` (becomes a view of the stored element). A load appends elements in the
    /// order it finishes them (last first) and then calls `moveAppendedToFront`, which gives
    /// the same list as inserting each at the front, in linear time.
    std::function<void(void* collection, Value& value)> append;
    /// For a list holding its elements by value: appends a default element and returns it
    /// (null otherwise), so a load can fill an element where it will stay.
    std::function<void*(void* collection)> emplaceBack;
    /// Reverses the elements from `firstAppended` on and moves them before the others.
    std::function<void(void* collection, std::size_t firstAppended)> moveAppendedToFront;
};

/// How values of a type are made, moved and destroyed; filled by the registry.
struct TypeOps {
    void* (*newDefault)() = nullptr;  ///< heap instance by the parameterless constructor
    void (*deleteHeap)(void*) = nullptr;
    void (*moveConstruct)(void* target, void* source) = nullptr;  ///< for inline storage
    void (*destroyInPlace)(void*) = nullptr;
    void* (*newMoved)(void* source) = nullptr;    ///< heap instance moved from source
    void (*constructAt)(void* target) = nullptr;  ///< parameterless, for inline storage
    bool fitsInline = false;
};

/// The descriptor of one persistable type: its names, kind, base, marks, members and the
/// operations the writer and reader need.
class TypeInfo {
  public:
    TypeInfo(std::type_index cppType, std::string name, std::string nameSpace, TypeKind kind, TypeCode code)
        : cppType_(cppType),
          name_(std::move(name)),
          namespace_(std::move(nameSpace)),
          kind_(kind),
          code_(code) {}
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    /// Simple name without namespace ("Int32", "PlayerData", "List`1").
    const std::string& Name() const { return name_; }
    const std::string& Namespace() const { return namespace_; }
    /// Namespace and name joined by a full stop (just the name without namespace).
    std::string FullName() const { return namespace_.empty() ? name_ : namespace_ + "." + name_; }
    std::type_index CppType() const { return cppType_; }
    TypeKind Kind() const { return kind_; }
    /// For an enumeration, the code of its underlying integer type.
    TypeCode Code() const { return code_; }
    /// A reference class (as opposed to a primitive, an enumeration or a value record).
    bool IsClass() const { return isClass_; }
    bool IsAbstract() const { return isAbstract_; }
    bool IsEnum() const { return kind_ == TypeKind::Enumeration; }
    const TypeInfo* BaseType() const { return base_; }
    /// Turns a pointer to an object of this type into a pointer to its `BaseType()` part.
    void* ToBase(void* object) const { return toBase_(object); }
    /// For a constructed generic type: its definition ("List`1", "PersistenceObject`1").
    const TypeInfo* GenericDefinition() const { return genericDefinition_; }
    const std::vector<const TypeInfo*>& GenericArguments() const { return genericArguments_; }
    bool IsConstructedGeneric() const { return genericDefinition_ != nullptr; }

    bool HasClassMark(AttributeKind mark) const {
        return mark == AttributeKind::NonPersistentClass && nonPersistentClass_;
    }
    bool ImplementsPersistenceObject() const { return static_cast<bool>(asPersistenceObject_); }
    IPersistenceObject* AsPersistenceObject(void* object) const { return asPersistenceObject_(object); }

    /// Own fields in declaration order, then those inherited from the base class.
    const std::vector<MemberDescriptor>& Fields() const { return fields_; }
    const std::vector<MemberDescriptor>& Properties() const { return properties_; }

    struct Enumerator {
        std::string name;
        std::int64_t value;
    };
    const std::vector<Enumerator>& Enumerators() const { return enumerators_; }
    const TypeInfo* UnderlyingType() const { return underlying_; }

    const CollectionOps* Collection() const { return collection_ ? &*collection_ : nullptr; }

    /// Whether the type has a parameterless constructor.
    bool CanCreate() const { return ops_.newDefault != nullptr; }
    /// A new owned instance made by the parameterless constructor. Fails with
    /// `InvalidCastError` for an abstract type or one without such a constructor.
    Value CreateInstance() const;

    /// For a surrogate class (derived from `PersistenceObject<T>`): a new surrogate wrapping
    /// a copy of `wrapped` (a T).
    bool IsSurrogateClass() const { return static_cast<bool>(makeSurrogate_); }
    std::unique_ptr<PersistenceObjectBase> MakeSurrogate(const Value& wrapped) const;

    /// The default text form of a value of this type (for a class, its full name unless the
    /// registration gives another).
    std::string ToText(const void* object) const;

    /// Whether `derived` is this type or a class derived from it.
    bool IsAssignableFrom(const TypeInfo& derived) const;
    /// Turns a pointer to an object of `derived` into a pointer to its part of this type;
    /// null when this type is not `derived` or one of its bases.
    void* Upcast(void* object, const TypeInfo& derived) const;

    /// How values of the type are made, moved and destroyed.
    const TypeOps& Ops() const { return ops_; }
    /// For an enumeration: the value of `object` as a 64-bit integer, and the reverse.
    std::int64_t EnumToInt(const void* object) const { return enumToInt_(object); }
    void EnumFromInt(void* object, std::int64_t value) const { enumFromInt_(object, value); }

  private:
    friend class TypeRegistry;
    friend class Value;
    template <class T>
    friend class ClassBuilder;
    template <class E>
    friend class EnumBuilder;

    // Filled by the registry and the builders.
    TypeOps ops_;
    bool isClass_ = false;
    bool isAbstract_ = false;
    const TypeInfo* base_ = nullptr;
    std::function<void*(void*)> toBase_;
    const TypeInfo* genericDefinition_ = nullptr;
    std::vector<const TypeInfo*> genericArguments_;
    bool nonPersistentClass_ = false;
    std::function<IPersistenceObject*(void*)> asPersistenceObject_;
    std::vector<MemberDescriptor> ownFields_;  // as registered; `fields_` adds inherited ones
    std::vector<MemberDescriptor> ownProperties_;
    std::vector<MemberDescriptor> fields_;
    std::vector<MemberDescriptor> properties_;
    bool membersComposed_ = false;
    std::vector<Enumerator> enumerators_;
    const TypeInfo* underlying_ = nullptr;
    std::function<std::int64_t(const void*)> enumToInt_;
    std::function<void(void*, std::int64_t)> enumFromInt_;
    std::optional<CollectionOps> collection_;
    std::function<std::unique_ptr<PersistenceObjectBase>(const Value&)> makeSurrogate_;
    const TypeInfo* surrogate_ = nullptr;  ///< the surrogate class of this type, set when sealed
    std::function<std::string(const void*)> toText_;

    std::type_index cppType_;
    std::string name_;
    std::string namespace_;
    TypeKind kind_;
    TypeCode code_;
};

}  // namespace PersistenceSystem::Core
