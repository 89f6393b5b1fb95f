/*
 * Carries out the operations behind type and member descriptions: reading marks, setting members,
 * creating instances and moving along the base chain. The work goes through stored callbacks, and
 * an empty setter or text callback is a valid state with its own result.
 */
#include "persistence/type_info.h"

#include "persistence/persistence_errors.h"
#include "persistence/persistence_object.h"

namespace PersistenceSystem::Core {

bool MemberDescriptor::HasMark(AttributeKind mark) const {
    switch (mark) {
        case AttributeKind::PersistentData:
            return persistentData_.has_value();
        case AttributeKind::NonPersistentData:
            return nonPersistentData_;
        // A class mark cannot sit on a member, so the answer is fixed.
        case AttributeKind::NonPersistentClass:
            return false;
    }
    return false;
}

void MemberDescriptor::SetValue(void* object, Value& value) const {
    if (!set_)
        return;  // a read-only property is left unchanged
    set_(object, value);
}

// Makes a copy usable on a derived object by running `toThis` on the address first. The getter
// passes a null object on as null without converting it.
MemberDescriptor MemberDescriptor::Inherited(std::function<void*(void*)> toThis) const {
    MemberDescriptor copy = *this;
    copy.get_ = [get = get_, toThis](void* object) { return get(object ? toThis(object) : nullptr); };
    // Wrapped only when present: a wrapper round an empty setter would look set, and SetValue
    // would call into nothing.
    if (set_)
        copy.set_ = [set = set_, toThis](void* object, Value& v) { set(toThis(object), v); };
    return copy;
}

Value TypeInfo::CreateInstance() const {
    if (isAbstract_ || ops_.newDefault == nullptr)
        throw InvalidCastError("Cannot create an instance of " + FullName() +
                               ": it has no parameterless constructor");
    // This path fills the Value's fields by hand, with ptr_ aimed at its own buffer; larger types
    // are allocated and handed to Adopt.
    if (ops_.fitsInline) {
        // Small values (numbers, records) are made inline: no allocation.
        Value v;
        v.type_ = this;
        ops_.constructAt(v.buffer_);
        v.ptr_ = v.buffer_;
        v.storage_ = Value::Storage::Inline;
        return v;
    }
    return Value::Adopt(*this, ops_.newDefault());
}

std::unique_ptr<PersistenceObjectBase> TypeInfo::MakeSurrogate(const Value& wrapped) const {
    return makeSurrogate_(wrapped);
}

std::string TypeInfo::ToText(const void* object) const {
    if (toText_)
        return toText_(object);
    return FullName();
}

// A type is assignable from itself, since the walk starts at `derived`.
bool TypeInfo::IsAssignableFrom(const TypeInfo& derived) const {
    for (const TypeInfo* t = &derived; t != nullptr; t = t->base_)
        if (t == this)
            return true;
    return false;
}

// Each step uses the conversion of the type being left, so the address must be converted before
// `t` moves on. From C through B to A, C's conversion runs first, then B's. Null means this type
// is not on the chain.
void* TypeInfo::Upcast(void* object, const TypeInfo& derived) const {
    const TypeInfo* t = &derived;
    while (t != nullptr && t != this) {
        if (t->base_ == nullptr)
            return nullptr;
        object = t->toBase_(object);
        t = t->base_;
    }
    return t == this ? object : nullptr;
}

}  // namespace PersistenceSystem::Core
