/*
 * Moves, hands over and destroys the object behind a value, with storage_ deciding who frees it.
 * Heap objects and views move by pointer, inline ones through the type's operations, and Reset
 * returns a value to the null view.
 */
#include "persistence/value.h"

#include "persistence/type_info.h"

namespace PersistenceSystem::Core {

Value::Value(Value&& other) noexcept {
    *this = std::move(other);
}

Value& Value::operator=(Value&& other) noexcept {
    if (this == &other)
        return *this;
    Reset();
    type_ = other.type_;
    storage_ = other.storage_;
    if (other.storage_ == Storage::Inline) {
        type_->ops_.moveConstruct(buffer_, other.ptr_);
        type_->ops_.destroyInPlace(other.ptr_);
        // Must address this value's own buffer, because the source's buffer goes away with the
        // source.
        ptr_ = buffer_;
    } else {
        ptr_ = other.ptr_;
    }
    other.type_ = nullptr;
    other.ptr_ = nullptr;
    other.storage_ = Storage::View;
    return *this;
}

Value Value::View(const TypeInfo& type, void* object) {
    Value v;
    if (object == nullptr)
        return v;
    v.type_ = &type;
    v.ptr_ = object;
    return v;
}

Value Value::Adopt(const TypeInfo& type, void* heapObject) {
    Value v = View(type, heapObject);
    if (heapObject != nullptr)
        v.storage_ = Storage::Heap;
    return v;
}

void* Value::ReleaseHeap() {
    if (storage_ != Storage::Heap)
        return nullptr;
    // Once this is a view, Reset no longer deletes the object, so the caller must.
    storage_ = Storage::View;
    return ptr_;
}

void Value::RepointTo(void* stored) {
    // Reset clears type_, so it is saved first; a null stored leaves the null value.
    const TypeInfo* type = type_;
    Reset();
    type_ = stored ? type : nullptr;
    ptr_ = stored;
}

void Value::Reset() {
    if (ptr_ != nullptr) {
        if (storage_ == Storage::Heap)
            type_->ops_.deleteHeap(ptr_);
        if (storage_ == Storage::Inline)
            type_->ops_.destroyInPlace(ptr_);
    }
    type_ = nullptr;
    ptr_ = nullptr;
    storage_ = Storage::View;
}

}  // namespace PersistenceSystem::Core
