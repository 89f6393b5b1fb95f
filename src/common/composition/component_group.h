#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.h"

namespace Common::Entities::ComponentableObjects {

/// Raised by a dictionary lookup for a type the group does not hold.
class MissingComponentError : public std::out_of_range {
  public:
    explicit MissingComponentError(const std::string& typeName)
        : std::out_of_range("The given key '" + typeName + "' was not present in the dictionary.") {}
};

/// Raised by `Add` when the dictionary already holds the key.
class DuplicateComponentError : public std::invalid_argument {
  public:
    explicit DuplicateComponentError(const std::string& typeName)
        : std::invalid_argument("An item with the same key has already been added. Key: " + typeName) {}
};

/// Raised by an enumeration step after the list changed during the walk.
class CollectionModifiedError : public std::logic_error {
  public:
    CollectionModifiedError()
        : std::logic_error("Collection was modified; enumeration operation may not execute.") {}
};

/// Readable name of a type for error messages.
std::string TypeDisplayName(const std::type_info& type);

/// An ordered list of components with a common base type T and lookups by exact run-time
/// type, optionally through a dictionary built lazily from the list.
///
/// The list refers to its components (weak handles); it owns none of them. Matching is by
/// exact run-time type, except `GetOther`, which matches strictly derived types.
template <class T>
class ComponentGroup {
  public:
    using Entry = Engine::Ref<T>;
    using List = std::vector<Entry>;

    ComponentGroup() = default;
    virtual ~ComponentGroup() = default;
    ComponentGroup(const ComponentGroup&) = delete;
    ComponentGroup& operator=(const ComponentGroup&) = delete;

    /// The list itself, not a copy. Changes made through it are not seen by a built dictionary.
    List& ComponentList() { return componentList; }
    const List& ComponentList() const { return componentList; }

    /// Builds a new dictionary from the list: each exact run-time type maps to its first component.
    void Init() {
        componentDictionary.emplace();
        for (auto& entry : componentList) {
            T* c = entry.Get();
            if (!c)
                throw std::logic_error("component group holds an empty entry");
            componentDictionary->try_emplace(std::type_index(typeid(*c)), Entry(c));
        }
        isInitialized = true;
    }

    /// The component whose exact run-time type is V. In a dictionary group a missing type
    /// raises `MissingComponentError`; otherwise a missing type gives null.
    template <class V>
    V* Get() {
        if (UseDictionary()) {
            if (!isInitialized || !componentDictionary)
                Init();
            auto it = componentDictionary->find(std::type_index(typeid(V)));
            if (it == componentDictionary->end())
                throw MissingComponentError(TypeDisplayName(typeid(V)));
            return static_cast<V*>(it->second.Get());
        }
        return GetDirect<V>();
    }

    /// Walks the list: the first component of exact run-time type V, or null.
    template <class V>
    V* GetDirect() const {
        for (auto& entry : componentList)
            if (T* c = entry.Get(); c && typeid(*c) == typeid(V))
                return static_cast<V*>(c);
        return nullptr;
    }

    /// Walks the list: the first component strictly derived from V (V itself does not count), or null.
    template <class V>
    V* GetOther() const {
        for (auto& entry : componentList) {
            T* c = entry.Get();
            if (!c || typeid(*c) == typeid(V))
                continue;
            if (V* v = dynamic_cast<V*>(c))
                return v;
        }
        return nullptr;
    }

    /// A new list of every component of exact run-time type V, in list order.
    template <class V>
    std::vector<V*> GetMultiple() const {
        std::vector<V*> out;
        for (auto& entry : componentList)
            if (T* c = entry.Get(); c && typeid(*c) == typeid(V))
                out.push_back(static_cast<V*>(c));
        return out;
    }

    /// Whether a component of exact run-time type V is present. A dictionary group answers from
    /// its dictionary, which this does not build: before `Init` or a first `Get` it answers false.
    template <class V>
    bool Has() const {
        if (UseDictionary()) {
            return componentDictionary && componentDictionary->contains(std::type_index(typeid(V)));
        }
        return GetDirect<V>() != nullptr;
    }

    /// Appends the component. After `Init`, a dictionary group also registers it under V (the
    /// call's type argument); a key already present raises `DuplicateComponentError` after the append.
    template <class V>
    void Add(V* component) {
        componentList.push_back(Entry(static_cast<T*>(component)));
        if (UseDictionary() && isInitialized) {
            if (!componentDictionary)
                componentDictionary.emplace();
            if (!componentDictionary
                     ->try_emplace(std::type_index(typeid(V)), Entry(static_cast<T*>(component)))
                     .second)
                throw DuplicateComponentError(TypeDisplayName(typeid(V)));
        }
    }

    bool IsInitialized() const { return isInitialized; }

    /// Walks the list in order; a change of the list's size during the walk makes the next
    /// step raise `CollectionModifiedError`.
    class Iterator {
      public:
        Iterator(const List* list, std::size_t index) : list_(list), index_(index), size_(list->size()) {}
        T* operator*() const { return (*list_)[index_].Get(); }
        Iterator& operator++() {
            if (list_->size() != size_)
                throw CollectionModifiedError();
            ++index_;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return index_ != other.index_; }

      private:
        const List* list_;
        std::size_t index_;
        std::size_t size_;
    };
    Iterator begin() const { return Iterator(&componentList, 0); }
    Iterator end() const { return Iterator(&componentList, componentList.size()); }

  protected:
    virtual bool UseDictionary() const = 0;

  private:
    List componentList;
    std::optional<std::unordered_map<std::type_index, Entry>> componentDictionary;
    bool isInitialized = false;
};

}  // namespace Common::Entities::ComponentableObjects
