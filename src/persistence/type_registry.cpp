/*
 * Keeps the run-time type list, which passes through two phases. While it is open, Add stores
 * descriptors and indexes them by C++ type, beginning with the built-ins that the constructor
 * registers. Seal ends that phase: it pairs wrapped types with their surrogates, merges inherited
 * members into each class, builds the name index and publishes the result through sealed_.
 * FindByName and SurrogateOf read what Seal builds, so they give null until it has run, whereas
 * Find works from the first registration on.
 */
#include "persistence/type_registry.h"

#include "persistence/date_time.h"
#include "persistence/persistent_date_time.h"
#include "persistence/text_number_format.h"

namespace PersistenceSystem::Core {

namespace Detail {

// A null `actual` is reported as "null": storing nothing into an Int32 member Level of PlayerData
// gives "Cannot store null as System.Int32 (PlayerData.Level)".
void ThrowTypeMismatch(const TypeInfo* actual, const TypeInfo& wanted, std::string_view where) {
    throw InvalidCastError("Cannot store " +
                           (actual ? "a value of type " + actual->FullName() : std::string("null")) + " as " +
                           wanted.FullName() + " (" + std::string(where) + ")");
}

std::string JoinWhere(std::string_view owner, std::string_view member) {
    return std::string(owner) + "." + std::string(member);
}

}  // namespace Detail

namespace {

template <class T>
std::string IntegerText(const void* p) {
    return std::to_string(*static_cast<const T*>(p));
}

}  // namespace

// For the program's registry this runs inside the first call of Global(), so nothing reached from
// here may call Global() again: re-entering the initialisation of a function-local static is
// undefined behaviour.
TypeRegistry::TypeRegistry() {
    RegisterBuiltIns();
}

// The static is built on the first call, so registrations made while other globals are being
// initialised already find the built-in types.
TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::RegisterBuiltIns() {
    AddValueType<bool>("Boolean", TypeKind::Primitive, TypeCode::Boolean).toText_ = [](const void* p) {
        return std::string(*static_cast<const bool*>(p) ? "True" : "False");
    };
    AddValueType<char16_t>("Char", TypeKind::Primitive, TypeCode::Char);
    AddValueType<std::int8_t>("SByte", TypeKind::Primitive, TypeCode::SByte).toText_ = IntegerText<int>;
    AddValueType<std::uint8_t>("Byte", TypeKind::Primitive, TypeCode::Byte).toText_ = IntegerText<unsigned>;
    AddValueType<std::int16_t>("Int16", TypeKind::Primitive, TypeCode::Int16).toText_ =
        IntegerText<std::int16_t>;
    AddValueType<std::uint16_t>("UInt16", TypeKind::Primitive, TypeCode::UInt16).toText_ =
        IntegerText<std::uint16_t>;
    AddValueType<std::int32_t>("Int32", TypeKind::Primitive, TypeCode::Int32).toText_ =
        IntegerText<std::int32_t>;
    AddValueType<std::uint32_t>("UInt32", TypeKind::Primitive, TypeCode::UInt32).toText_ =
        IntegerText<std::uint32_t>;
    AddValueType<std::int64_t>("Int64", TypeKind::Primitive, TypeCode::Int64).toText_ =
        IntegerText<std::int64_t>;
    AddValueType<std::uint64_t>("UInt64", TypeKind::Primitive, TypeCode::UInt64).toText_ =
        IntegerText<std::uint64_t>;
    AddValueType<float>("Single", TypeKind::Primitive, TypeCode::Single).toText_ = [](const void* p) {
        return FormatSingle(*static_cast<const float*>(p));
    };
    AddValueType<double>("Double", TypeKind::Primitive, TypeCode::Double).toText_ = [](const void* p) {
        return FormatSingle(static_cast<float>(*static_cast<const double*>(p)));
    };
    AddValueType<std::string>("String", TypeKind::String, TypeCode::String).toText_ = [](const void* p) {
        return *static_cast<const std::string*>(p);
    };
    AddValueType<DateTime>("DateTime", TypeKind::Other, TypeCode::DateTime).toText_ = [](const void* p) {
        return std::to_string(static_cast<const DateTime*>(p)->Ticks());
    };
    {
        TypeInfo& object = AddValueType<AnyObject>("Object", TypeKind::Other, TypeCode::Object);
        object.isClass_ = true;
        // Keeps Value::Of from placing an AnyObject in its inline buffer; it goes on the heap,
        // like instances of types registered through Class().
        object.ops_.fitsInline = false;
    }

    // Open generic definitions: named in saved text and in the surrogate registry, never made.
    struct ListDefinitionTag {};
    // The two tags only supply distinct type_index keys for Add; being local, they cannot collide
    // with a type registered elsewhere.
    struct PersistenceObjectDefinitionTag {};
    auto list =
        std::make_unique<TypeInfo>(std::type_index(typeid(ListDefinitionTag)), "List`1",
                                   "System.Collections.Generic", TypeKind::Collection, TypeCode::Object);
    list->isClass_ = true;
    listDefinition_ = &Add(std::move(list));
    auto po = std::make_unique<TypeInfo>(std::type_index(typeid(PersistenceObjectDefinitionTag)),
                                         "PersistenceObject`1", "PersistenceSystem.Core", TypeKind::Other,
                                         TypeCode::Object);
    po->isClass_ = true;
    po->isAbstract_ = true;
    persistenceObjectDefinition_ = &Add(std::move(po));

    // Has to follow the definitions above: Surrogate copies persistenceObjectDefinition_ into the
    // constructed base, and with a null pointer there Seal would not recognise the class as a
    // surrogate.
    Surrogate<PersistentDateTime>("PersistentDateTime", "PersistenceSystem.Core");
}

// The indexes hold plain pointers to the heap object kept by owned_, so these and the returned
// reference stay valid as the vectors grow. Uniqueness is checked per C++ type, not per name.
TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> type) {
    if (IsSealed())
        throw RegistrationError("Cannot register " + type->FullName() +
                                ": the type list is sealed after the first save or load; register every "
                                "persistable type before it");
    if (byCppType_.count(type->CppType()) != 0)
        throw RegistrationError("Type " + type->FullName() + " is registered twice");
    TypeInfo& added = *type;
    byCppType_.emplace(type->CppType(), type.get());
    list_.push_back(type.get());
    owned_.push_back(std::move(type));
    return added;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byCppType_.find(type);
    return it == byCppType_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::FindByName(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::SurrogateOf(const TypeInfo& type) const {
    return type.surrogate_;
}

// Works up the base chain recursively. With C derived from B and B from A, declaring fields c, b
// and a, C ends up with c, b, a.
void TypeRegistry::ComposeMembers(TypeInfo& type) {
    if (type.membersComposed_)
        return;
    type.fields_ = type.ownFields_;
    type.properties_ = type.ownProperties_;
    if (TypeInfo* base = const_cast<TypeInfo*>(type.base_)) {
        // The base must be complete first, or members it inherits itself would be missing from the
        // lists copied below.
        ComposeMembers(*base);
        auto toBase = type.toBase_;
        // Inherited members follow the class's own; static ones belong to the declaring class.
        for (const MemberDescriptor& m : base->fields_)
            if (!m.IsStatic())
                type.fields_.push_back(m.Inherited(toBase));
        for (const MemberDescriptor& m : base->properties_)
            if (!m.IsStatic())
                type.properties_.push_back(m.Inherited(toBase));
        if (base->nonPersistentClass_)
            type.nonPersistentClass_ = true;  // marks are inherited
    }
    type.membersComposed_ = true;
}

void TypeRegistry::Seal() {
    if (IsSealed())
        return;
    std::lock_guard lock(sealMutex_);
    // Another thread may have sealed the list while this one waited for the lock.
    if (IsSealed())
        return;

    // Surrogates: a class whose direct base is PersistenceObject<T> wraps T.
    std::vector<const TypeInfo*> wrapped;
    std::unordered_map<const TypeInfo*, const TypeInfo*> map;
    for (const TypeInfo* t : list_) {
        const TypeInfo* base = t->BaseType();
        if (t->IsClass() && base != nullptr && base->GenericDefinition() == persistenceObjectDefinition_ &&
            !base->GenericArguments().empty())
            wrapped.push_back(base->GenericArguments().front());
    }
    // Two surrogates for T put T into `wrapped` twice: the first pass maps it, the second finds it
    // and throws. No descriptor has been changed and sealed_ is still false, so a later call fails
    // the same way.
    for (const TypeInfo* t : wrapped) {
        if (map.count(t) != 0)
            throw DuplicateKeyError("An item with the same key has already been added. Key: " +
                                    t->FullName());
        for (const TypeInfo* s : list_) {
            const TypeInfo* base = s->BaseType();
            if (s->IsClass() && base != nullptr &&
                base->GenericDefinition() == persistenceObjectDefinition_ &&
                base->GenericArguments().front() == t) {
                map.emplace(t, s);
                break;
            }
        }
    }

    for (auto& owned : owned_)
        ComposeMembers(*owned);
    byName_.clear();
    for (const TypeInfo* t : list_) {
        // Constructed lists share the name "List`1", which therefore resolves to the open
        // definition.
        if (t->IsConstructedGeneric())
            continue;
        // A type skipped here leaves its simple name free for a later one.
        if (!t->Namespace().empty() && t->Namespace().find("RestService") != std::string::npos)
            continue;
        byName_.emplace(t->Name(), t);  // keeps the first of a name
    }
    persistenceObjectTypes_ = std::move(wrapped);
    for (const auto& [wrappedType, surrogate] : map)
        const_cast<TypeInfo*>(wrappedType)->surrogate_ = surrogate;
    // Must stay last: the release store pairs with the acquire load in IsSealed, so a thread that
    // sees true also sees the finished members, names and surrogates.
    sealed_.store(true, std::memory_order_release);
}

}  // namespace PersistenceSystem::Core
