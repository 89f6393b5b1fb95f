#pragma once

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "persistence/persistence_errors.h"
#include "persistence/type_info.h"

namespace PersistenceSystem::Core {

class IPersistenceObject;
class PersistenceObjectBase;
template <class T>
class ClassBuilder;
template <class E>
class EnumBuilder;

/// The program's list of persistable types (its run-time type information).
///
/// Every type whose values can occur in a saved object graph is registered once, before the
/// first save or load: the list is sealed on first use and never changes afterwards (a
/// registration after that fails with `RegistrationError`). The built-in types come first:
/// `bool` "Boolean", `char16_t` "Char", `int8_t` "SByte", `uint8_t` "Byte", `int16_t` "Int16",
/// `uint16_t` "UInt16", `int32_t` "Int32", `uint32_t` "UInt32", `int64_t` "Int64", `uint64_t`
/// "UInt64", `float` "Single", `double` "Double", `std::string` "String", `DateTime`
/// "DateTime", `AnyObject` "Object", and the surrogate `PersistentDateTime`. A
/// `std::vector<E>` member is a collection ("List`1") registered with the member.
///
/// Registering a class (inside a function that may see its private members):
///
///     registry.Class<PlayerData>("PlayerData", "Game.Managers")
///         .Field("Money", &PlayerData::Money)
///         .Field("Level", &PlayerData::Level)
///         .Field("NearMissCount", &PlayerData::NearMissCount);
///
/// Member types: registered types held by value, `std::unique_ptr<T>` (a nullable reference
/// to T, which the member owns) and `std::vector<E>` of either.
class TypeRegistry {
  public:
    TypeRegistry();
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    /// The program's registry, used by the whole persistence system.
    static TypeRegistry& Global();

    /// Registers class T under a simple name and a namespace ("" for none); the builder adds
    /// its members and marks in declaration order.
    template <class T>
    ClassBuilder<T> Class(std::string name, std::string nameSpace = "");
    /// Registers enumeration E; the builder adds its enumerators.
    template <class E>
    EnumBuilder<E> Enum(std::string name, std::string nameSpace = "");
    /// Registers surrogate class S (derived from `PersistenceObject<T>`, constructible from a T).
    template <class S>
    const TypeInfo& Surrogate(std::string name, std::string nameSpace = "");
    /// The collection type `std::vector<E>`, registered on first request.
    template <class E>
    const TypeInfo& List();

    /// The descriptor of T; fails with `RegistrationError` when T is not registered.
    template <class T>
    const TypeInfo& Get() const;
    const TypeInfo* Find(std::type_index type) const;
    /// The descriptor for a member of type M: a registered type, the pointee of a
    /// `std::unique_ptr`, or a `std::vector` (registered on demand).
    template <class M>
    const TypeInfo& ResolveMember(std::string_view where);

    /// The type a name in saved text stands for: the first listed type of that simple name
    /// whose namespace is empty or does not contain "RestService". Constructed generic types
    /// (a list of some T) are known only through declared types and are never found by name.
    const TypeInfo* FindByName(std::string_view name) const;
    /// Every type, in registration order.
    const std::vector<const TypeInfo*>& Types() const { return list_; }

    /// Ends registration and builds the derived state: inherited members and the surrogate
    /// map. Two surrogates for one type fail with `DuplicateKeyError`, on every call.
    void Seal();
    bool IsSealed() const { return sealed_.load(std::memory_order_acquire); }
    /// The types that have a surrogate, in type-list order.
    const std::vector<const TypeInfo*>& PersistenceObjectTypes() const { return persistenceObjectTypes_; }
    /// The surrogate class of `type`, or null.
    const TypeInfo* SurrogateOf(const TypeInfo& type) const;

    /// For builders: adds a new descriptor (fails once sealed or for a C++ type registered twice).
    TypeInfo& Add(std::unique_ptr<TypeInfo> type);
    /// The open generic definitions "List`1" and "PersistenceObject`1".
    const TypeInfo& ListDefinition() const { return *listDefinition_; }
    const TypeInfo& PersistenceObjectDefinition() const { return *persistenceObjectDefinition_; }

