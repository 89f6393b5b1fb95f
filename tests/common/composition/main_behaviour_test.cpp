/*
 * Tests how a main object finds and looks up its parts. For behaviours, the parts are collected
 * from the object hierarchy, initialized and then looked up by type, and validation links a part
 * to its owner. For data assets, parts are added by hand and an absent type gives null instead of
 * an error.
 */
#include <gtest/gtest.h>

#include "common/composition/main_behaviour.h"
#include "common/composition/main_data_asset.h"
#include "engine/core/scene.h"

namespace {
using namespace Common::Entities::ComponentableObjects;

// Declared ahead because the part's base class takes the main type as an argument, and the main
// type takes the part.
class Hero;
class HeroPart : public BehaviourComponent<Hero, HeroPart> {};
// The using line makes InitComponents public here, so a test can choose when it runs.
class Hero : public MainBehaviour<Hero, HeroPart> {
  public:
    using MainBehaviour::InitComponents;
};
class PartA : public HeroPart {};
class PartB : public HeroPart {};
class PartC : public HeroPart {};
class PartX : public HeroPart {};

struct MainBehaviourTest : ::testing::Test {
    Engine::Scene scene;
    Engine::GameObject& root = scene.CreateObject("hero");
    Hero& hero = root.AddComponent<Hero>();
};

TEST_F(MainBehaviourTest, CollectComponentsListsTheObjectFirstThenChildrenDepthFirstSkippingInactive) {
    auto& childA = scene.CreateObject("a", &root.transform());
    auto& grand = scene.CreateObject("grand", &childA.transform());
    auto& childB = scene.CreateObject("b", &root.transform());
    auto& hidden = scene.CreateObject("hidden", &root.transform());
    PartA& a = childA.AddComponent<PartA>();
    PartX& x = grand.AddComponent<PartX>();
    PartB& b = childB.AddComponent<PartB>();
    hidden.AddComponent<PartB>();
    hidden.SetActive(false);
    // Added last but expected first: the order follows the hierarchy, not creation. The
    // grandchild's part comes before the second child's for the same reason.
    PartC& c = root.AddComponent<PartC>();
    hero.CollectComponents();
    std::vector<HeroPart*> got;
    for (auto& r : hero.AuthoredComponents())
        got.push_back(r.Get());
    EXPECT_EQ(got, (std::vector<HeroPart*>{&c, &a, &x, &b}));
}

TEST_F(MainBehaviourTest, ComponentLookupsAfterInit) {
    PartA& a = scene.CreateObject("a", &root.transform()).AddComponent<PartA>();
    PartB& b1 = scene.CreateObject("b1", &root.transform()).AddComponent<PartB>();
    PartB& b2 = scene.CreateObject("b2", &root.transform()).AddComponent<PartB>();
    // Collecting must come first, since it fills the list of parts that InitComponents makes
    // available to the lookups.
    hero.CollectComponents();
    hero.InitComponents();
    EXPECT_EQ(&hero.Component<PartA>(), &a);
    // With two parts of one type, the one collected first is returned.
    EXPECT_EQ(&hero.Component<PartB>(), &b1);
    (void)b2;
    EXPECT_THROW(hero.Component<PartX>(), MissingComponentError);
    // Component throws for an absent type, while GetDirect answers null.
    EXPECT_EQ(hero.Components()->GetDirect<PartX>(), nullptr);
}

TEST_F(MainBehaviourTest, ValidationLinksToTheDirectParentOnlyAndKeepsAnExistingLink) {
    auto& child = scene.CreateObject("child", &root.transform());
    auto& grand = scene.CreateObject("grand", &child.transform());
    PartA& direct = child.AddComponent<PartA>();
    PartB& deep = grand.AddComponent<PartB>();
    direct.OnValidate();
    deep.OnValidate();
    EXPECT_EQ(direct.MainBehaviour(), &hero);
    // The direct parent of `grand` is `child`, which has no Hero, and the search goes no further
    // up.
    EXPECT_EQ(deep.MainBehaviour(), nullptr);

    auto& other = scene.CreateObject("other");
    Hero& otherHero = other.AddComponent<Hero>();
    // The part now sits under another hero, yet validating again must not replace the link it
    // already has.
    child.transform().SetParent(&other.transform());
    direct.OnValidate();
    EXPECT_EQ(direct.MainBehaviour(), &hero);
    EXPECT_NE(direct.MainBehaviour(), &otherHero);
}

struct Asset;
struct AssetPart : DataAssetComponent<Asset, AssetPart> {};
struct Asset : MainDataAsset<Asset, AssetPart> {};
struct PartOne : AssetPart {};
struct PartTwo : AssetPart {};

TEST(MainDataAsset, LookupWithoutDictionaryReturnsNullForAbsentTypes) {
    Asset asset;
    PartOne one;
    asset.Components().Add<AssetPart>(&one);
    EXPECT_EQ(asset.Component<PartOne>(), &one);
    // Here Component returns a pointer, so callers must check for null; the behaviour version
    // returns a reference and throws.
    EXPECT_EQ(asset.Component<PartTwo>(), nullptr);
    int n = 0;
    for (AssetPart* p : asset)
        n += p == &one;
    EXPECT_EQ(n, 1);
}

}  // namespace
