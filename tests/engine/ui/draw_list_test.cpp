/*
 * Checks the order, contents and opacity of the list of UI graphics to draw. Each test builds its
 * own canvas scene, adds elements, then asks the scene's CanvasSystem for a DrawList and compares
 * the result. No frame is run and nothing is rendered, so the list is judged straight from the
 * objects as they were set up.
 */
#include <gtest/gtest.h>

#include "canvas_fixture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

using Engine::UI::CanvasGroup;
using Engine::UI::Image;
using UiTest::CanvasScene;

// Reduces the items to their objects' names, keeping list order, so one comparison covers both
// which graphics are listed and their sequence.
std::vector<std::string> Names(const std::vector<Engine::UI::DrawItem>& items) {
    std::vector<std::string> out;
    for (auto& i : items)
        out.push_back(i.graphic->gameObject().Name());
    return out;
}

TEST(DrawList, ParentsFirstSiblingsInOrderInactiveSkipped) {
    CanvasScene s;
    auto& back = s.Element("back", {0, 0}, {1080, 1920});
    back.AddComponent<Image>();
    auto& panel = s.Element("panel", {100, 100}, {200, 200});
    panel.AddComponent<Image>();
    s.Element("label", {0, 0}, {50, 50}, &panel).AddComponent<Engine::UI::Text>();
    auto& hidden = s.Element("hidden", {0, 0}, {50, 50}, &panel);
    hidden.AddComponent<Image>();
    // Here the whole object is inactive, while "off" below stays active with only its Image
    // disabled; both must be left out.
    hidden.SetActive(false);
    s.Element("off", {0, 0}, {50, 50}).AddComponent<Image>().SetEnabled(false);
    const auto items = s.scene.GetOrAddSystem<Engine::UI::CanvasSystem>().DrawList();
    EXPECT_EQ(Names(items), (std::vector<std::string>{"back", "panel", "label"}));
    EXPECT_NEAR(items[1].rect.rect.min.x, 100.0f, 1e-3);
}

// A label on the floor never shows over a window: world-space canvases come before every
// screen-space one, whatever their sorting orders; among each kind the order holds.
TEST(DrawList, WorldSpaceCanvasesComeBeforeScreenSpaceOnes) {
    CanvasScene s;
    s.Element("window", {0, 0}, {100, 100}).AddComponent<Image>();
    // Builds a separate canvas with one image, since Element() parents to the fixture's own canvas
    // by default.
    auto addCanvas = [&](const char* name, Engine::UI::RenderMode mode, int order) {
        Engine::GameObject& o = s.scene.CreateObject(std::string(name) + "Canvas");
        auto& c = o.AddComponent<Engine::UI::Canvas>();
        c.renderMode = mode;
        c.sortingOrder = order;
        Engine::GameObject& e = s.scene.CreateObject(name, &o.transform());
        e.AddComponent<Engine::UI::RectTransform>().sizeDelta = {10, 10};
        e.AddComponent<Image>();
    };
    // Created with order 5 before order 1, so creation order alone cannot give the expected
    // result; 5 also exceeds the popup's 2, so neither can sorting order alone.
    addCanvas("floorLabel", Engine::UI::RenderMode::WorldSpace, 5);
    addCanvas("otherLabel", Engine::UI::RenderMode::WorldSpace, 1);
    addCanvas("popup", Engine::UI::RenderMode::ScreenSpace, 2);
    const auto items = s.scene.GetOrAddSystem<Engine::UI::CanvasSystem>().DrawList();
    EXPECT_EQ(Names(items), (std::vector<std::string>{"otherLabel", "floorLabel", "window", "popup"}));
}

TEST(DrawList, AlphaMultipliesDownEnabledGroups) {
    CanvasScene s;
    auto& outer = s.Element("outer", {0, 0}, {500, 500});
    outer.AddComponent<CanvasGroup>().alpha = 0.5f;
    auto& inner = s.Element("inner", {0, 0}, {100, 100}, &outer);
    inner.AddComponent<CanvasGroup>().alpha = 0.5f;
    auto& ignored = inner.AddComponent<CanvasGroup>();
    ignored.alpha = 0.0f;
    // If this disabled group counted, its zero would wipe out the product.
    ignored.SetEnabled(false);
    auto& image = inner.AddComponent<Image>();
    image.color.a = 0.8f;
    const auto items = s.scene.GetOrAddSystem<Engine::UI::CanvasSystem>().DrawList();
    ASSERT_EQ(items.size(), 1u);
    // Image 0.8 times inner 0.5 times outer 0.5 gives 0.2.
    EXPECT_FLOAT_EQ(items[0].alpha, 0.2f);
    EXPECT_FLOAT_EQ(image.EffectiveAlpha(), 0.2f);
}

}  // namespace
