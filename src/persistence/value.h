#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>

namespace PersistenceSystem::Core {

class TypeInfo;

/// One value of the saved object graph: null, a borrowed view of an object that lives
/// elsewhere, or an owned object.
///
/// Ownership:
///  - Saving works on views: the nodes of a writer's tree borrow the caller's objects, which
///    must outlive the writer and stay unchanged while it runs. Values a hook computes
///    (`PersistenceWriter::Write(42, "Answer")`) are owned by their node.
///  - Loading makes owned values. Numbers, booleans, strings and small records are held
///    inline (no allocation); objects of registered classes live on the heap, made by the
///    type's parameterless constructor. When such an object is stored into its parent (a
///    `std::unique_ptr` member, a collection), the parent takes it over and the value
///    becomes a view of the stored object. The root's object stays owned by the root node
///    until the caller takes it (`PersistenceReader::TakeRootObject<T>()`).
///
/// A value is move-only. Its type is the run-time type of the object it holds or views.
class Value {
  public:
    Value() = default;
    Value(Value&& other) noexcept;
    Value& operator=(Value&& other) noexcept;
    Value(const Value&) = delete;
    Value& operator=(const Value&) = delete;
    ~Value() {
        if (storage_ != Storage::View)
            Reset();
    }

    /// A view of `object` (of exactly `type`); `object` null gives the null value.
    static Value View(const TypeInfo& type, void* object);
    /// Takes ownership of a heap object made with `type`'s constructor (`TypeInfo::NewDefault`).
    static Value Adopt(const TypeInfo& type, void* heapObject);
    /// An owned copy of `value`; T must be registered (see `TypeRegistry`).
    template <class T>
    static Value Of(T value);

    bool IsNull() const { return ptr_ == nullptr; }
    bool IsOwned() const { return storage_ != Storage::View && ptr_ != nullptr; }
    /// The run-time type of the held object; null for the null value.
    const TypeInfo* Type() const { return type_; }
    /// Address of the held object (of exactly `Type()`), or null.
    void* Get() const { return ptr_; }

    /// The held object as a T when its type is T or a registered class derived from T.
    template <class T>
    T* As() const;

    /// A view of the same object; the original keeps its ownership.
    Value Borrow() const { return View(*type_, ptr_); }
    /// Gives up a heap-owned object to the caller (the value becomes a view of it).
    /// Returns null when the value is not heap-owned.
    void* ReleaseHeap();
    /// Makes the value a view of `stored`, an object of the same type that now lives
    /// elsewhere (where the held object was moved to).
    void RepointTo(void* stored);
    void Reset();

    static constexpr std::size_t kInlineSize = 32;
    template <class T>
    static constexpr bool FitsInline =
        sizeof(T) <= kInlineSize &&
        alignof(T) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<T>;

  private:
    enum class Storage : unsigned char { View, Heap, Inline };
    friend class TypeInfo;

    const TypeInfo* type_ = nullptr;
    void* ptr_ = nullptr;
    Storage storage_ = Storage::View;
    alignas(std::max_align_t) unsigned char buffer_[kInlineSize];
};

}  // namespace PersistenceSystem::Core
