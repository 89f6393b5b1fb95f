#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "persistence/persistence_converter.h"
#include "persistence/value.h"

namespace PersistenceSystem::Core {

class TypeInfo;

/// The kind of a node, from its shape.
enum class NodeType { Default = 0, Leaf = 1, Collection = 2 };

/// One named value on its way to or from saved text: an object with member nodes, a
/// collection with element nodes, or a leaf.
///
/// A node owns its children; `ParentNode()` is a non-owning back reference. The tree is
/// owned by the writer or reader that built it. `NodeObject()` follows the ownership rules
/// of `Value`: while saving it borrows the caller's objects; while loading it holds what the
/// reader rebuilt (the root's object until the caller takes it, a view for every node whose
/// object was stored into its parent).
class PersistentNode {
  public:
    using Children = std::vector<std::unique_ptr<PersistentNode>>;

    PersistentNode() = default;
    /// A node standing for `nodeObject` (used while saving).
    PersistentNode(Value nodeObject, std::string name)
        : nodeObject_(std::move(nodeObject)), name_(std::move(name)) {}
    /// A node holding a piece of saved text (used while loading, and for the writer's marker).
    PersistentNode(std::string name, std::string rawData)
        : name_(std::move(name)),
          ownedRawData_(std::make_unique<std::string>(std::move(rawData))),
          rawData_(*ownedRawData_),
          hasRawData_(true) {}
    /// A node whose text is a view into text that outlives it (the reader's copy of the
    /// whole saved text), so cutting the text copies nothing.
    static std::unique_ptr<PersistentNode> Borrowing(std::string name, std::string_view rawData);
    PersistentNode(const PersistentNode&) = delete;
    PersistentNode& operator=(const PersistentNode&) = delete;

    const Value& NodeObject() const { return nodeObject_; }
    Value& NodeObject() { return nodeObject_; }
    void SetNodeObject(Value value) { nodeObject_ = std::move(value); }
    /// The type the reader resolved for this node (null while saving or when unresolved).
    const TypeInfo* NodeObjectType() const { return nodeObjectType_; }
    void SetNodeObjectType(const TypeInfo* type) { nodeObjectType_ = type; }
    const std::string& Name() const { return name_; }
    /// The node's text; none while saving (except on the writer's marker node).
    std::optional<std::string_view> RawData() const {
        return hasRawData_ ? std::optional<std::string_view>(rawData_) : std::nullopt;
    }
    PersistentNode* ParentNode() const { return parent_; }
    const Children& ChildNodes() const { return children_; }

    bool IsSerialized() const { return isSerialized_; }
    void SetIsSerialized(bool value) { isSerialized_ = value; }
    bool IsDeserialized() const { return isDeserialized_; }
    void SetIsDeserialized(bool value) { isDeserialized_ = value; }
    /// Set by the writer and the reader when the node stands for a collection.
    bool IsCollection() const { return isCollection_; }
    void SetIsCollection(bool value) { isCollection_ = value; }

    /// `Collection` when flagged as one, else `Leaf` without children, else `Default`.
    NodeType Type() const;

    /// Makes room for `count` children.
    void ReserveChildren(std::size_t count) { children_.reserve(count); }
    /// Appends a new child and becomes its parent.
    PersistentNode& AddNode(std::unique_ptr<PersistentNode> newChild);
    /// Moves `child` from its current parent (if any) to the end of this node's children.
    /// A detached node passed here must be owned by the caller, who hands it over.
    PersistentNode& AddNode(PersistentNode& child);
    /// The first direct child named `name` (exact, case-sensitive), or null.
    PersistentNode* GetNode(std::string_view name) const;
    /// Every direct child named `name`, in order.
    std::vector<PersistentNode*> GetNodes(std::string_view name) const;
    bool HasNode(std::string_view name) const { return GetNode(name) != nullptr; }

    /// `RawData()` converted to T (`PersistenceConverter::Convert<T>`).
    template <class T>
    T GetValue() const {
        return PersistenceConverter::Convert<T>(RawDataOrFail());
    }
    /// The child's value, or `defaultValue()` when there is no such child.
    template <class T>
    T GetNodeValue(std::string_view childName, const std::function<T()>& defaultValue) const {
        if (const PersistentNode* child = GetNode(childName))
            return child->GetValue<T>();
        return defaultValue();
    }
    /// The child's value, or T's default value when there is no such child.
    template <class T>
    T GetNodeValue(std::string_view childName) const {
        return GetNodeValue<T>(childName, [] { return T{}; });
    }

    /// Removes the first occurrence of `childNode` from the children and hands it back to
    /// the caller; null (and nothing changed) when it is not a child.
    std::unique_ptr<PersistentNode> DetachChildNode(const PersistentNode& childNode);

  private:
    std::string_view RawDataOrFail() const;

    Value nodeObject_;
    const TypeInfo* nodeObjectType_ = nullptr;
    std::string name_;
    std::unique_ptr<std::string> ownedRawData_;  // only for text not borrowed from the reader
    std::string_view rawData_;
    bool hasRawData_ = false;
    PersistentNode* parent_ = nullptr;
    Children children_;
    bool isSerialized_ = false;
    bool isDeserialized_ = false;
    bool isCollection_ = false;
};

}  // namespace PersistenceSystem::Core
