/*
 * Checks how windows and roots resolve names and types, using one fixture tree with repeated part
 * names and related extension classes. Names resolve to the first match in a depth-first walk,
 * with the window's own entry taking precedence; types match exactly. The tests rely on the order
 * in which the fixture lists children and extensions, so reordering them changes the expected
 * indexes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "window_fixture.h"
#include "windowed_ui/core/window_builder.h"

namespace {

using namespace WindowTest;
using Engine::UI::ElementDescription;
using WindowedUI::Core::WindowBuildContext;

// Empty types, told apart by class alone. A dynamic_cast to the base would also accept the Fancy
// ones, which is the kind of match the tests rule out.
class StickView : public WindowedUI::Core::WindowView {};
class FancyStickView : public StickView {};
class MarkerExtension : public WindowedUI::Core::WindowExtension {};
class FancyMarkerExtension : public MarkerExtension {};

ElementDescription Named(const char* name, std::vector<ElementDescription> children = {}) {
    ElementDescription e;
    e.name = name;
    e.children = std::move(children);
    return e;
}

// Window "W": A / B / X (deep), then X directly under W with a child Y.
struct LookupScene {
    LookupScene() {
        WindowedUI::Core::RootDescription d;
        WindowedUI::Core::WindowDescription w;
        w.layout = WindowedUI::Core::StretchedWindowLayout("W");
        // The window's children are A at index 0, X at 1 and a second W at 2, which collides with
        // the window's own name.
        w.layout.children = {Named("A", {Named("B", {Named("X")})}), Named("X", {Named("Y")}), Named("W")};
        // Attached to part A, not to the window object, yet still found through the window.
        w.views.push_back([](const WindowBuildContext& c) -> WindowedUI::Core::WindowView& {
            return c.Part("A").AddComponent<FancyStickView>();
        });
        auto marker = [](const WindowBuildContext& c) -> WindowedUI::Core::WindowExtension& {
            return c.WindowObject().AddComponent<MarkerExtension>();
        };
        // Yields marker, fancy, marker at indexes 0 to 2. With the one on V the root holds four
        // extensions, three of them exactly MarkerExtension.
        w.extensions = {marker,
                        [](const WindowBuildContext& c) -> WindowedUI::Core::WindowExtension& {
                            return c.WindowObject().AddComponent<FancyMarkerExtension>();
                        },
                        marker};
        d.windows.push_back(w);
        WindowedUI::Core::WindowDescription v;
        v.layout = WindowedUI::Core::StretchedWindowLayout("V");
        v.extensions = {marker};
        d.windows.push_back(v);
        root = &WindowedUI::Core::BuildRootUI(scene, d);
        root->Init(false);
        window = root->GetWindow("W");
    }
    Engine::Scene scene;
    RootUI* root = nullptr;
    UIWindow* window = nullptr;
};

TEST(GetObject, DepthFirstFirstFoundKeepsTheName) {
    LookupScene s;
    // The walk goes W, A, B, X and so reaches this X before the one directly under W.
    Engine::UI::RectTransform* x = s.window->GetObject("X");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->gameObject().Parent()->Name(), "B");  // the deep one, met first
    // The skipped shallow X still has its children registered.
    Engine::GameObject& shallowX = *s.window->gameObject().Children()[1];
    ASSERT_NE(s.window->GetObject("Y"), nullptr);
    EXPECT_EQ(s.window->GetObject("Y")->gameObject().Parent(), &shallowX);
}

TEST(GetObject, EmptyNameAndOwnNameGiveTheWindow) {
    LookupScene s;
    EXPECT_EQ(&s.window->GetObject("")->gameObject(), &s.window->gameObject());
    // A descendant named like the window does not take the window's own entry.
    EXPECT_EQ(&s.window->GetObject("W")->gameObject(), &s.window->gameObject());
}

TEST(GetObject, UnknownNameLogsAndReturnsNull) {
    LookupScene s;
    // Must exist before the lookup to catch its message.
    Engine::LogCapture log;
    EXPECT_EQ(s.window->GetObject("Z"), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Requesting object with name Z which is not found"));
}

TEST(ExactTypeLookup, SubclassesDoNotMatch) {
    LookupScene s;
    EXPECT_EQ(s.window->GetView<StickView>(), nullptr);
    ASSERT_NE(s.window->GetView<FancyStickView>(), nullptr);
    EXPECT_EQ(s.window->GetView<FancyStickView>()->ParentWindow(), s.window);

    EXPECT_EQ(s.window->GetExtensions<MarkerExtension>().size(), 2u);
    EXPECT_EQ(s.window->GetExtension<FancyMarkerExtension>(), s.window->Extensions()[1].Get());
    // The root gathers every window's extensions in window order.
    EXPECT_EQ(s.root->Extensions().size(), 4u);
    // Holds the two markers from W, then the one from V, so index 2 belongs to V.
    const auto markers = s.root->GetExtensions<MarkerExtension>();
    ASSERT_EQ(markers.size(), 3u);
    EXPECT_EQ(markers[2]->ParentWindow(), s.root->GetWindow("V"));
    EXPECT_EQ(s.root->GetExtension<MarkerExtension>(), s.window->Extensions()[0].Get());
}

TEST(ExactTypeLookup, WindowsByExactName) {
    LookupScene s;
    // Matching is case-sensitive, and a miss returns null.
    EXPECT_EQ(s.root->GetWindow("w"), nullptr);
    EXPECT_EQ(s.root->GetWindow("V")->Name(), "V");
}

}  // namespace
