/*
 * Saves an object graph as text by way of a tree of nodes. ConstructTree makes a root and expands
 * nodes from an explicit stack, and ProcessNode decides which children a node gets: collection
 * elements, whatever a Write hook adds, or reflected members. During a hook, processedNode_ tells
 * Write and WriteMarkedMembers where to attach new children. WriteTreeToString then walks the
 * finished tree and sends prefixes, values and suffixes to writerProvider_, which gathers the
 * text. The tree must be built first, since writing reads only what the nodes already hold.
 */
#include "persistence/persistence_writer.h"

#include <vector>

#include "engine/core/log.h"
#include "persistence/persistence_errors.h"
#include "persistence/read_write_provider_factory.h"
#include "persistence/reflection_utilities.h"

namespace PersistenceSystem::Core {

namespace {

// Both passes compare their stack with this bound but count different things. ConstructTree also
// holds siblings that are still waiting, so breadth uses it up too; WriteTreeToString holds just
// the path from the root to the current node.
constexpr std::size_t kStackBound = 1000;

}  // namespace

// The empty root gives RootNode() something to refer to until ConstructTree replaces it.
PersistenceWriter::PersistenceWriter(ReadWriteProviderType providerType)
    : writerProvider_(ReadWriteProviderFactory::CreateWriterProvider(providerType)),
      rootNode_(std::make_unique<PersistentNode>()) {
    writerProvider_->Clear();
}

void PersistenceWriter::ConstructTree(const Value& obj) {
    if (obj.IsNull())
        throw NullReferenceError("ConstructTree was given no object (null)");
    ConstructTree(obj, obj.Type()->Name());
}

// Destroys the former tree, so references into it end here. Unlike the overload without a name,
// this one accepts a null obj: the root then holds an empty Value and ProcessNode puts a marker
// below it.
void PersistenceWriter::ConstructTree(const Value& obj, std::string name) {
    rootNode_ = std::make_unique<PersistentNode>(obj.IsNull() ? Value() : obj.Borrow(), std::move(name));
    std::vector<PersistentNode*> stack;
    stack.reserve(64);
    stack.push_back(rootNode_.get());
    while (!stack.empty()) {
        // Tested after the previous node's children were pushed. A root collection of 999
        // primitive elements leaves 1000 entries, itself included, and passes; one of 1000 leaves
        // 1001 and throws.
        if (stack.size() > kStackBound)
            throw StackOverflowError("Serialization stack overflow during Tree Construction on object " +
                                     stack.back()->Name());
        PersistentNode* node = stack.back();
        stack.pop_back();
        // An expanded node comes up again once everything above it on the stack is done. The flag
        // belongs to the node and not to its object, so an object reached by two paths is expanded
        // twice, and a cycle keeps growing the stack until the bound stops it.
        if (node->IsSerialized())
            continue;
        ++nodeCount_;
        ProcessNode(*node, false);
        stack.push_back(node);
        // The last child pushed is popped first, so siblings are expanded, and their hooks run,
        // from last to first. The text still keeps child order, because WriteTreeToString walks
        // ChildNodes() from the front.
        for (const auto& child : node->ChildNodes())
            stack.push_back(child.get());
        // Set only after ProcessNode, which logs an error for a flagged node and may be entered
        // again for this same node when a hook calls WriteMarkedMembers.
        node->SetIsSerialized(true);
    }
}

// The first matching case decides: not serializable, collection, primitive, surrogate, the
// object's own hook, then reflected members. A class with both a surrogate and a hook of its own
// is therefore saved by the surrogate. With ignorePersistentObjects set, the surrogate and hook
// cases are passed over.
void PersistenceWriter::ProcessNode(PersistentNode& node, bool ignorePersistentObjects) {
    if (node.IsSerialized())
        Engine::Log::Error("Object " + node.Name() + " already serialized.");
    if (node.Name() == "DailyQuestTimeFinish")
        Engine::Log::Info("Kek");
    // Must be set before a hook runs below, since hooks attach their children through this
    // pointer.
    processedNode_ = &node;
    const Value& o = node.NodeObject();

    if (!ReflectionUtilities::IsSerializableClass(o)) {
        // Not persisted (null, or a class marked as such): a marker entry stands in its place.
        auto marker = std::make_unique<PersistentNode>(std::string(), node.Name());
        // ConstructTree pushes the marker like other children. The flag makes it skip the marker,
        // which holds no object and would otherwise be given a marker of its own, and so on.
        marker->SetIsSerialized(true);
        node.AddNode(std::move(marker));
        return;
    }
    if (const CollectionOps* collection = o.Type()->Collection()) {
        // Set even when the count turns out to be 0, so an empty collection is still written with
        // collection prefix and suffix and not as a leaf.
        node.SetIsCollection(true);
        const std::size_t count = collection->count(o.Get());
        node.ReserveChildren(count);
        for (std::size_t i = 0; i < count; ++i) {
            Value element = collection->element(o.Get(), i);
            if (element.IsNull())
                throw NullReferenceError("Element " + std::to_string(i) + " of collection \"" + node.Name() +
                                         "\" is null");
            // Read in a statement of its own because the next one moves element away.
            std::string name = element.Type()->Name();
            node.AddNode(std::make_unique<PersistentNode>(std::move(element), std::move(name)));
        }
        return;
    }
    // Without children the node counts as a leaf, and its value is written later from
    // NodeObject().
    if (ReflectionUtilities::IsPrimitive(o))
        return;
    if (!ignorePersistentObjects) {
        if (ReflectionUtilities::HasAssignablePersistenceClass(*o.Type())) {
            // The surrogate is destroyed when this block ends, while the nodes it adds are
            // expanded and written later. Its Write must hand over owned values or views of
            // something that lives longer, not views of its own fields.
            std::unique_ptr<PersistenceObjectBase> surrogate = ReflectionUtilities::GetPersistenceObject(o);
            if (!surrogate)
                throw NullReferenceError("No surrogate could be built for " + o.Type()->FullName());
            surrogate->Write(*this, &context_);
            return;
        }
        if (o.Type()->ImplementsPersistenceObject()) {
            o.Type()->AsPersistenceObject(o.Get())->Write(*this, &context_);
            return;
        }
    }
    if (ReflectionUtilities::HasObjectMembersWithPersistentAttribute(o)) {
        WriteDataWithAttribute(o, node);
    } else {
        WriteDataExceptAttribute(o, node);
    }
}

void PersistenceWriter::WriteDataWithAttribute(const Value& obj, PersistentNode& parentNode) {
    const std::vector<ClassMemberInfo> members =
        ReflectionUtilities::GetObjectMembersWithPersistentAttribute(obj);
    // A hook may have added children before it called WriteMarkedMembers, so they are counted in:
    // 2 present and 3 members make room for 5.
    parentNode.ReserveChildren(parentNode.ChildNodes().size() + members.size());
    for (const ClassMemberInfo& member : members)
        parentNode.AddNode(std::make_unique<PersistentNode>(member.GetValue(obj.Get()), member.Name()));
}

void PersistenceWriter::WriteDataExceptAttribute(const Value& obj, PersistentNode& parentNode) {
    // The public fields without NonPersistentDataAttribute, as
    // GetObjectMembersWithoutNonPersistentAttribute selects them, walked without a list.
    const std::vector<MemberDescriptor>& fields = obj.Type()->Fields();
    // An upper bound, as the loop passes over some of the fields.
    parentNode.ReserveChildren(parentNode.ChildNodes().size() + fields.size());
    for (const MemberDescriptor& field : fields)
        if (field.IsPublic() && !field.HasMark(AttributeKind::NonPersistentData))
            parentNode.AddNode(std::make_unique<PersistentNode>(field.GetValue(obj.Get()), field.Name()));
}

// Only attaches the node. ConstructTree expands it after the hook has returned, so a borrowed obj
// must stay valid beyond the hook.
void PersistenceWriter::Write(Value obj, std::string name) {
    if (processedNode_ == nullptr)
        throw NullReferenceError("Write(obj, \"" + name + "\") outside a Write hook");
    processedNode_->AddNode(std::make_unique<PersistentNode>(std::move(obj), std::move(name)));
}

void PersistenceWriter::WriteMarkedMembers() {
    if (processedNode_ == nullptr)
        throw NullReferenceError("WriteMarkedMembers() outside a Write hook");
    // Passing true skips the surrogate and hook cases. With false this call would enter the
    // running hook again without end.
    ProcessNode(*processedNode_, true);
}

void PersistenceWriter::WriteTreeToString(PersistentNode& treeRoot) {
    // Depth first in child order. Each stack entry remembers how many of its children were
    // visited, which is what a visited list would tell for a tree.
    struct Frame {
        PersistentNode* node;
        std::size_t nextChild;
    };
    std::vector<Frame> stack;
    stack.reserve(64);
    std::string& text = writerProvider_->GetStringWriter().Buffer();
    // Just a capacity hint: 10 expanded nodes and an empty buffer ask for 32 * 10 + 64 = 384
    // characters, and longer text still fits by growing.
    text.reserve(text.size() + 32 * nodeCount_ + 64);  // about one line per node
    stack.push_back({&treeRoot, 0});
    while (!stack.empty()) {
        if (stack.size() > kStackBound)
            throw StackOverflowError("Serialization stack overflow during Tree Writing");
        // Copied, not referenced, because the pop and the pushes below would invalidate a
        // reference into the vector.
        Frame frame = stack.back();
        stack.pop_back();
        // A node with two children is popped with nextChild 0, 1 and 2: the prefix is written at
        // 0, a child is visited after 0 and after 1, and the suffix follows at 2.
        if (frame.nextChild == 0)
            StartWritingNode(*frame.node);
        const auto& children = frame.node->ChildNodes();
        if (frame.nextChild < children.size()) {
            PersistentNode* child = children[frame.nextChild].get();
            stack.push_back({frame.node, frame.nextChild + 1});
            stack.push_back({child, 0});
        } else {
            FinishWritingNode(*frame.node);
        }
    }
}

// Sends the same sequence as StartWritingNode and FinishWritingNode together, so a change to one
// form has to be made in the other as well.
void PersistenceWriter::WriteNodeToString(PersistentNode& node) {
    switch (node.Type()) {
        case NodeType::Default:
            writerProvider_->WriteObjectPrefix(node.Name());
            for (const auto& child : node.ChildNodes())
                WriteNodeToString(*child);
            writerProvider_->WriteObjectSuffix(node.Name());
            return;
        case NodeType::Leaf:
            writerProvider_->WriteLeafPrefix(node.Name());
            WritePrimitiveValueToString(node.NodeObject());
            writerProvider_->WriteLeafSuffix(node.Name());
            return;
        case NodeType::Collection:
            writerProvider_->WriteCollectionPrefix(node.Name());
            for (const auto& child : node.ChildNodes())
                WriteNodeToString(*child);
            writerProvider_->WriteCollectionSuffix(node.Name());
            return;
    }
    throw ArgumentOutOfRangeError("Unknown node type of node \"" + node.Name() + "\"");
}

void PersistenceWriter::StartWritingNode(PersistentNode& node) {
    switch (node.Type()) {
        case NodeType::Default:
            writerProvider_->WriteObjectPrefix(node.Name());
            return;
        case NodeType::Leaf:
            writerProvider_->WriteLeafPrefix(node.Name());
            return;
        case NodeType::Collection:
            writerProvider_->WriteCollectionPrefix(node.Name());
            return;
    }
    throw ArgumentOutOfRangeError("Unknown node type of node \"" + node.Name() + "\"");
}

void PersistenceWriter::FinishWritingNode(PersistentNode& node) {
    switch (node.Type()) {
        case NodeType::Collection:
            writerProvider_->WriteCollectionSuffix(node.Name());
            return;
        case NodeType::Leaf:
            // A leaf is opened and closed in the same step of the walk, so its value lands
            // directly between prefix and suffix.
            WritePrimitiveValueToString(node.NodeObject());
            writerProvider_->WriteLeafSuffix(node.Name());
            return;
        case NodeType::Default:
            writerProvider_->WriteObjectSuffix(node.Name());
            return;
    }
    throw ArgumentOutOfRangeError("Unknown node type of node \"" + node.Name() + "\"");
}

void PersistenceWriter::WritePrimitiveValueToString(const Value& obj) {
    IWriterProvider& out = *writerProvider_;
    if (obj.IsNull()) {
        // The explicit string_view matters for overload choice: a bare literal converts to bool by
        // a standard conversion, which C++ prefers over building a string_view.
        out.WriteValue(std::string_view("null"));
        return;
    }
    // Untyped, so each cast below must match the type code of its case.
    const void* p = obj.Get();
    if (obj.Type()->IsEnum()) {
        // An enumeration is written as its underlying integer.
        const std::int64_t v = obj.Type()->EnumToInt(p);
        switch (obj.Type()->Code()) {
            case TypeCode::SByte:
                return;
            case TypeCode::Int16:
            case TypeCode::Int32:
                out.WriteValue(static_cast<std::int32_t>(v));
                return;
            case TypeCode::UInt16:
            case TypeCode::UInt32:
                // The cast brings the signed 64-bit value back to the unsigned range: a v of -1
                // becomes 4294967295.
                out.WriteValue(static_cast<std::uint32_t>(v));
                return;
            case TypeCode::Int64:
                out.WriteValue(v);
                return;
            case TypeCode::UInt64:
                out.WriteValue(static_cast<std::uint64_t>(v));
                return;
            default:
                break;
        }
        throw ArgumentOutOfRangeError("An enumeration over " + obj.Type()->UnderlyingType()->Name() +
                                      " cannot be written as a leaf (" + obj.Type()->FullName() + ")");
    }
    switch (obj.Type()->Code()) {
        case TypeCode::SByte:
        case TypeCode::DateTime:
            return;
        // Also reached by an object that yielded no child nodes, since Type() then reports it as a
        // leaf.
        case TypeCode::Object:
            out.WriteValue(obj);
            return;
        case TypeCode::Boolean:
            out.WriteValue(*static_cast<const bool*>(p));
            return;
        case TypeCode::Int16:
            // 16-bit integers are widened to the 32-bit overload of the same signedness, which
            // keeps the value: -5 stays -5, and an unsigned 65535 stays 65535.
            out.WriteValue(static_cast<std::int32_t>(*static_cast<const std::int16_t*>(p)));
            return;
        case TypeCode::Int32:
            out.WriteValue(*static_cast<const std::int32_t*>(p));
            return;
        case TypeCode::UInt16:
            out.WriteValue(static_cast<std::uint32_t>(*static_cast<const std::uint16_t*>(p)));
            return;
        case TypeCode::UInt32:
            out.WriteValue(*static_cast<const std::uint32_t*>(p));
            return;
        case TypeCode::Int64:
            out.WriteValue(*static_cast<const std::int64_t*>(p));
            return;
        case TypeCode::UInt64:
            out.WriteValue(*static_cast<const std::uint64_t*>(p));
            return;
        case TypeCode::Single:
            out.WriteValue(*static_cast<const float*>(p));
            return;
        case TypeCode::Double:
            out.WriteValue(static_cast<float>(*static_cast<const double*>(p)));
            return;
        case TypeCode::Decimal:
            out.WriteValue(static_cast<float>(*static_cast<const double*>(p)));
            return;
        case TypeCode::String:
            out.WriteValue(std::string_view(*static_cast<const std::string*>(p)));
            return;
        // These codes have no written form here and fall through to the error below.
        case TypeCode::Char:
        case TypeCode::Byte:
            break;
    }
    throw ArgumentOutOfRangeError("A value of type " + obj.Type()->FullName() +
                                  " cannot be written as a leaf");
}

}  // namespace PersistenceSystem::Core
