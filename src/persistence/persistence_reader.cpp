/*
 * Turns saved text into live objects in two passes over one node tree. The first cuts the text
 * into nodes; the second finds each node's type on the way down, makes, finds or converts its
 * object, and on the way back up closes lists and clears views. Values not already in place reach
 * the parent's member or list through FinishDeserialization. BuildTree has to run before
 * DeserializeTree, and both use stack_ as their work stack. Read hooks and data-asset factories
 * run in the middle of the second pass and may enter it again.
 */
#include "persistence/persistence_reader.h"

#include "engine/core/log.h"
#include "persistence/persistence.h"
#include "persistence/persistence_converter.h"
#include "persistence/persistence_errors.h"
#include "persistence/persistent_factories.h"
#include "persistence/read_write_provider_factory.h"
#include "persistence/reflection_utilities.h"
#include "persistence/text_scan.h"

namespace PersistenceSystem::Core {

namespace {

// Counts waiting nodes, not depth, so it limits width too: a root with 999 children puts 1000
// entries on the stack and passes, while one with 1000 children makes 1001 and throws.
constexpr std::size_t kStackBound = 1000;

}  // namespace

PersistenceReader::PersistenceReader(ReadWriteProviderType readWriteProviderType)
    : readerProvider_(ReadWriteProviderFactory::CreateReaderProvider(readWriteProviderType)),
      rootNode_(nullptr) {
    // Starting capacities only, not limits; both vectors are reused from node to node.
    entries_.reserve(16);
    stack_.reserve(64);
}

PersistentNode& PersistenceReader::RootNode() {
    if (!rootNode_)
        rootNode_ = std::make_unique<PersistentNode>();
    return *rootNode_;
}

// A const reader cannot create its root, so readers without a tree share one static empty node. A
// reference to it does not turn into the real root after BuildTree.
const PersistentNode& PersistenceReader::RootNode() const {
    static const PersistentNode kEmpty{};
    return rootNode_ ? *rootNode_ : kEmpty;
}

void PersistenceReader::BuildTree(std::string serializedTree) {
    rootNode_.reset();  // its texts are views into the text being replaced
    // The reader keeps the one copy of the text; the provider (its own) only cuts views of it.
    text_ = std::move(serializedTree);
    // Every node's text is a view into `text_`, which lives as long as the tree.
    auto [name, text] = readerProvider_->ReadFirstEntry(text_);
    rootNode_ = PersistentNode::Borrowing(std::string(name), text);
    // These point at nodes of the tree that was just replaced.
    processedNode_ = nullptr;
    openCollections_.clear();

    std::vector<PersistentNode*>& stack = stack_;  // BuildTree never runs inside a load
    stack.clear();
    stack.push_back(rootNode_.get());
    while (!stack.empty()) {
        if (stack.size() > kStackBound)
            throw StackOverflowError("Deserialization stack overflow during Tree Construction");
        PersistentNode* node = stack.back();
        stack.pop_back();
        if (node->IsSerialized())
            continue;  // already cut
        DeconstructNode(*node);
        stack.push_back(node);
        for (const auto& child : node->ChildNodes())
            stack.push_back(child.get());
        // The node was pushed back beneath its children, so it is popped once more after them.
        // This flag turns that second pop into a skip; without it the text would be cut again and
        // the children added twice.
        node->SetIsSerialized(true);
    }
}

// A node without text stays a leaf. entries_ is scratch space shared by all nodes, so its views
// are turned into children here, before the next node is cut.
void PersistenceReader::DeconstructNode(PersistentNode& node) {
    if (!node.RawData())
        return;
    readerProvider_->ReadEntries(*node.RawData(), entries_);
    node.ReserveChildren(entries_.size());
    for (const auto& [name, text] : entries_)
        node.AddNode(PersistentNode::Borrowing(std::string(name), text));
}

Value& PersistenceReader::DeserializeTree() {
    DeserializeNode(RootNode());
    return RootNode().NodeObject();
}

// True for types whose factory, surrogate or own Read takes what it needs from the subtree through
// the reader; DeserializeNode then does not descend. A node of unknown type answers false, so its
// children are still visited.
bool PersistenceReader::KeepsChildrenToItself(const PersistentNode& node) const {
    const TypeInfo* type = node.NodeObjectType();
    if (type == nullptr)
        return false;
    return ReflectionUtilities::IsDataAsset(*type) || type->ImplementsPersistenceObject() ||
           ReflectionUtilities::HasAssignablePersistenceClass(*type);
}

// A node that lets its children be visited is popped twice. For a list L with elements A and B: L
// is processed and opened, then L, A, B are pushed; B is processed, popped again and cleared, then
// A likewise; the second pop of L closes the list. A parent's object therefore exists before its
// children need it.
void PersistenceReader::DeserializeNode(PersistentNode& nodeToDeserialize) {
    // Restores the depth on exceptions as well, so a later call is again recognised as the
    // outermost.
    struct DepthGuard {
        int& depth;
        explicit DepthGuard(int& d) : depth(d) { ++depth; }
        ~DepthGuard() { --depth; }
    } guard(deserializeDepth_);
    std::vector<PersistentNode*> nested;
    // A hook calls in here while the outer loop still has nodes waiting in stack_; clearing that
    // one would lose them, so nested calls get their own stack.
    std::vector<PersistentNode*>& stack = deserializeDepth_ == 1 ? stack_ : nested;
    stack.clear();
    stack.push_back(&nodeToDeserialize);
    while (!stack.empty()) {
        if (stack.size() > kStackBound)
            throw StackOverflowError("Deserialization stack overflow during Object Deserialization");
        PersistentNode* node = stack.back();
        stack.pop_back();
        // Set before ProcessNode, because hooks search from this node with GetNode.
        processedNode_ = node;
        if (node->IsDeserialized()) {
            // Popped again: its subtree is done.
            if (!openCollections_.empty() && openCollections_.back().node == node)
                CloseCollection(*node);
            // The starting node keeps even a borrowed object, since the caller reads it
            // afterwards.
            if (node != &nodeToDeserialize)
                DropBorrowedObject(*node);
            continue;
        }
        if (node->Name() == "PlayerTutorialData" || node->Name() == "PlayerProfile")
            Engine::Log::Info("Ke");
        ProcessNode(*node);
        if (!KeepsChildrenToItself(*node)) {
            // Children are popped last first; each finished value goes to its parent at once.
            stack.push_back(node);
            for (const auto& child : node->ChildNodes())
                stack.push_back(child.get());
        } else if (node != &nodeToDeserialize) {
            DropBorrowedObject(*node);
        }
        node->SetIsDeserialized(true);
    }
}

// Chooses the path by type, with data assets tested before collections and everything else treated
// as plain. An unknown type leaves the node without a new object.
void PersistenceReader::ProcessNode(PersistentNode& node) {
    MemberHint hint;
    const TypeInfo* type = ReflectionUtilities::GetNodeType(node, &hint.member);
    // Relies on a member being reported only for a node that has a parent.
    if (hint.member != nullptr)
        hint.owner = node.ParentNode()->NodeObject().Type();
    // Stored first, because the methods called below read the type from the node.
    node.SetNodeObjectType(type);
    if (type != nullptr) {
        if (ReflectionUtilities::IsDataAsset(*type)) {
            DeserializeDataAsset(node, hint);
        } else if (ReflectionUtilities::IsCollection(*type)) {
            DeserializaeCollection(node, hint);
        } else {
            DeserializePlainObject(node, false, hint);
        }
    }
    node.SetIsDeserialized(true);
}

void PersistenceReader::DeserializeDataAsset(PersistentNode& node, const MemberHint& hint) {
    PersistentDataAssetFactory* factory = Persistence::GetDataAssetFactory(*node.NodeObjectType());
    if (factory == nullptr)
        throw NullReferenceError("No data asset factory for " + node.NodeObjectType()->FullName() +
                                 " (node \"" + node.Name() + "\")");
    // The factory gets the whole reader, with this node as the processed one, and its result is
    // always handed on to the parent if there is one.
    node.SetNodeObject(factory->GetDataAsset(*this));
    FinishDeserialization(node, false, hint);
}

void PersistenceReader::DeserializaeCollection(PersistentNode& node, const MemberHint& hint) {
    // Has to be set before the children are processed: it makes FinishDeserialization add their
    // values to the list instead of looking for members.
    node.SetIsCollection(true);
    TrySetConnectionToParent(node, hint);
    // A new list is handed to the parent while still empty; its elements are added later through
    // this node's object.
    if (node.NodeObject().IsNull()) {
        node.SetNodeObject(node.NodeObjectType()->CreateInstance());
        FinishDeserialization(node, false, hint);
    }
    // Otherwise the parent's list is filled in place, in front of what it holds.
    const Value& list = node.NodeObject();
    // The present count marks where loaded elements begin. If the list holds 2 and 3 are loaded,
    // firstAppended is 2 and the new ones land at 2 to 4 until the list closes.
    if (const CollectionOps* ops = list.IsNull() ? nullptr : list.Type()->Collection())
        openCollections_.push_back({&node, ops->count(list.Get())});
}

// Needs this node to be the innermost open list, which DeserializeNode checks. With X already held
// and A, B, C in the text, the list stands at X, C, B, A here and has to end as A, B, C, X.
void PersistenceReader::CloseCollection(PersistentNode& node) {
    const std::size_t firstAppended = openCollections_.back().firstAppended;
    openCollections_.pop_back();
    const Value& list = node.NodeObject();
    list.Type()->Collection()->moveAppendedToFront(list.Get(), firstAppended);
}

// Primitives are converted from text and always stored afterwards. Other types use the object
// already in the parent if there is one, then a slot in the open list, and only then a new
// instance.
void PersistenceReader::DeserializePlainObject(PersistentNode& node, bool ignorePersistentObjects,
                                               const MemberHint& hint) {
    if (node.IsDeserialized())
        Engine::Log::Error("Object " + node.Name() + " already deserialized.");
    const TypeInfo& type = *node.NodeObjectType();
    if (!ReflectionUtilities::IsSerializableClass(type))
        return;  // the member keeps its value

    bool predefined = false;
    if (ReflectionUtilities::IsPrimitive(type)) {
        if (!node.RawData())
            throw InvalidCastError("Node \"" + node.Name() + "\" has no text to convert to " + type.Name());
        node.SetNodeObject(PersistenceConverter::Convert(*node.RawData(), type));
    } else {
        TrySetConnectionToParent(node, hint);
        // From here on, predefined means the value already sits in its final place and must not be
        // stored again; for a list element, storing it would add it twice.
        predefined = !node.NodeObject().IsNull();
        if (!predefined && !MakeInOpenList(node, type))
            node.SetNodeObject(type.CreateInstance());
        else
            predefined = true;  // in place already: a member's object or a new list element
        if (!ignorePersistentObjects) {
            // A surrogate takes precedence over the type's own Read.
            if (std::unique_ptr<PersistenceObjectBase> surrogate =
                    ReflectionUtilities::GetPersistenceObject(node)) {
                surrogate->Read(*this, context_);
                node.SetNodeObject(surrogate->GetObject());
                // The surrogate made a new value: a value member that was in place gets it
                // stored, rather than keeping its old value.
                predefined = false;
            } else if (node.NodeObject().Type()->ImplementsPersistenceObject()) {
                // Reads straight into the object, so one already in place needs no store, while a
                // new instance is stored below once Read has returned.
                node.NodeObject().Type()->AsPersistenceObject(node.NodeObject().Get())->Read(*this, context_);
            }
        }
    }
    FinishDeserialization(node, predefined, hint);
}

bool PersistenceReader::MakeInOpenList(PersistentNode& node, const TypeInfo& type) {
    // A plain element of a list that holds its elements by value is made inside the list
    // (appended, as every element of an open list is) instead of on the heap and moved in.
    PersistentNode* parent = node.ParentNode();
    // Only a direct child of the innermost open list qualifies.
    if (parent == nullptr || openCollections_.empty() || openCollections_.back().node != parent)
        return false;
    // A surrogate's result is appended by FinishDeserialization, so a slot made here as well would
    // leave an extra element.
    if (type.ImplementsPersistenceObject() || ReflectionUtilities::HasAssignablePersistenceClass(type))
        return false;
    const Value& list = parent->NodeObject();
    const CollectionOps* ops = list.IsNull() ? nullptr : list.Type()->Collection();
    // The type must match exactly; a list whose element type differs from the node's takes the
    // general path.
    if (ops == nullptr || !ops->emplaceBack || ops->elementType != &type)
        return false;
    // This view may go stale when the list grows. That is harmless only because the element's
    // whole subtree is finished, and the view cleared, before the next sibling is appended.
    node.SetNodeObject(Value::View(type, ops->emplaceBack(list.Get())));
    return true;
}

// Callers make sure there is a parent. The hint holds only while the parent's object has the type
// the member was found on; otherwise the member is looked up again by name.
ClassMemberInfo PersistenceReader::ParentMember(const PersistentNode& node, const MemberHint& hint) const {
    const Value& parentObject = node.ParentNode()->NodeObject();
    if (hint.member != nullptr && !parentObject.IsNull() && parentObject.Type() == hint.owner)
        return ClassMemberInfo(hint.member);
    return ReflectionUtilities::GetClassMemberInfo(parentObject, node.Name());
}

// Gives the node the object its parent's member already holds, so loading changes it in place. A
// root, or a node whose object was set beforehand by ProcessObject, is left alone.
void PersistenceReader::TrySetConnectionToParent(PersistentNode& node, const MemberHint& hint) {
    if (!node.NodeObject().IsNull() || node.ParentNode() == nullptr)
        return;
    PersistentNode& parent = *node.ParentNode();
    ClassMemberInfo handle = ParentMember(node, hint);
    if (handle) {
        node.SetNodeObject(handle.GetValue(parent.NodeObject().Get()));
    } else if (!parent.IsCollection()) {
        // Elements have no member of their own, so only a non-collection parent is reported. The
        // load goes on; a value that still needs storing fails in FinishDeserialization.
        Engine::Log::Info("No class found for " + node.Name() + " with parent " + parent.Name());
    }
}

// Hands a finished value to the parent's list or member. A root has nowhere to go, and a
// predefined object is there already.
void PersistenceReader::FinishDeserialization(PersistentNode& node, bool isPredefinedObject,
                                              const MemberHint& hint) {
    if (node.ParentNode() == nullptr || isPredefinedObject)
        return;
    PersistentNode& parent = *node.ParentNode();
    if (parent.IsCollection()) {
        const Value& list = parent.NodeObject();
        const CollectionOps* ops = list.IsNull() ? nullptr : list.Type()->Collection();
        if (ops == nullptr)
            throw InvalidCastError("Element \"" + node.Name() + "\" has no list to go into (parent \"" +
                                   parent.Name() + "\")");
        // Elements finish last first. While their list is open they are appended and moved
        // to the front when it closes; that is the same as inserting each at the front.
        if (!openCollections_.empty() && openCollections_.back().node == &parent) {
            ops->append(list.Get(), node.NodeObject());
        } else {
            ops->insertFront(list.Get(), node.NodeObject());
        }
        return;
    }
    ClassMemberInfo handle = ParentMember(node, hint);
    if (!handle)
        throw NullReferenceError("No member \"" + node.Name() + "\" on " +
                                 parent.NodeObject().Type()->FullName() + " to store the loaded value in");
    handle.SetValue(parent.NodeObject().Get(), node.NodeObject());
}

PersistentNode* PersistenceReader::GetNode(std::string_view name) {
    if (processedNode_ == nullptr)
        return nullptr;
    return GetNode(name, *processedNode_);
}

// Among siblings of the same name the later one is found first, because the last child pushed is
// the first popped.
PersistentNode* PersistenceReader::GetNode(std::string_view name, PersistentNode& parentNode) {
    struct Frame {
        PersistentNode* node;
        bool seen;
    };
    std::vector<Frame> stack;
    stack.reserve(64);
    stack.push_back({&parentNode, false});
    while (!stack.empty()) {
        if (stack.size() > kStackBound)
            throw StackOverflowError("Deserialization stack overflow during Object Search for " +
                                     std::string(name));
        Frame frame = stack.back();
        stack.pop_back();
        if (frame.seen)
            continue;
        if (frame.node->Name() == name)
            return frame.node;
        // A searched node goes back beneath its children and is ignored when it comes up again,
        // but it still counts towards the stack bound.
        stack.push_back({frame.node, true});
        for (const auto& child : frame.node->ChildNodes())
            stack.push_back({child.get(), false});
    }
    return nullptr;
}

// An empty result can mean no node, a node without text or an empty text; GetNode tells the first
// case apart.
std::string PersistenceReader::GetObject(std::string_view name) {
    PersistentNode* node = GetNode(name);
    return node && node->RawData() ? std::string(*node->RawData()) : std::string();
}

std::string PersistenceReader::GetObject(std::string_view name, PersistentNode& parentNode) {
    PersistentNode* node = GetNode(name, parentNode);
    return node && node->RawData() ? std::string(*node->RawData()) : std::string();
}

// With the object set beforehand, a collection or a plain object without surrogate is filled but
// not stored in the parent; that is left to the caller. A node already marked deserialized is not
// filled again.
void PersistenceReader::ProcessObject(Value obj, PersistentNode& node) {
    node.SetNodeObject(std::move(obj));
    DeserializeNode(node);
}

void PersistenceReader::DropBorrowedObject(PersistentNode& node) {
    // A finished node's view into the rebuilt graph is not needed any more, and the graph may
    // move (a list's elements do when it closes), so only owned objects stay on nodes.
    if (!node.NodeObject().IsNull() && !node.NodeObject().IsOwned())
        node.SetNodeObject(Value());
}

}  // namespace PersistenceSystem::Core
