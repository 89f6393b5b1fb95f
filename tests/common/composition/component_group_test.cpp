/*
 * Compares the two lookup modes of a component group, dictionary and plain list, on the same four
 * components. They agree on components that are present but differ on absent ones and on when an
 * answer is available. The later tests pin down how the type key is chosen before and after the
 * dictionary is built, and that a walk notices changes to the list.
 */
#include <gtest/gtest.h>

#include "common/composition/component_group.h"
#include "engine/core/scene.h"

namespace {
using namespace Common::Entities::ComponentableObjects;

struct Base : Engine::Behaviour {};
struct A : Base {};
struct B : Base {};
struct C : Base {};
// Derives from A, to tell an exact type match from a subclass match.
struct D : A {};

class DictGroup : public ComponentGroup<Base> {
  protected:
    bool UseDictionary() const override { return true; }
};
class ListGroup : public ComponentGroup<Base> {
  protected:
    bool UseDictionary() const override { return false; }
};

struct GroupTest : ::testing::Test {
    Engine::Scene scene;
    // Members are initialized in declaration order, so the scene must come before the object, and
    // the object before its components.
    Engine::GameObject& o = scene.CreateObject("o");
    A& a1 = o.AddComponent<A>();
    B& b = o.AddComponent<B>();
    A& a2 = o.AddComponent<A>();
    D& d = o.AddComponent<D>();

    // Adds everything as Base, so the group can tell the parts apart only by their run-time type.
    template <class G>
    void Fill(G& g) {
        g.template Add<Base>(&a1);
        g.template Add<Base>(&b);
        g.template Add<Base>(&a2);
        g.template Add<Base>(&d);
    }
};

TEST_F(GroupTest, LookupsMatchTheExactRunTimeType) {
    DictGroup dict;
    ListGroup list;
    Fill(dict);
    Fill(list);
    EXPECT_EQ(dict.Get<A>(), &a1);
    EXPECT_EQ(list.Get<A>(), &a1);
    EXPECT_EQ(dict.GetDirect<A>(), &a1);
    EXPECT_EQ(dict.GetMultiple<A>(), (std::vector<A*>{&a1, &a2}));
    EXPECT_EQ(dict.Get<D>(), &d);
    // A subclass is found only by GetOther of its base, never by Get of the base.
    EXPECT_EQ(dict.GetOther<A>(), &d);
    EXPECT_EQ(dict.GetOther<D>(), nullptr);
    // Nothing here is exactly a Base, so the first entry in the list is returned.
    EXPECT_EQ(dict.GetOther<Base>(), &a1);
}

TEST_F(GroupTest, MissingTypes) {
    DictGroup dict;
    ListGroup list;
    Fill(dict);
    Fill(list);
    try {
        dict.Get<C>();
        FAIL() << "expected a missing-key error";
    } catch (const MissingComponentError& e) {
        EXPECT_NE(std::string(e.what()).find("C"), std::string::npos) << e.what();
    }
    // The error can also be caught as std::out_of_range.
    EXPECT_THROW(dict.Get<C>(), std::out_of_range);
    EXPECT_EQ(dict.GetDirect<C>(), nullptr);
    EXPECT_EQ(list.Get<C>(), nullptr);
    EXPECT_TRUE(dict.GetMultiple<C>().empty());
}

TEST_F(GroupTest, EmptyGroup) {
    DictGroup dict;
    int n = 0;
    for (Base* c : dict) {
        (void)c;
        ++n;
    }
    EXPECT_EQ(n, 0);
    EXPECT_THROW(dict.Get<A>(), MissingComponentError);
}

TEST_F(GroupTest, HasInADictionaryGroupAnswersOnlyOnceTheDictionaryIsBuilt) {
    DictGroup dict;
    ListGroup list;
    Fill(dict);
    Fill(list);
    // Has does not build the dictionary itself, while Get does: the lookup test above never calls
    // Init.
    EXPECT_FALSE(dict.Has<A>());  // not built yet
    EXPECT_TRUE(list.Has<A>());
    dict.Init();
    EXPECT_TRUE(dict.Has<A>());
    EXPECT_FALSE(dict.Has<C>());
}

TEST_F(GroupTest, AddBeforeAndAfterInit) {
    DictGroup dict;
    dict.Add<Base>(&b);  // before Init: picked up by its run-time type
    // This first Get builds the dictionary, so the additions below count as coming after Init.
    EXPECT_EQ(dict.Get<B>(), &b);
    C& c = o.AddComponent<C>();
    dict.Add<C>(&c);  // after Init: registered under the call's type argument
    EXPECT_EQ(dict.Get<C>(), &c);
    A& extra = o.AddComponent<A>();
    dict.Add<Base>(&extra);
    EXPECT_THROW(dict.Get<A>(), MissingComponentError);  // registered as Base, not as A
    EXPECT_EQ(dict.Get<Base>(), &extra);
    B& b2 = o.AddComponent<B>();
    // The key Base is already taken by `extra`. The list still grows to four: `b`, `c`, `extra`
    // and `b2`.
    EXPECT_THROW(dict.Add<Base>(&b2), DuplicateComponentError);
    EXPECT_EQ(dict.ComponentList().size(), 4u);  // appended before the error
}

TEST_F(GroupTest, ChangingTheListDuringAWalkFailsTheNextStep) {
    DictGroup dict;
    Fill(dict);
    std::vector<Base*> seen;
    EXPECT_THROW(
        {
            for (Base* c : dict) {
                seen.push_back(c);
                // The push happens in the second round and the step to a third one throws, so
                // `seen` stays at two.
                if (seen.size() == 2)
                    dict.ComponentList().push_back(Engine::Ref<Base>(&b));
            }
        },
        CollectionModifiedError);
    EXPECT_EQ(seen.size(), 2u);
}

}  // namespace
