/*
 * Runs the tweens for canvas elements: group alpha, image alpha, image colour and anchored
 * position. They advance with the scene's frames, here 0.02 s each, and stop when the object they
 * act on is destroyed.
 */
#include <gtest/gtest.h>

#include "canvas_fixture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_tweens.h"
#include "engine/ui/image.h"

namespace {

using Engine::UI::CanvasGroup;
using Engine::UI::Image;
using UiTest::CanvasScene;

TEST(CanvasTweens, GroupAlphaRunsFromItsValueAtTheStart) {
    CanvasScene s;
    auto& group = s.Element("panel", {0, 0}, {100, 100}).AddComponent<CanvasGroup>();
    group.alpha = 0.2f;
    Engine::UI::TweenAlpha(group, 1.0f, 0.4f).SetEase(Engine::Ease::Linear);
    group.alpha = 0.6f;  // changed before the tween starts: that is where it starts from
    s.scene.RunFrames(10, 0.02f);
    // Ten frames are half of 0.4 s, and half-way from 0.6 to 1 is 0.8. A start read at creation,
    // 0.2, would give 0.6.
    EXPECT_NEAR(group.alpha, 0.8f, 1e-4);
    s.scene.RunFrames(10, 0.02f);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
}

TEST(CanvasTweens, ImageAlphaLeavesTheOtherChannels) {
    CanvasScene s;
    auto& image = s.Element("icon", {0, 0}, {100, 100}).AddComponent<Image>();
    image.color = {0.1f, 0.2f, 0.3f, 1.0f};
    Engine::UI::TweenAlpha(image, 0.0f, 0.2f).SetEase(Engine::Ease::Linear);
    s.scene.RunFrames(5, 0.02f);
    image.color.r = 0.9f;  // the owner changes red while the alpha fades
    s.scene.RunFrames(5, 0.02f);
    // Red keeps the value set half-way, so the fade must not write back a colour stored at its
    // start.
    EXPECT_EQ(image.color, glm::vec4(0.9f, 0.2f, 0.3f, 0.0f));
}

TEST(CanvasTweens, ColorAndAnchoredPositionReachTheirEnds) {
    CanvasScene s;
    auto& o = s.Element("icon", {10, 20}, {100, 100});
    auto& image = o.AddComponent<Image>();
    auto* rect = o.GetComponent<Engine::UI::RectTransform>();
    Engine::UI::TweenColor(image, {1, 0, 0, 0.5f}, 0.1f);
    Engine::UI::TweenAnchoredPosition(*rect, {100, 200, 5}, 0.1f);
    // Five frames make up 0.1 s; the sixth is to spare, and the ends must still hold exactly after
    // it.
    s.scene.RunFrames(6, 0.02f);
    EXPECT_EQ(image.color, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(rect->anchoredPosition, glm::vec3(100, 200, 5));
}

TEST(CanvasTweens, DestroyedTargetStopsTheTweenQuietly) {
    CanvasScene s;
    auto& o = s.Element("panel", {0, 0}, {100, 100});
    auto& group = o.AddComponent<CanvasGroup>();
    Engine::Tween t = Engine::UI::TweenAlpha(group, 0.0f, 1.0f);
    // Lets the tween start and write to the group, so that it is in full run when its object goes.
    s.scene.RunFrames(2, 0.02f);
    s.scene.Destroy(&o);
    s.scene.RunFrames(3, 0.02f);  // would touch freed memory under the sanitizer otherwise
    EXPECT_FALSE(t.IsPlaying());
}

}  // namespace