  private:
    template <class T>
    static TypeOps MakeOps(bool inlineStorage);
    template <class T>
    TypeInfo& AddValueType(std::string name, TypeKind kind, TypeCode code);
    void RegisterBuiltIns();
    void ComposeMembers(TypeInfo& type);

    std::vector<std::unique_ptr<TypeInfo>> owned_;
    std::vector<const TypeInfo*> list_;
    std::unordered_map<std::type_index, const TypeInfo*> byCppType_;
    std::unordered_map<std::string, const TypeInfo*> byName_;
    std::vector<const TypeInfo*> persistenceObjectTypes_;
    const TypeInfo* listDefinition_ = nullptr;
    const TypeInfo* persistenceObjectDefinition_ = nullptr;
    std::mutex sealMutex_;
    std::atomic<bool> sealed_{false};

    template <class T>
    friend class ClassBuilder;
};

/// Stand-in for the platform's root object type ("Object").
struct AnyObject {};

namespace Detail {

template <class T>
struct IsUniquePtr : std::false_type {};
template <class T>
struct IsUniquePtr<std::unique_ptr<T>> : std::true_type {
    using Pointee = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {
    using Element = E;
};

[[noreturn]] void ThrowTypeMismatch(const TypeInfo* actual, const TypeInfo& wanted, std::string_view where);

/// A view of the object `p` points to, with its most-derived registered type when T is polymorphic.
template <class T>
Value RuntimeView(const TypeRegistry& registry, const TypeInfo& declared, T* p) {
    if (p == nullptr)
        return Value();
    if constexpr (std::is_polymorphic_v<T>) {
        const TypeInfo* actual = registry.Find(std::type_index(typeid(*p)));
        if (actual != nullptr && actual != &declared && declared.IsAssignableFrom(*actual))
            return Value::View(*actual, dynamic_cast<void*>(p));
    }
    return Value::View(declared, p);
}

/// Moves the object `v` owns (of exactly `type`) into `target`; `v` becomes a view of it.
/// A borrowed object is never copied into a member: it fails with `InvalidCastError`.
template <class M>
void AssignValue(M& target, Value& v, const TypeInfo& type, std::string_view where) {
    if (v.IsNull() || v.Type() != &type)
        ThrowTypeMismatch(v.Type(), type, where);
    M* source = static_cast<M*>(v.Get());
    if (source == &target)
        return;
    if constexpr (std::is_move_assignable_v<M>) {
        if (!v.IsOwned())
            ThrowTypeMismatch(v.Type(), type, where);
        target = std::move(*source);
    } else {
        ThrowTypeMismatch(v.Type(), type, where);
    }
    v.RepointTo(&target);
}

/// Takes the object `v` holds as a heap T for an owning pointer; `v` becomes a view of it.
template <class T>
T* TakeForOwner(Value& v, const TypeInfo& type, std::string_view where) {
    if (v.IsNull())
        return nullptr;
    void* part = type.Upcast(v.Get(), *v.Type());
    if (part == nullptr)
        ThrowTypeMismatch(v.Type(), type, where);
    if (v.Type() != &type && !std::has_virtual_destructor_v<T>)
        ThrowTypeMismatch(v.Type(), type, where);
    void* whole = v.ReleaseHeap();
    if (whole == nullptr) {
        if (!v.IsOwned())
            ThrowTypeMismatch(v.Type(), type, where);  // a borrowed object cannot be owned
        whole = v.Type()->Ops().newMoved(v.Get());     // an inline value moves to the heap
        part = type.Upcast(whole, *v.Type());
    }
    v.RepointTo(whole);
    return static_cast<T*>(part);
}

/// How a member or element of C++ type M is seen: its declared descriptor, a view of its
/// current value, and how a value is stored into it.
template <class M>
struct SlotTraits {
    static const TypeInfo& Declared(TypeRegistry& r, std::string_view where) {
        return r.ResolveMember<M>(where);
    }
    static Value Get(const TypeRegistry&, const TypeInfo& declared, M& slot) {
        return Value::View(declared, &slot);
    }
    static void Set(const TypeInfo& declared, M& slot, Value& v, std::string_view where) {
        AssignValue(slot, v, declared, where);
    }
    static constexpr bool kOwning = false;
};

template <class T>
struct SlotTraits<std::unique_ptr<T>> {
    static const TypeInfo& Declared(TypeRegistry& r, std::string_view where) {
        return r.ResolveMember<T>(where);
    }
    static Value Get(const TypeRegistry& r, const TypeInfo& declared, std::unique_ptr<T>& slot) {
        return RuntimeView(r, declared, slot.get());
    }
    static void Set(const TypeInfo& declared, std::unique_ptr<T>& slot, Value& v, std::string_view where) {
        slot.reset(TakeForOwner<T>(v, declared, where));
    }
    static constexpr bool kOwning = true;
};

/// A raw pointer member: a non-owning reference (to a data asset or another object that
/// lives elsewhere). It can only be set to a borrowed object, never to one a load made.
template <class T>
struct SlotTraits<T*> {
    static const TypeInfo& Declared(TypeRegistry& r, std::string_view where) {
        return r.ResolveMember<T>(where);
    }
    static Value Get(const TypeRegistry& r, const TypeInfo& declared, T*& slot) {
        return RuntimeView(r, declared, slot);
    }
    static void Set(const TypeInfo& declared, T*& slot, Value& v, std::string_view where) {
        if (v.IsNull()) {
            slot = nullptr;
            return;
        }
        void* part = declared.Upcast(v.Get(), *v.Type());
        if (part == nullptr || v.IsOwned())
            ThrowTypeMismatch(v.Type(), declared, where);
        slot = static_cast<T*>(part);
    }
    static constexpr bool kOwning = false;
};

std::string JoinWhere(std::string_view owner, std::string_view member);

}  // namespace Detail

/// Adds members and marks to a registered class, in declaration order.
template <class T>
class ClassBuilder {
  public:
    ClassBuilder(TypeRegistry& registry, TypeInfo& type) : registry_(registry), type_(type) {}

