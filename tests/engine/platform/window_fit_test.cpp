/*
 * Checks the size a window gets on displays of different shapes. The wanted size shrinks by one
 * factor for both sides until it fits nine tenths of the usable area.
 */
#include <gtest/gtest.h>

#include "engine/platform/gl_window.h"

namespace {

using Engine::Platform::GlWindow;

struct FitCase {
    const char* name;
    glm::ivec2 wanted, usable, expected;
};

// On the 720 high laptop the limit is 648, so the factor is 648 / 960 = 0.675 and the width 540 *
// 0.675 = 364.5, cut to 364. On the narrow display the width decides: 400 gives 360, and the
// height follows as 640.
TEST(GlWindow, FitsNinetyPercentOfTheUsableDisplayKeepingItsShape) {
    const FitCase cases[] = {
        {"portrait_on_a_720_high_laptop", {540, 960}, {1366, 720}, {364, 648}},
        {"portrait_on_full_hd", {540, 960}, {1920, 1040}, {526, 936}},
        {"portrait_on_a_narrow_tall_display", {540, 960}, {400, 1400}, {360, 640}},
        {"landscape_by_width", {960, 540}, {1000, 1000}, {900, 506}},
        {"unknown_display_keeps_the_size", {540, 960}, {0, 0}, {540, 960}},
    };
    for (const FitCase& c : cases) {
        const glm::ivec2 got = GlWindow::FitToDisplay(c.wanted, c.usable);
        EXPECT_EQ(got.x, c.expected.x) << c.name;
        EXPECT_EQ(got.y, c.expected.y) << c.name;
        // With an unknown display the limit would be 0, which the unchanged size cannot meet.
        if (c.usable.y > 0) {
            EXPECT_LE(got.y, c.usable.y * 9 / 10) << c.name;
        }
    }
}

}  // namespace
