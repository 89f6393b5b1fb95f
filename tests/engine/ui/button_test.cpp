/*
 * Follows a button from queued touch or mouse input through a scene frame to its pressed state,
 * its tint and its click event. A click takes a press and a release that both land on the button.
 * The hit tests stack elements, groups and canvases over the button and check which one takes a
 * tap. Each test makes a fresh ButtonScene, so click counts start from zero.
 */
#include <gtest/gtest.h>

#include "canvas_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/image.h"

namespace {

using Engine::TouchPhase;
using Engine::UI::Button;
using Engine::UI::CanvasGroup;
using Engine::UI::Image;
using UiTest::CanvasScene;

// A button at (100,100)-(400,300) on the reference screen, counting its clicks.
struct ButtonScene : CanvasScene {
    ButtonScene() {
        auto& o = Element("button", {100, 100}, {300, 200});
        o.AddComponent<Image>();
        button = &o.AddComponent<Button>();
        // The lambda holds this, so a ButtonScene has to stay where it was constructed.
        button->onClick.Subscribe([this] { ++clicks; });
    }
    // A full-screen overlay drawn above the button.
    Engine::GameObject& Overlay() {
        // Covers the fixture's default screen of 1080 by 1920 exactly.
        auto& o = Element("overlay", {0, 0}, {1080, 1920});
        o.AddComponent<Image>();
        return o;
    }
    Button* button = nullptr;
    int clicks = 0;
};

TEST(ButtonClick, PressAndReleaseInsideClicks) {
    ButtonScene s;
    s.Touch(0, TouchPhase::Began, {200, 200});
    EXPECT_TRUE(s.button->IsPressed());
    EXPECT_EQ(s.clicks, 0);
    // The release is 10 units off the press point; a click asks for the same button, not the same
    // spot.
    s.Touch(0, TouchPhase::Ended, {210, 190});
    EXPECT_FALSE(s.button->IsPressed());
    EXPECT_EQ(s.clicks, 1);
}

TEST(ButtonClick, AMouseAlsoReportedAsAFingerClicksOnce) {
    ButtonScene s;
    s.scene.input().SetMouseMirroredAsTouch(true);
    // Queuing the mouse runs no frame, but Touch does, so both reports of the same press arrive in
    // one frame. The release is paired in the same way.
    s.scene.input().QueueMouseButton(0, true, {200, 200});
    s.Touch(0, TouchPhase::Began, {200, 200});
    s.scene.input().QueueMouseButton(0, false, {200, 200});
    s.Touch(0, TouchPhase::Ended, {200, 200});
    EXPECT_EQ(s.clicks, 1);
}

TEST(ButtonClick, ReleaseOutsideOrCancelDoesNotClick) {
    ButtonScene s;
    s.Touch(0, TouchPhase::Began, {200, 200});
    // The finger leaves the button before it lifts, so the release belongs to no click.
    s.Touch(0, TouchPhase::Moved, {700, 900});
    s.Touch(0, TouchPhase::Ended, {700, 900});
    s.Touch(1, TouchPhase::Began, {200, 200});
    // The second finger is over the button when it is cancelled, which shows that a cancel does
    // not count as a release.
    s.Touch(1, TouchPhase::Canceled, {200, 200});
    EXPECT_EQ(s.clicks, 0);
}

TEST(ButtonClick, PressStartingOutsideThenReleasedInsideDoesNotClick) {
    ButtonScene s;
    s.Touch(0, TouchPhase::Began, {700, 900});
    // Sliding onto the button does not make up for a press that began elsewhere.
    s.Touch(0, TouchPhase::Moved, {200, 200});
    s.Touch(0, TouchPhase::Ended, {200, 200});
    EXPECT_EQ(s.clicks, 0);
}

// The button's image darkens while a finger holds it and gets its colour back on release,
// on a cancel, and when the button is switched off mid-press; a fade of the alpha meanwhile stays.
TEST(ButtonPressedState, TintsItsImageOnlyWhilePressed) {
    ButtonScene s;
    Image* image = s.button->GetComponent<Image>();
    image->SetColor({0.8f, 0.4f, 0.2f, 1.0f});
    s.button->pressedTint = {0.5f, 0.5f, 0.5f, 1.0f};
    s.Touch(0, TouchPhase::Began, {200, 200});
    // The tint multiplies the colour: 0.8 * 0.5 = 0.4 for red and 0.4 * 0.5 = 0.2 for green.
    EXPECT_FLOAT_EQ(image->Color().r, 0.4f);
    EXPECT_FLOAT_EQ(image->Color().g, 0.2f);
    // Changed in the middle of the press. The release must bring back red, green and blue without
    // bringing back the old alpha of 1.
    image->SetAlpha(0.5f);
    s.Touch(0, TouchPhase::Ended, {200, 200});
    EXPECT_FLOAT_EQ(image->Color().r, 0.8f);
    EXPECT_FLOAT_EQ(image->Color().b, 0.2f);
    EXPECT_FLOAT_EQ(image->Alpha(), 0.5f);

    s.Touch(1, TouchPhase::Began, {200, 200});
    s.Touch(1, TouchPhase::Canceled, {200, 200});
    EXPECT_FLOAT_EQ(image->Color().r, 0.8f);

    s.Touch(2, TouchPhase::Began, {200, 200});
    s.button->SetEnabled(false);
    // No frame runs after the button is switched off, so the colour has to come back within that
    // call.
    EXPECT_FLOAT_EQ(image->Color().r, 0.8f);
    // Of the three presses one ended in a release; the cancelled one and the switched-off one add
    // nothing.
    EXPECT_EQ(s.clicks, 1);
}

TEST(ButtonClick, MouseButtonClicks) {
    ButtonScene s;
    s.scene.input().QueueMouseButton(0, true, {150, 150});
    // Press and release are both queued before a frame runs, so a quick click must not be lost.
    s.scene.input().QueueMouseButton(0, false, {150, 150});
    s.scene.RunFrames(2, 0.02f);
    EXPECT_EQ(s.clicks, 1);
}

TEST(ButtonHitTest, TopmostButtonTakesThePress) {
    ButtonScene s;
    auto& top = s.Element("top", {100, 100}, {300, 200});  // later sibling: drawn above
    auto& topButton = top.AddComponent<Button>();
    int topClicks = 0;
    topButton.onClick.Subscribe([&] { ++topClicks; });
    s.Tap({200, 200});
    EXPECT_EQ(topClicks, 1);
    EXPECT_EQ(s.clicks, 0);
    // Deactivated, the upper button no longer hides the lower one.
    top.SetActive(false);
    s.Tap({200, 200});
    EXPECT_EQ(s.clicks, 1);
}

TEST(ButtonHitTest, OverlayBlocksUnlessItsGroupLetsTouchesThrough) {
    struct Case {
        const char* name;
        bool groupBlocks;
        int expectedClicks;
    };
    // The overlay carries no button. When it blocks, the tap ends there and nobody clicks; when
    // its group lets touches through, the button below gets the tap.
    for (const Case c : {Case{"blocking", true, 0}, Case{"pass_through", false, 1}}) {
        ButtonScene s;
        auto& overlay = s.Overlay();
        overlay.AddComponent<CanvasGroup>().blocksRaycasts = c.groupBlocks;
        s.Tap({200, 200});
        EXPECT_EQ(s.clicks, c.expectedClicks) << c.name;
    }
}

TEST(ButtonHitTest, NonInteractableGroupSwallowsTheClick) {
    ButtonScene s;
    // The group sits on the button's own object, so a group affects its own element and not just
    // its children.
    s.button->gameObject().AddComponent<CanvasGroup>().interactable = false;
    s.Tap({200, 200});
    EXPECT_EQ(s.clicks, 0);
    EXPECT_FALSE(s.button->IsInteractable());
}

TEST(ButtonHitTest, ChildGraphicRoutesToAncestorButton) {
    ButtonScene s;
    // Placed relative to the button's corner, the icon covers (100,100)-(150,150) on the screen,
    // so a tap at (120,120) lands on it.
    auto& label = s.Element("icon", {0, 0}, {50, 50}, &s.button->gameObject());
    label.AddComponent<Image>();
    s.Tap({120, 120});  // on the icon, which lies above the button's own image
    EXPECT_EQ(s.clicks, 1);
    // The hit test itself reports the icon; the click reaches the button by way of the icon's
    // parent.
    EXPECT_EQ(s.scene.GetOrAddSystem<Engine::UI::CanvasSystem>().HitTest({120, 120}), &label);
}

TEST(ButtonHitTest, HigherSortingOrderCanvasIsOnTop) {
    ButtonScene s;
    auto& second = s.scene.CreateObject("Canvas2");
    auto& canvas2 = second.AddComponent<Engine::UI::Canvas>();
    auto& cover = s.Element("cover", {0, 0}, {1080, 1920}, &second);
    cover.AddComponent<Image>();
    canvas2.sortingOrder = -1;  // below the button's canvas
    s.Tap({200, 200});
    EXPECT_EQ(s.clicks, 1);
    canvas2.sortingOrder = 1;
    s.Tap({200, 200});
    // Still 1: the cover now lies above and takes the second tap, though it has no button of its
    // own.
    EXPECT_EQ(s.clicks, 1);
}

}  // namespace