    /// An instance field (public unless `Private()` follows).
    template <class M>
    ClassBuilder& Field(std::string name, M T::*member) {
        using Traits = Detail::SlotTraits<M>;
        std::string where = Detail::JoinWhere(type_.Name(), name);
        const TypeInfo& declared = Traits::Declared(registry_, where);
        const TypeRegistry* reg = &registry_;
        auto get = [reg, &declared, member](void* object) {
            return Traits::Get(*reg, declared, static_cast<T*>(object)->*member);
        };
        auto set = [&declared, member, where](void* object, Value& v) {
            Traits::Set(declared, static_cast<T*>(object)->*member, v, where);
        };
        type_.ownFields_.emplace_back(MemberKind::Field, std::move(name), declared, get, set);
        last_ = &type_.ownFields_.back();
        return *this;
    }

    /// A static field the class declares (saved with the public fields, never loaded).
    template <class M>
    ClassBuilder& StaticField(std::string name, M* variable) {
        using Traits = Detail::SlotTraits<M>;
        std::string where = Detail::JoinWhere(type_.Name(), name);
        const TypeInfo& declared = Traits::Declared(registry_, where);
        const TypeRegistry* reg = &registry_;
        auto get = [reg, &declared, variable](void*) { return Traits::Get(*reg, declared, *variable); };
        auto set = [&declared, variable, where](void*, Value& v) {
            Traits::Set(declared, *variable, v, where);
        };
        type_.ownFields_.emplace_back(MemberKind::Field, std::move(name), declared, get, set);
        type_.ownFields_.back().SetStatic(true);
        last_ = &type_.ownFields_.back();
        return *this;
    }

    /// A read-only property: `getter(const T&)` (a member function or a callable) returns its value.
    template <class G>
    ClassBuilder& Property(std::string name, G getter) {
        return AddProperty<G, std::nullptr_t>(std::move(name), std::move(getter), nullptr);
    }
    /// A property with a setter: `setter(T&, value)`.
    template <class G, class S>
    ClassBuilder& Property(std::string name, G getter, S setter) {
        return AddProperty<G, S>(std::move(name), std::move(getter), std::move(setter));
    }

