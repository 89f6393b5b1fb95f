#pragma once

#include <memory>
#include <string>

#include "persistence/persistence_object.h"
#include "persistence/persistent_node.h"
#include "persistence/read_write_provider_type.h"
#include "persistence/type_registry.h"
#include "persistence/writer_provider.h"

namespace PersistenceSystem::Core {

/// Turns an object into saved text in two passes: `ConstructTree` builds a node tree from
/// the object graph, `WriteTreeToString` writes the tree through the provider. Both passes
/// use an explicit stack bounded at 1000 nodes, so a too deep or too wide graph (or one with
/// a cycle) fails with `StackOverflowError` instead of exhausting the machine stack.
///
/// A writer is made for one save and used by one thread. It has a provider of its own, so
/// writers on different threads never share text. The tree borrows the caller's objects:
/// they must outlive the writer and stay unchanged while it works.
class PersistenceWriter {
  public:
    /// Fails with `InvalidCastError` for a format without writer provider.
    explicit PersistenceWriter(ReadWriteProviderType providerType);

    /// Builds the tree of `obj`, its root named after the simple name of `obj`'s run-time
    /// type. A null `obj` fails with `NullReferenceError`.
    void ConstructTree(const Value& obj);
    void ConstructTree(const Value& obj, std::string name);
    template <class T>
    void ConstructTree(const T& obj) {
        ConstructTree(Value::View(TypeRegistry::Global().Get<T>(), const_cast<T*>(&obj)));
    }

    /// Writes the tree below `treeRoot` depth first through the provider; the text is then
    /// `CurrentString()`.
    void WriteTreeToString(PersistentNode& treeRoot);
    /// The same text, written recursively (no depth bound of its own).
    void WriteNodeToString(PersistentNode& node);

    PersistentNode& RootNode() { return *rootNode_; }
    IWriterProvider& WriterProvider() { return *writerProvider_; }
    const std::string& CurrentString() const { return writerProvider_->CurrentString(); }

    // For `Write` hooks, while `ProcessedNode()` is the hook's own node:

    /// Adds a child node for `obj` under the processed node; it is expanded like any member.
    void Write(Value obj, std::string name);
    /// Adds a child for an owned copy of `value`.
    template <class T>
    void Write(T value, std::string name) {
        Write(Value::Of<T>(std::move(value)), std::move(name));
    }
    /// Adds the members of the processed node's object by the default member rule.
    void WriteMarkedMembers();
    PersistentNode* ProcessedNode() const { return processedNode_; }

  private:
    void ProcessNode(PersistentNode& node, bool ignorePersistentObjects);
    void WriteDataWithAttribute(const Value& obj, PersistentNode& parentNode);
    void WriteDataExceptAttribute(const Value& obj, PersistentNode& parentNode);
    void StartWritingNode(PersistentNode& node);
    void FinishWritingNode(PersistentNode& node);
    void WritePrimitiveValueToString(const Value& obj);

    std::unique_ptr<IWriterProvider> writerProvider_;
    std::unique_ptr<PersistentNode> rootNode_;
    PersistenceContext context_;
    PersistentNode* processedNode_ = nullptr;
    std::size_t nodeCount_ = 0;  // nodes expanded by ConstructTree, to size the text
};

}  // namespace PersistenceSystem::Core
