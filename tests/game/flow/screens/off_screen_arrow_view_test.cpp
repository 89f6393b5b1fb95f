#include <vector>

#include <gtest/gtest.h>

#include "game/flow/screens/off_screen_arrow_view.h"

namespace {
using Engine::UI::Rect;
using Game::UI::OffScreenArrowView;

// A 100-pixel badge on a 1000 x 800 screen, sliding within 100 pixels of each edge.
const glm::vec2 kBadge{100.0f, 100.0f};
const Rect kBounds{{100.0f, 100.0f}, {900.0f, 700.0f}};

struct Case {
    const char* name;
    glm::vec2 at;
    bool alongX;
    std::vector<Rect> figures;
    int sideBefore;
    glm::vec2 expected;
    int sideAfter;
};

// The badge stays put when nothing is under it, and otherwise takes the nearest clear spot
// along its edge, inside the bounds, keeping to the side it slid to last.
TEST(OffScreenArrowViewTest, TheBadgeSlidesOffFigures) {
    // clang-format off
    const Case cases[] = {
        {"clear: stays", {500, 700}, true, {{{100, 100}, {200, 300}}}, 1, {500, 700}, 0},
        {"figure right of centre: slides left", {500, 700}, true, {{{520, 600}, {580, 760}}}, 0, {450, 700}, -1},
        {"figure left of centre: slides right", {500, 700}, true, {{{420, 600}, {480, 760}}}, 0, {550, 700}, 1},
        // Left is 1 step away, right 4; having slid right last, it stays right.
        {"keeps its side", {500, 700}, true, {{{530, 600}, {550, 760}}}, 1, {600, 700}, 1},
        {"without a side, the nearest", {500, 700}, true, {{{530, 600}, {550, 760}}}, 0, {475, 700}, -1},
        {"the other side when its own is far", {500, 700}, true, {{{460, 600}, {700, 760}}}, 1, {400, 700}, -1},
        {"on a side edge: slides along y", {900, 400}, false, {{{830, 380}, {960, 470}}}, 0, {900, 325}, -1},
        {"never past the bounds", {120, 700}, true, {{{60, 600}, {180, 760}}}, 0, {245, 700}, 1},
        {"no clear spot: stays", {500, 700}, true, {{{0, 0}, {1000, 800}}}, -1, {500, 700}, -1},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int side = c.sideBefore;
        const glm::vec2 got = OffScreenArrowView::KeepClear(c.at, kBadge, c.alongX, kBounds, c.figures, side);
        EXPECT_FLOAT_EQ(got.x, c.expected.x);
        EXPECT_FLOAT_EQ(got.y, c.expected.y);
        EXPECT_EQ(side, c.sideAfter);
    }
}

}  // namespace
