/*
 * Checks the in-memory tree that saving and loading work on: how a node classifies itself, finds
 * children by name, converts its text and changes parent. A parent owns its children through
 * unique_ptr, and AddNode returns a reference to the added child. The tests keep those references
 * and compare addresses, which shows that a move between parents hands over the same object and
 * makes no copy.
 */
#include <gtest/gtest.h>

#include "persistence/persistence_errors.h"
#include "persistence/persistent_node.h"
#include "test_types.h"

namespace PersistenceTests {
namespace {

using namespace PersistenceSystem::Core;

std::unique_ptr<PersistentNode> Leaf(std::string name, std::string raw) {
    return std::make_unique<PersistentNode>(std::move(name), std::move(raw));
}

TEST(PersistenceNode, TypeFollowsShapeNotValue) {
    PersistentNode node;
    EXPECT_EQ(node.Type(), NodeType::Leaf);
    node.AddNode(Leaf("a", "1"));
    EXPECT_EQ(node.Type(), NodeType::Default);
    // The collection flag outranks the child count: this node still has its child, and the
    // childless node below reports Collection too.
    node.SetIsCollection(true);
    EXPECT_EQ(node.Type(), NodeType::Collection);
    PersistentNode empty;
    empty.SetIsCollection(true);
    EXPECT_EQ(empty.Type(), NodeType::Collection);
}

TEST(PersistenceNode, LookupsByNameAreDirectAndOrdered) {
    PersistentNode node;
    PersistentNode& first = node.AddNode(Leaf("x", "1"));
    PersistentNode& second = node.AddNode(Leaf("x", "2"));
    PersistentNode& other = node.AddNode(Leaf("y", "3"));
    other.AddNode(Leaf("z", "4"));
    EXPECT_EQ(node.GetNode("x"), &first);
    EXPECT_EQ(node.GetNodes("x"), (std::vector<PersistentNode*>{&first, &second}));
    EXPECT_TRUE(node.GetNodes("none").empty());
    EXPECT_EQ(node.GetNode("z"), nullptr);  // grandchildren are not searched
    EXPECT_FALSE(node.HasNode("X"));        // case-sensitive
    EXPECT_TRUE(node.HasNode("y"));
}

TEST(PersistenceNode, GetNodeValueUsesChildOrDefault) {
    PersistentNode node;
    EXPECT_EQ(node.GetNodeValue<std::int32_t>("x"), 0);
    // The callable supplies the value for a missing child; without one the result is 0. Once x
    // exists, its text "12" is converted and the 7 is ignored.
    EXPECT_EQ(node.GetNodeValue<std::int32_t>("x", [] { return 7; }), 7);
    node.AddNode(Leaf("x", "12"));
    EXPECT_EQ(node.GetNodeValue<std::int32_t>("x", [] { return 7; }), 12);
    EXPECT_EQ(node.GetNode("x")->GetValue<std::string>(), "12");
}

TEST(PersistenceNode, AddingAChildOfAnotherNodeMovesIt) {
    PersistentNode a;
    PersistentNode b;
    b.AddNode(Leaf("b0", ""));
    PersistentNode& c = a.AddNode(Leaf("c", ""));
    a.AddNode(Leaf("d", ""));
    // AddNode with a reference takes c out of a and appends it to b. So a goes from (c, d) to (d),
    // b from (b0) to (b0, c), and the reference c stays valid because only the owner changes.
    b.AddNode(c);
    ASSERT_EQ(a.ChildNodes().size(), 1u);
    EXPECT_EQ(a.ChildNodes()[0]->Name(), "d");
    ASSERT_EQ(b.ChildNodes().size(), 2u);
    EXPECT_EQ(b.ChildNodes().back().get(), &c);
    EXPECT_EQ(c.ParentNode(), &b);
}

TEST(PersistenceNode, DetachingANodeThatIsNotAChildChangesNothing) {
    PersistentNode a;
    PersistentNode stranger;
    a.AddNode(Leaf("c", ""));
    // stranger lives on the stack, so handing it back in a unique_ptr would end in deleting a
    // local. Null says that nothing was detached.
    EXPECT_EQ(a.DetachChildNode(stranger), nullptr);
    EXPECT_EQ(a.ChildNodes().size(), 1u);
    EXPECT_EQ(stranger.ParentNode(), nullptr);

    PersistentNode& child = *a.ChildNodes()[0];
    std::unique_ptr<PersistentNode> detached = a.DetachChildNode(child);
    EXPECT_EQ(detached.get(), &child);
    EXPECT_EQ(detached->ParentNode(), nullptr);
    EXPECT_TRUE(a.ChildNodes().empty());
}

TEST(PersistenceNode, ConversionErrorsReachTheCaller) {
    // Text that is present but not a number gives FormatError, while a node with no text at all
    // gives InvalidCastError.
    PersistentNode node("n", "null");
    EXPECT_THROW(node.GetValue<std::int32_t>(), FormatError);
    PersistentNode noText;
    EXPECT_THROW(noText.GetValue<std::int32_t>(), InvalidCastError);
}

}  // namespace
}  // namespace PersistenceTests
