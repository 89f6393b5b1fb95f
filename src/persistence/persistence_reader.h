#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/class_member_info.h"
#include "persistence/persistence_object.h"
#include "persistence/persistent_node.h"
#include "persistence/read_write_provider_type.h"
#include "persistence/reader_provider.h"
#include "persistence/type_registry.h"

namespace PersistenceSystem::Core {

/// Rebuilds an object from saved text in two passes: `BuildTree` cuts the text level by
/// level into a tree of named raw-text nodes, `DeserializeTree` resolves each node's type,
/// creates or finds its object, converts leaf text and stores every value into its parent's
/// member or collection. Both passes use an explicit stack bounded at 1000 nodes.
///
/// A reader is made for one load and used by one thread, with a provider of its own. The
/// rebuilt root object is owned by the root node until the caller takes it
/// (`TakeRootObject<T>()`); every other object belongs to its parent. After the load only
/// the root node keeps its object: the other nodes' views into the rebuilt graph are
/// cleared, since the graph may move (elements inserted in front of a list move the others).
class PersistenceReader {
  public:
    /// Fails with `InvalidCastError` for a format without reader provider.
    explicit PersistenceReader(ReadWriteProviderType readWriteProviderType);

    /// Cuts `serializedTree` into the node tree.
    void BuildTree(std::string serializedTree);
    /// Rebuilds the objects of the whole tree; returns the root's object (null when the
    /// root's type is not known).
    Value& DeserializeTree();
    /// Rebuilds the objects below `nodeToDeserialize`.
    void DeserializeNode(PersistentNode& nodeToDeserialize);

    /// The root of the tree (an empty node before `BuildTree`, or after one that failed).
    PersistentNode& RootNode();
    const PersistentNode& RootNode() const;
    /// Takes the rebuilt root object when it is a T (or derived from one); null otherwise.
    template <class T>
    std::unique_ptr<T> TakeRootObject();

    // For `Read` hooks and data-asset factories, while `ProcessedNode()` is their node:

    /// The first node named `name` in a depth-first search from the processed node
    /// (the node itself first, then the last child's subtree first); null when none.
    PersistentNode* GetNode(std::string_view name);
    PersistentNode* GetNode(std::string_view name, PersistentNode& parentNode);
    /// The raw text of `GetNode(name)`; empty when there is no such node.
    std::string GetObject(std::string_view name);
    std::string GetObject(std::string_view name, PersistentNode& parentNode);
    /// Sets `node`'s object to `obj` and fills it from `node`'s subtree.
    void ProcessObject(Value obj, PersistentNode& node);
    PersistentNode* ProcessedNode() const { return processedNode_; }

  private:
    void DeconstructNode(PersistentNode& node);
    // The parent's member a node's type came from, so it is not looked up again.
    struct MemberHint {
        const TypeInfo* owner = nullptr;
        const MemberDescriptor* member = nullptr;
    };
    void ProcessNode(PersistentNode& node);
    void DeserializeDataAsset(PersistentNode& node, const MemberHint& hint);
    void DeserializePlainObject(PersistentNode& node, bool ignorePersistentObjects, const MemberHint& hint);
    void DeserializaeCollection(PersistentNode& node, const MemberHint& hint);
    void FinishDeserialization(PersistentNode& node, bool isPredefinedObject, const MemberHint& hint);
    void TrySetConnectionToParent(PersistentNode& node, const MemberHint& hint);
    ClassMemberInfo ParentMember(const PersistentNode& node, const MemberHint& hint) const;
    bool KeepsChildrenToItself(const PersistentNode& node) const;
    void DropBorrowedObject(PersistentNode& node);
    bool MakeInOpenList(PersistentNode& node, const TypeInfo& type);
    void CloseCollection(PersistentNode& node);

    std::unique_ptr<IReaderProvider> readerProvider_;
    PersistenceContext* context_ = nullptr;  // loads hand hooks no context
    std::unique_ptr<PersistentNode> rootNode_;
    PersistentNode* processedNode_ = nullptr;
    std::vector<IReaderProvider::Entry> entries_;
    std::string text_;  // the whole saved text; every node's raw text is a view into it
    struct OpenCollection {
        PersistentNode* node;
        std::size_t firstAppended;
    };
    std::vector<OpenCollection> openCollections_;  // innermost last
    std::vector<PersistentNode*> stack_;           // the outermost DeserializeNode's work stack
    int deserializeDepth_ = 0;                     // hooks may call DeserializeNode again
};

template <class T>
std::unique_ptr<T> PersistenceReader::TakeRootObject() {
    Value& root = RootNode().NodeObject();
    if (root.IsNull() || !root.IsOwned())
        return nullptr;
    const TypeInfo* wanted = TypeRegistry::Global().Find(std::type_index(typeid(T)));
    if (wanted == nullptr)
        return nullptr;
    void* part = wanted->Upcast(root.Get(), *root.Type());
    if (part == nullptr)
        return nullptr;
    if (root.Type() != wanted && !std::has_virtual_destructor_v<T>)
        return nullptr;
    std::unique_ptr<T> taken;
    if (root.ReleaseHeap() != nullptr) {
        taken.reset(static_cast<T*>(part));
    } else {
        if constexpr (std::is_move_constructible_v<T>)
            taken = std::make_unique<T>(std::move(*static_cast<T*>(part)));
    }
    root.Reset();
    return taken;
}

}  // namespace PersistenceSystem::Core