    /// Makes the member added last non-public.
    ClassBuilder& Private() {
        RequireMember("Private");
        last_->SetPublic(false);
        return *this;
    }
    /// Marks the member added last.
    ClassBuilder& Mark(PersistentDataAttribute mark) {
        RequireMember("Mark");
        last_->SetPersistentData(std::move(mark));
        return *this;
    }
    ClassBuilder& Mark(NonPersistentDataAttribute) {
        RequireMember("Mark");
        if (last_->Kind() != MemberKind::Field)
            throw RegistrationError(type_.Name() + "." + last_->Name() +
                                    ": NonPersistentDataAttribute goes on fields only");
        last_->SetNonPersistentData();
        return *this;
    }
    /// Marks the class itself: its values are never saved.
    ClassBuilder& Mark(NonPersistentClassAttribute) {
        type_.nonPersistentClass_ = true;
        return *this;
    }
    /// Declares the direct base class B (registered before T); B's members follow T's own.
    template <class B>
    ClassBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>, "Base<B>() needs a base class of T");
        type_.base_ = &registry_.template Get<B>();
        type_.toBase_ = [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); };
        return *this;
    }
    /// Declares T an engine data asset: loads ask the facade's factory for it.
    ClassBuilder& DataAsset() {
        type_.kind_ = TypeKind::DataAsset;
        return *this;
    }
    /// Sets the default text form written for a value whose members are all left out.
    ClassBuilder& Text(std::function<std::string(const T&)> toText) {
        type_.toText_ = [f = std::move(toText)](const void* p) { return f(*static_cast<const T*>(p)); };
        return *this;
    }

  private:
    template <class G, class S>
    ClassBuilder& AddProperty(std::string name, G getter, S setter) {
        using P = std::remove_cvref_t<std::invoke_result_t<G&, const T&>>;
        std::string where = Detail::JoinWhere(type_.Name(), name);
        const TypeInfo& declared = registry_.template ResolveMember<P>(where);
        auto get = [&declared, getter](void* object) {
            Value v = Value::Of<P>(std::invoke(getter, *static_cast<const T*>(object)));
            (void)declared;
            return v;
        };
        MemberDescriptor::Setter set;
        if constexpr (!std::is_same_v<S, std::nullptr_t>) {
            set = [&declared, setter, where](void* object, Value& v) {
                if (v.IsNull() || v.Type() != &declared)
                    Detail::ThrowTypeMismatch(v.Type(), declared, where);
                std::invoke(setter, *static_cast<T*>(object), *static_cast<P*>(v.Get()));
            };
        }
        type_.ownProperties_.emplace_back(MemberKind::Property, std::move(name), declared, get, set);
        last_ = &type_.ownProperties_.back();
        return *this;
    }
    void RequireMember(const char* what) {
        if (last_ == nullptr)
            throw RegistrationError(type_.Name() + ": " + what + "() needs a member before it");
    }

    TypeRegistry& registry_;
    TypeInfo& type_;
    MemberDescriptor* last_ = nullptr;
};

/// Adds enumerators to a registered enumeration.
template <class E>
class EnumBuilder {
  public:
    explicit EnumBuilder(TypeInfo& type) : type_(type) {}
    EnumBuilder& Enumerator(std::string name, E value) {
        type_.enumerators_.push_back({std::move(name), static_cast<std::int64_t>(value)});
        return *this;
    }

  private:
    TypeInfo& type_;
};

// ---- template definitions -------------------------------------------------------------

template <class T>
TypeOps TypeRegistry::MakeOps(bool inlineStorage) {
    TypeOps ops;
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        ops.newDefault = []() -> void* { return new T(); };
        ops.constructAt = [](void* target) { new (target) T(); };
    }
    if constexpr (!std::is_abstract_v<T>) {
        ops.deleteHeap = [](void* p) { delete static_cast<T*>(p); };
        if constexpr (std::is_move_constructible_v<T>) {
            ops.moveConstruct = [](void* target, void* source) {
                new (target) T(std::move(*static_cast<T*>(source)));
            };
            ops.newMoved = [](void* source) -> void* { return new T(std::move(*static_cast<T*>(source))); };
        }
        ops.destroyInPlace = [](void* p) { static_cast<T*>(p)->~T(); };
        if constexpr (Value::FitsInline<T>)
            ops.fitsInline = inlineStorage;
    } else {
        // An abstract object is always reached as part of a derived one, which deletes it.
        ops.deleteHeap = [](void*) {};
        ops.destroyInPlace = [](void*) {};
    }
    return ops;
}

