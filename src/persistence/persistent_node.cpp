/*
 * Keeps the links of the node tree consistent: a child sits in exactly one parent's list, and its
 * parent_ points back to that parent. AddNode and DetachChildNode change both sides together.
 * Lookups compare names of direct children only and do not descend.
 */
#include "persistence/persistent_node.h"

#include <algorithm>

#include "persistence/persistence_errors.h"

namespace PersistenceSystem::Core {

// Worked out anew on each call, so adding a first child turns a leaf into Default unless the
// collection flag is set.
NodeType PersistentNode::Type() const {
    if (isCollection_)
        return NodeType::Collection;
    if (children_.empty())
        return NodeType::Leaf;
    return NodeType::Default;
}

PersistentNode& PersistentNode::AddNode(std::unique_ptr<PersistentNode> newChild) {
    if (!newChild)
        throw NullReferenceError("AddNode on node \"" + name_ + "\" was given no node");
    // Taken before the move, which leaves newChild empty.
    PersistentNode& added = *newChild;
    children_.push_back(std::move(newChild));
    added.parent_ = this;
    return added;
}

// A reference carries no ownership, so the node must come out of its parent's list. Within the
// same parent this moves it to the end: A, B, C becomes B, C, A.
PersistentNode& PersistentNode::AddNode(PersistentNode& child) {
    if (child.parent_ == nullptr)
        throw NullReferenceError("AddNode(node&) on \"" + name_ + "\": node \"" + child.name_ +
                                 "\" has no parent to take it from; pass ownership with a unique_ptr");
    std::unique_ptr<PersistentNode> owned = child.parent_->DetachChildNode(child);
    return AddNode(std::move(owned));
}

PersistentNode* PersistentNode::GetNode(std::string_view name) const {
    for (const auto& child : children_)
        if (child->name_ == name)
            return child.get();
    return nullptr;
}

std::vector<PersistentNode*> PersistentNode::GetNodes(std::string_view name) const {
    std::vector<PersistentNode*> found;
    for (const auto& child : children_)
        if (child->name_ == name)
            found.push_back(child.get());
    return found;
}

std::unique_ptr<PersistentNode> PersistentNode::DetachChildNode(const PersistentNode& childNode) {
    // Matched by address, since siblings may share a name.
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const auto& c) { return c.get() == &childNode; });
    if (it == children_.end())
        return nullptr;
    // Moved out first, because erasing the slot would otherwise destroy the node.
    std::unique_ptr<PersistentNode> detached = std::move(*it);
    children_.erase(it);
    detached->parent_ = nullptr;
    return detached;
}

std::unique_ptr<PersistentNode> PersistentNode::Borrowing(std::string name, std::string_view rawData) {
    auto node = std::make_unique<PersistentNode>();
    node->name_ = std::move(name);
    node->rawData_ = rawData;
    node->hasRawData_ = true;
    return node;
}

std::string_view PersistentNode::RawDataOrFail() const {
    if (!hasRawData_)
        throw InvalidCastError("Node \"" + name_ + "\" has no text to convert (null)");
    return rawData_;
}

}  // namespace PersistenceSystem::Core
