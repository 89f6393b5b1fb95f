/*
 * Builds canvas elements from plain descriptions and checks the resulting objects, components and
 * links, as well as the exceptions for descriptions that cannot be built. BuildElement takes a
 * tree of descriptions and returns the root object, with the children in the order they were
 * listed. The last test stands apart and checks a world-space canvas that follows another object.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "canvas_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/element_description.h"
#include "engine/ui/joystick.h"
#include "engine/ui/sprite_registry.h"

namespace {

using Engine::UI::ElementDescription;
using UiTest::CanvasScene;

// The joystick refers to its knob by name, and the one child is called "Knob". Passing another
// name therefore gives a description whose knob cannot be found.
ElementDescription StickDescription(const char* knob) {
    ElementDescription stick;
    stick.name = "Stick";
    stick.size = {400, 400};
    stick.image = Engine::UI::ImageDescription{};
    stick.joystick = Engine::UI::JoystickDescription{};
    stick.joystick->knob = knob;
    ElementDescription k;
    k.name = "Knob";
    stick.children = {k};
    return stick;
}

TEST(ElementBuilder, BuildsComponentsAndChildren) {
    CanvasScene s;
    ElementDescription hud;
    hud.name = "Hud";
    hud.anchorMin = {0, 0};
    hud.anchorMax = {1, 1};
    // With anchors at the parent's opposite corners, a size of zero means no difference from the
    // parent, so the element fills the screen; its top edge is checked at 1920 below.
    hud.size = {0, 0};
    hud.canvasGroup = Engine::UI::CanvasGroupDescription{};
    hud.canvasGroup->alpha = 0.5f;
    ElementDescription label;
    label.name = "Label";
    label.text = Engine::UI::TextDescription{};
    label.text->text = "Level 1";
    label.active = false;
    ElementDescription play;
    play.name = "Play";
    play.button = Engine::UI::ButtonDescription{};
    hud.children = {label, play, StickDescription("Knob")};

    Engine::GameObject& o = Engine::UI::BuildElement(s.scene, s.canvasObject->transform(), hud);
    EXPECT_FLOAT_EQ(o.GetComponent<Engine::UI::CanvasGroup>()->alpha, 0.5f);
    ASSERT_EQ(o.Children().size(), 3u);
    EXPECT_EQ(o.Children()[0]->GetComponent<Engine::UI::Text>()->text, "Level 1");
    EXPECT_FALSE(o.Children()[0]->ActiveSelf());
    EXPECT_NE(o.Children()[1]->GetComponent<Engine::UI::Button>(), nullptr);
    auto* stick = o.Children()[2]->GetComponent<Engine::UI::Joystick>();
    ASSERT_NE(stick, nullptr);
    // The name from the description has become a link to the child that was built for it.
    EXPECT_EQ(&stick->handle->gameObject(), o.Children()[2]->Children()[0].get());
    EXPECT_NEAR(o.GetComponent<Engine::UI::RectTransform>()->ScreenRect().max.y, 1920.0f, 1e-3);
}

TEST(ElementBuilder, AuthoringFaultsNameTheElement) {
    CanvasScene s;
    try {
        Engine::UI::BuildElement(s.scene, s.canvasObject->transform(), StickDescription("Missing"));
        FAIL();
    } catch (const std::invalid_argument& e) {
        // The message must quote the name that was not found, so that an author can locate the
        // faulty element.
        EXPECT_NE(std::string(e.what()).find("\"Missing\""), std::string::npos) << e.what();
    }
    ElementDescription icon;
    icon.name = "Icon";
    icon.image = Engine::UI::ImageDescription{};
    icon.image->sprite = "arrow";
    // The same icon fails in two ways: naming a sprite without passing a registry is an invalid
    // argument, while a registry that lacks the name gives out_of_range.
    EXPECT_THROW(Engine::UI::BuildElement(s.scene, s.canvasObject->transform(), icon), std::invalid_argument);
    Engine::UI::SpriteRegistry empty;
    EXPECT_THROW(Engine::UI::BuildElement(s.scene, s.canvasObject->transform(), icon, &empty),
                 std::out_of_range);
}

TEST(WorldCanvas, FollowsItsTargetEachFrame) {
    Engine::Scene scene;
    auto& target = scene.CreateObject("bot");
    auto& canvas = scene.CreateObject("label").AddComponent<Engine::UI::Canvas>();
    canvas.renderMode = Engine::UI::RenderMode::WorldSpace;
    canvas.followTarget = &target.transform();
    canvas.followOffset = {0, 2, 0};
    // Moved after the canvas got its target, so the position has to be read during the frame: (3,
    // 0, 4) plus the offset (0, 2, 0) gives (3, 2, 4).
    target.transform().SetPosition({3, 0, 4});
    scene.Frame(0.02f);
    EXPECT_EQ(canvas.transform().Position(), glm::vec3(3, 2, 4));
    // In world space the canvas keeps a scale of 1 on this screen.
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(scene.screen()), 1.0f);
    scene.Destroy(&target);
    scene.RunFrames(2, 0.02f);  // a released target is no longer followed
    // The canvas stays at the last place it followed to and does not jump back to the origin.
    EXPECT_EQ(canvas.transform().Position(), glm::vec3(3, 2, 4));
}

}  // namespace