template <class T>
TypeInfo& TypeRegistry::AddValueType(std::string name, TypeKind kind, TypeCode code) {
    auto type = std::make_unique<TypeInfo>(std::type_index(typeid(T)), std::move(name), "System", kind, code);
    type->ops_ = MakeOps<T>(true);
    return Add(std::move(type));
}

template <class T>
ClassBuilder<T> TypeRegistry::Class(std::string name, std::string nameSpace) {
    static_assert(std::is_class_v<T>, "Class<T>() registers classes; use Enum<E>() for enumerations");
    auto type = std::make_unique<TypeInfo>(std::type_index(typeid(T)), std::move(name), std::move(nameSpace),
                                           TypeKind::Other, TypeCode::Object);
    type->ops_ = MakeOps<T>(false);
    type->isClass_ = true;
    type->isAbstract_ = std::is_abstract_v<T>;
    if constexpr (std::is_base_of_v<IPersistenceObject, T>)
        type->asPersistenceObject_ = [](void* p) -> IPersistenceObject* { return static_cast<T*>(p); };
    TypeInfo& added = Add(std::move(type));
    return ClassBuilder<T>(*this, added);
}

template <class E>
EnumBuilder<E> TypeRegistry::Enum(std::string name, std::string nameSpace) {
    static_assert(std::is_enum_v<E>, "Enum<E>() registers enumerations");
    using U = std::underlying_type_t<E>;
    const TypeInfo& underlying = Get<U>();
    auto type = std::make_unique<TypeInfo>(std::type_index(typeid(E)), std::move(name), std::move(nameSpace),
                                           TypeKind::Enumeration, underlying.Code());
    type->ops_ = MakeOps<E>(true);
    type->underlying_ = &underlying;
    type->enumToInt_ = [](const void* p) { return static_cast<std::int64_t>(*static_cast<const E*>(p)); };
    type->enumFromInt_ = [](void* p, std::int64_t v) { *static_cast<E*>(p) = static_cast<E>(v); };
    return EnumBuilder<E>(Add(std::move(type)));
}

template <class S>
const TypeInfo& TypeRegistry::Surrogate(std::string name, std::string nameSpace) {
    using T = typename S::WrappedType;
    const TypeInfo& wrapped = Get<T>();
    // The surrogate's direct base: the constructed generic PersistenceObject<T>.
    using BaseOfS = typename S::SurrogateBase;
    const TypeInfo* base = Find(std::type_index(typeid(BaseOfS)));
    if (base == nullptr) {
        auto b = std::make_unique<TypeInfo>(std::type_index(typeid(BaseOfS)), "PersistenceObject`1",
                                            "PersistenceSystem.Core", TypeKind::Other, TypeCode::Object);
        b->isClass_ = true;
        b->isAbstract_ = true;
        b->genericDefinition_ = persistenceObjectDefinition_;
        b->genericArguments_ = {&wrapped};
        base = &Add(std::move(b));
    }
    auto type = std::make_unique<TypeInfo>(std::type_index(typeid(S)), std::move(name), std::move(nameSpace),
                                           TypeKind::Other, TypeCode::Object);
    type->isClass_ = true;
    type->base_ = base;
    type->toBase_ = [](void* p) -> void* { return static_cast<BaseOfS*>(static_cast<S*>(p)); };
    type->makeSurrogate_ = [&wrapped](const Value& v) -> std::unique_ptr<PersistenceObjectBase> {
        if (v.IsNull() || v.Type() != &wrapped)
            Detail::ThrowTypeMismatch(v.Type(), wrapped, "surrogate");
        return std::make_unique<S>(*static_cast<const T*>(v.Get()));
    };
    return Add(std::move(type));
}

template <class E>
const TypeInfo& TypeRegistry::List() {
    using V = std::vector<E>;
    if (const TypeInfo* found = Find(std::type_index(typeid(V))))
        return *found;
    using Traits = Detail::SlotTraits<E>;
    const TypeInfo& element = Traits::Declared(*this, "List`1 element");
    auto type = std::make_unique<TypeInfo>(std::type_index(typeid(V)), "List`1", "System.Collections.Generic",
                                           TypeKind::Collection, TypeCode::Object);
    type->ops_ = MakeOps<V>(false);
    type->isClass_ = true;
    type->genericDefinition_ = listDefinition_;
    type->genericArguments_ = {&element};
    CollectionOps ops;
    ops.elementType = &element;
    ops.count = [](void* c) { return static_cast<V*>(c)->size(); };
    const TypeRegistry* reg = this;
    ops.element = [reg, &element](void* c, std::size_t i) {
        return Traits::Get(*reg, element, (*static_cast<V*>(c))[i]);
    };
    // Stores `v` as a new element at `at` (the front or the end of the list).
    auto store = [&element](V& list, Value& v, bool atFront) {
        if constexpr (Traits::kOwning) {
            E slot;
            Traits::Set(element, slot, v, "List`1 element");
            list.insert(atFront ? list.begin() : list.end(), std::move(slot));
        } else if constexpr (std::is_default_constructible_v<E>) {
            if (v.IsNull() || v.Type() != &element || !v.IsOwned())
                Detail::ThrowTypeMismatch(v.Type(), element, "List`1 element");
            auto it = list.emplace(atFront ? list.begin() : list.end());
            Traits::Set(element, *it, v, "List`1 element");
        } else {
            Detail::ThrowTypeMismatch(v.Type(), element, "List`1 element");
        }
    };
    ops.insertFront = [store](void* c, Value& v) { store(*static_cast<V*>(c), v, true); };
    ops.append = [store](void* c, Value& v) { store(*static_cast<V*>(c), v, false); };
    if constexpr (!Traits::kOwning && std::is_default_constructible_v<E> && std::is_class_v<E>)
        ops.emplaceBack = [](void* c) -> void* { return &static_cast<V*>(c)->emplace_back(); };
    ops.moveAppendedToFront = [](void* c, std::size_t firstAppended) {
        auto& list = *static_cast<V*>(c);
        if (firstAppended > list.size())
            return;
        auto first = list.begin() + static_cast<std::ptrdiff_t>(firstAppended);
        std::reverse(first, list.end());
        std::rotate(list.begin(), first, list.end());
    };
    type->collection_ = std::move(ops);
    return Add(std::move(type));
}

template <class T>
const TypeInfo& TypeRegistry::Get() const {
    const TypeInfo* found = Find(std::type_index(typeid(T)));
    if (found == nullptr)
        throw RegistrationError(std::string("Type is not registered for persistence: ") + typeid(T).name());
    return *found;
}

template <class M>
const TypeInfo& TypeRegistry::ResolveMember(std::string_view where) {
    if constexpr (Detail::IsVector<M>::value) {
        return List<typename Detail::IsVector<M>::Element>();
    } else {
        const TypeInfo* found = Find(std::type_index(typeid(M)));
        if (found == nullptr)
            throw RegistrationError(std::string(where) + ": its type (" + typeid(M).name() +
                                    ") is not registered; register it first");
        return *found;
    }
}

template <class T>
Value Value::Of(T value) {
    const TypeInfo& type = TypeRegistry::Global().Get<T>();
    Value v;
    v.type_ = &type;
    if constexpr (FitsInline<T>) {
        if (type.Ops().fitsInline) {
            v.ptr_ = new (v.buffer_) T(std::move(value));
            v.storage_ = Storage::Inline;
            return v;
        }
    }
    v.ptr_ = new T(std::move(value));
    v.storage_ = Storage::Heap;
    return v;
}

template <class T>
T* Value::As() const {
    if (ptr_ == nullptr)
        return nullptr;
    const TypeInfo* wanted = TypeRegistry::Global().Find(std::type_index(typeid(T)));
    if (wanted == nullptr)
        return nullptr;
    return static_cast<T*>(wanted->Upcast(ptr_, *type_));
}

}  // namespace PersistenceSystem::Core
