/*
 * Draws pieces of decor out of boxes, cylinders and flat panels, and lists them in one table with
 * each kind's name, default size, colour, flags and draw function. A caller picks an entry and
 * calls its function with a mesh, a size and a main colour; the function draws into that mesh and
 * keeps no state between calls. Standing pieces are built up from y = 0 with their front towards
 * +z. Proportions follow the given size, but many thicknesses and gaps are fixed lengths, so they
 * do not scale with it.
 */
#include "game/decor/decor_shapes.h"

#include <algorithm>
#include <array>

#include "game/decor/shape_mesh.h"

namespace Game::Decor {
namespace {

using glm::vec3;
using glm::vec4;

// A factor below 1 darkens, one above 1 lightens until a channel reaches 1, and alpha is kept:
// (0.9, 0.5, 0.2) by 1.2 gives (1, 0.6, 0.24).
vec4 Shade(const vec4& c, float f) {
    return {std::min(c.r * f, 1.0f), std::min(c.g * f, 1.0f), std::min(c.b * f, 1.0f), c.a};
}

const vec4 kCloth{0.92f, 0.9f, 0.84f, 1.0f};
const vec4 kMetal{0.22f, 0.22f, 0.24f, 1.0f};
const vec4 kLeaf{0.2f, 0.48f, 0.22f, 1.0f};

// Four square legs at the corners of a top of `size`, `inset` in from its edges.
void Legs(ShapeMesh& m, const vec3& size, float height, float thick, float inset, const vec4& c) {
    // The centre of a leg. A top 1.2 wide with inset 0.05 and legs 0.07 thick gives x = 0.6 - 0.05
    // - 0.035 = 0.515, which puts the leg's outer face 0.05 in from the edge.
    const float x = size.x / 2 - inset - thick / 2, z = size.z / 2 - inset - thick / 2;
    for (const float sx : {-1.0f, 1.0f})
        for (const float sz : {-1.0f, 1.0f})
            m.Box({sx * x, 0.0f, sz * z}, {thick, height, thick}, c);
}

void Table(ShapeMesh& m, const vec3& s, const vec4& c) {
    const float top = 0.05f;
    // A box is placed by the middle of its base, so the slab starts its own thickness below the
    // full height and ends exactly at it.
    m.Box({0, s.y - top, 0}, {s.x, top, s.z}, c);
    Legs(m, s, s.y - top, 0.07f, 0.05f, Shade(c, 0.75f));
}

void Chair(ShapeMesh& m, const vec3& s, const vec4& c) {
    const float seat = s.y * 0.5f, slab = 0.05f, back = 0.05f;
    m.Box({0, seat - slab, 0}, {s.x, slab, s.z}, c);
    Legs(m, s, seat - slab, 0.045f, 0.02f, Shade(c, 0.75f));
    // The back stands on the seat at the rear edge and fills the rest of the height: a chair 0.9
    // high has its seat at 0.45 and a back of 0.45.
    m.Box({0, seat, -s.z / 2 + back / 2}, {s.x, s.y - seat, back}, Shade(c, 0.9f));
}

void Shelf(ShapeMesh& m, const vec3& s, const vec4& c) {
    const float t = 0.04f;
    m.Box({0, 0, -s.z / 2 + t / 2}, {s.x, s.y, t}, Shade(c, 0.7f));
    for (const float side : {-1.0f, 1.0f})
        m.Box({side * (s.x / 2 - t / 2), 0, 0}, {t, s.y, s.z}, c);
    // The number of spaces between boards, at least two. A shelf 1.8 high gives 1.8 / 0.42 = 4.28,
    // so 4 spaces with a step of (1.8 - 0.04) / 4 = 0.44. The loop below draws one board more than
    // that, and the last ends flush with the top.
    const int boards = std::max(2, static_cast<int>(s.y / 0.42f));
    const float step = (s.y - t) / static_cast<float>(boards);
    static const std::array<vec4, 5> books{vec4{0.6f, 0.15f, 0.12f, 1}, vec4{0.15f, 0.3f, 0.55f, 1},
                                           vec4{0.8f, 0.7f, 0.3f, 1}, vec4{0.2f, 0.45f, 0.3f, 1},
                                           vec4{0.85f, 0.82f, 0.75f, 1}};
    for (int b = 0; b <= boards; ++b) {
        const float y = static_cast<float>(b) * step;
        m.Box({0, y, 0}, {s.x - 2 * t, t, s.z - t}, c);
        // The top board closes the shelf and carries no books.
        if (b == boards)
            break;
        // A row of books of varied height, leaving a gap here and there.
        float x = -s.x / 2 + t + 0.02f;
        for (int i = 0; x < s.x / 2 - t - 0.08f; ++i) {
            // A fixed pattern, so a shelf of the same size comes out the same each time. On the
            // lowest board k runs 0, 3, 6, 9, 1, 4, and so on; the sixth place has k = 4 and stays
            // empty.
            const int k = (b * 7 + i * 3) % 11;
            const float w = 0.05f + 0.01f * static_cast<float>(k % 3);
            // The clear height between two boards is step - t. On a low shelf the first term is
            // the smaller and keeps the books 0.04 under the next board.
            const float h = std::min(step - t - 0.04f, 0.2f + 0.02f * static_cast<float>(k % 5));
            if (k != 4)
                m.Box({x + w / 2, y + t, 0.02f}, {w, h, s.z * 0.7f}, books[static_cast<std::size_t>(k % 5)]);
            // Moves on for a skipped book too, which is what leaves the gap and lets the loop end.
            x += w + 0.005f;
        }
    }
}

void Plant(ShapeMesh& m, const vec3& s, const vec4& c) {
    // The pot takes 30% of the height, up to 0.35. The three tiers of leaves share the rest as
    // 0.45 + 0.3 + 0.25 = 1, so the plant ends at s.y.
    const float pot = std::min(0.35f, s.y * 0.3f), r = std::min(s.x, s.z) / 2;
    m.Cylinder({0, 0, 0}, r * 0.6f, pot, Shade(c, 1.0f), 10);
    m.Cylinder({0, pot, 0}, r * 0.55f, 0.03f, {0.3f, 0.2f, 0.12f, 1}, 10);
    const float leaves = s.y - pot;
    m.Cylinder({0, pot, 0}, r * 0.9f, leaves * 0.45f, kLeaf, 8);
    m.Cylinder({0, pot + leaves * 0.45f, 0}, r, leaves * 0.3f, Shade(kLeaf, 1.2f), 8);
    m.Cylinder({0, pot + leaves * 0.75f, 0}, r * 0.55f, leaves * 0.25f, Shade(kLeaf, 1.35f), 8);
}

void Painting(ShapeMesh& m, const vec3& s, const vec4& c) {
    // At most a sixth of the shorter side, so a small painting keeps at least two thirds of that
    // side for its picture.
    const float frame = std::min(0.06f, std::min(s.x, s.y) / 6);
    // The back lies on the wall at the placement; the front faces +z.
    m.Box({0, 0, s.z / 2}, {s.x, s.y, s.z}, c);
    // A simple landscape: sky, hills, a sun, just in front of the frame.
    const float front = s.z + 0.002f, w = s.x - 2 * frame, h = s.y - 2 * frame;
    // A panel is placed by its centre. The sky covers 0.4 to 1 of the picture's height and the
    // hills 0 to 0.4, so they meet without overlapping and can share a depth; the sun lies over
    // the sky and is set 0.001 further forward.
    m.Panel({0, frame + h * 0.7f, front}, {w, h * 0.6f}, {0, 0, 1}, {0.55f, 0.7f, 0.85f, 1});
    m.Panel({0, frame + h * 0.2f, front}, {w, h * 0.4f}, {0, 0, 1}, {0.35f, 0.55f, 0.3f, 1});
    m.Panel({w * 0.25f, frame + h * 0.75f, front + 0.001f}, {h * 0.18f, h * 0.18f}, {0, 0, 1},
            {0.95f, 0.8f, 0.35f, 1});
}

void Rug(ShapeMesh& m, const vec3& s, const vec4& c) {
    const float border = std::min(0.15f, std::min(s.x, s.z) / 6);
    // Three nested boxes on one base, each rising 0.002 above the one around it. With equal
    // heights their tops would share a plane and flicker.
    m.Box({0, 0, 0}, {s.x, s.y, s.z}, Shade(c, 0.6f));
    m.Box({0, 0, 0}, {s.x - 2 * border, s.y + 0.002f, s.z - 2 * border}, c);
    m.Box({0, 0, 0}, {(s.x - 2 * border) * 0.5f, s.y + 0.004f, (s.z - 2 * border) * 0.4f}, Shade(c, 1.3f));
}

void Lamp(ShapeMesh& m, const vec3& s, const vec4& c) {
    const float r = std::min(s.x, s.z) / 2, shade = std::min(0.4f, s.y * 0.25f);
    m.Cylinder({0, 0, 0}, r * 0.6f, 0.04f, kMetal, 10);
    // The pole fills what the foot and the shade leave: at 1.6 high it runs from 0.04 to 1.2,
    // where the shade of 0.4 begins.
    m.Cylinder({0, 0.04f, 0}, 0.025f, s.y - shade - 0.04f, kMetal, 6);
    m.Cylinder({0, s.y - shade, 0}, r, shade, c, 12);
}

void Counter(ShapeMesh& m, const vec3& s, const vec4& c) {
    const float top = 0.05f, plinth = 0.08f;
    // Moved back by half of what its depth lacks, so the plinth meets the rear edge and stops 0.08
    // short of the front.
    m.Box({0, 0, -0.04f}, {s.x - 0.04f, plinth, s.z - 0.08f}, Shade(c, 0.4f));
    m.Box({0, plinth, 0}, {s.x - 0.04f, s.y - top - plinth, s.z - 0.04f}, c);
    m.Box({0, s.y - top, 0}, {s.x, top, s.z}, {0.82f, 0.8f, 0.76f, 1});
    // Cupboard doors with a handle each, on the front.
    const int doors = std::max(1, static_cast<int>(s.x / 0.6f));
    // The cabinet's face lies at s.z / 2 - 0.02; the extra 0.003 keeps the doors out of its plane.
    const float dw = (s.x - 0.04f) / static_cast<float>(doors), front = s.z / 2 - 0.02f + 0.003f;
    const float dh = s.y - top - plinth - 0.06f;
    for (int i = 0; i < doors; ++i) {
        const float x = -s.x / 2 + 0.02f + dw * (static_cast<float>(i) + 0.5f);
        m.Panel({x, plinth + 0.03f + dh / 2, front}, {dw - 0.03f, dh}, {0, 0, 1}, Shade(c, 1.12f));
        m.Box({x + dw * 0.3f, plinth + dh * 0.75f, front}, {0.02f, 0.12f, 0.02f}, kMetal);
    }
}

void Stove(ShapeMesh& m, const vec3& s, const vec4& c) {
    m.Box({0, 0, 0}, {s.x, s.y, s.z}, c);
    // The plates lie on top of the box, so the drawn stove is 0.01 higher than its size.
    for (const float x : {-1.0f, 1.0f})
        for (const float z : {-1.0f, 1.0f})
            m.Cylinder({x * s.x / 4, s.y, z * s.z / 4}, std::min(s.x, s.z) * 0.16f, 0.01f, kMetal, 10);
    m.Panel({0, s.y * 0.45f, s.z / 2 + 0.003f}, {s.x * 0.8f, s.y * 0.5f}, {0, 0, 1}, Shade(c, 0.35f));
}

void Bed(ShapeMesh& m, const vec3& s, const vec4& c) {
    // The headboard is at least 0.9 high, so a bed of the default height 0.6 is drawn taller than
    // its size, and than a collider made from that size.
    const float frame = s.y * 0.45f, head = std::max(s.y, 0.9f);
    m.Box({0, 0, 0}, {s.x, frame, s.z}, {0.45f, 0.3f, 0.2f, 1});
    m.Box({0, 0, -s.z / 2 + 0.04f}, {s.x, head, 0.08f}, {0.4f, 0.27f, 0.18f, 1});
    m.Box({0, frame, 0.02f}, {s.x - 0.06f, s.y - frame, s.z - 0.1f}, kCloth);
    m.Box({0, s.y, -s.z / 2 + 0.3f}, {s.x * 0.7f, 0.1f, 0.3f}, {0.97f, 0.97f, 0.95f, 1});
    // The cover is 0.04 wider and 0.03 higher than the mattress it overlaps, so it shows on the
    // top and at both sides.
    m.Box({0, frame, s.z * 0.1f}, {s.x - 0.02f, s.y - frame + 0.03f, s.z * 0.6f}, c);
}

void Sofa(ShapeMesh& m, const vec3& s, const vec4& c) {
    const float seat = s.y * 0.5f, arm = 0.16f, back = 0.2f;
    m.Box({0, 0, 0}, {s.x, seat * 0.6f, s.z}, Shade(c, 0.7f));
    m.Box({0, 0, -s.z / 2 + back / 2}, {s.x, s.y, back}, c);
    for (const float side : {-1.0f, 1.0f})
        m.Box({side * (s.x / 2 - arm / 2), 0, 0}, {arm, seat + 0.15f, s.z}, c);
    // Two cushions share the width between the arms: a sofa 1.8 wide leaves 1.48, so 0.74 each,
    // centred on -0.37 and 0.37. Each is drawn 0.02 narrower to leave a gap.
    const float cushion = (s.x - 2 * arm) / 2;
    for (const float side : {-0.5f, 0.5f})
        m.Box({side * cushion, seat * 0.6f, back / 2}, {cushion - 0.02f, seat * 0.4f, s.z - back},
              Shade(c, 1.15f));
}

void Wardrobe(ShapeMesh& m, const vec3& s, const vec4& c) {
    m.Box({0, 0, 0}, {s.x, s.y, s.z}, c);
    const float front = s.z / 2 + 0.003f;
    for (const float side : {-1.0f, 1.0f}) {
        m.Panel({side * s.x / 4, s.y / 2, front}, {s.x / 2 - 0.05f, s.y - 0.1f}, {0, 0, 1}, Shade(c, 1.12f));
        m.Box({side * 0.05f, s.y * 0.45f, front}, {0.02f, 0.2f, 0.02f}, kMetal);
    }
}

void Bench(ShapeMesh& m, const vec3& s, const vec4& c) {
    m.Box({0, s.y - 0.06f, 0}, {s.x, 0.06f, s.z}, c);
    for (const float side : {-1.0f, 1.0f})
        m.Box({side * (s.x / 2 - 0.1f), 0, 0}, {0.06f, s.y - 0.06f, s.z * 0.9f}, kMetal);
}

void Tree(ShapeMesh& m, const vec3& s, const vec4& c) {
    // Above the trunk three narrowing tiers take 0.5, 0.35 and 0.15 of the rest. At 3.5 high the
    // trunk ends at 1.4 and the tiers at 2.45, 3.185 and 3.5.
    const float r = std::min(s.x, s.z) / 2, trunk = s.y * 0.4f;
    m.Cylinder({0, 0, 0}, r * 0.15f, trunk, {0.38f, 0.26f, 0.16f, 1}, 8);
    m.Cylinder({0, trunk, 0}, r, (s.y - trunk) * 0.5f, c, 10);
    m.Cylinder({0, trunk + (s.y - trunk) * 0.5f, 0}, r * 0.7f, (s.y - trunk) * 0.35f, Shade(c, 1.15f), 10);
    m.Cylinder({0, trunk + (s.y - trunk) * 0.85f, 0}, r * 0.35f, (s.y - trunk) * 0.15f, Shade(c, 1.3f), 8);
}

void Hedge(ShapeMesh& m, const vec3& s, const vec4& c) {
    m.Box({0, 0, 0}, {s.x, s.y * 0.85f, s.z}, c);
    m.Box({0, s.y * 0.85f, 0}, {s.x * 0.9f, s.y * 0.15f, s.z * 0.8f}, Shade(c, 1.15f));
}

// Floors laid over a room; "size" y is not used. They lie above the carpet a private area lays
// (0.004 to 0.006 up), so a room laid with tiles or planks keeps them inside a guarded area too,
// and below the tint of dark and private areas (0.015 up), which still shows over them.
template <FloorPattern pattern>
void Floor(ShapeMesh& m, const vec3& s, const vec4& c) {
    DrawFloor(m, {0, 0.009f, 0}, {s.x, s.z}, pattern, c);
}

// Must stay above the table, which copies it: objects at namespace scope in one source file are
// initialised in the order of their definitions.
const vec4 kWood{0.55f, 0.37f, 0.22f, 1.0f};

// In name order (the registry lists them so too).
const std::array<DecorShape, 19> kShapes{{
    {"Bed", {1.4f, 0.6f, 2.0f}, {0.3f, 0.42f, 0.65f, 1}, false, false, &Bed},
    {"Bench", {1.4f, 0.45f, 0.4f}, kWood, false, false, &Bench},
    {"Carpet",
     {3.0f, 0.01f, 3.0f},
     {0.55f, 0.22f, 0.25f, 1},
     false,
     true,
     &Floor<FloorPattern::Carpet>,
     FloorPattern::Carpet},
    {"Chair", {0.45f, 0.9f, 0.45f}, kWood, false, false, &Chair},
    {"Counter", {2.0f, 0.9f, 0.6f}, {0.72f, 0.7f, 0.62f, 1}, false, false, &Counter},
    {"Hedge", {2.0f, 1.0f, 0.7f}, {0.2f, 0.42f, 0.2f, 1}, false, false, &Hedge},
    {"Lamp", {0.4f, 1.6f, 0.4f}, {0.95f, 0.85f, 0.6f, 1}, false, false, &Lamp},
    {"Painting", {0.9f, 0.6f, 0.05f}, {0.6f, 0.45f, 0.15f, 1}, true, true, &Painting},
    {"Paving",
     {4.0f, 0.01f, 4.0f},
     {0.6f, 0.58f, 0.54f, 1},
     false,
     true,
     &Floor<FloorPattern::Stone>,
     FloorPattern::Stone},
    {"Planks",
     {4.0f, 0.01f, 4.0f},
     {0.62f, 0.44f, 0.28f, 1},
     false,
     true,
     &Floor<FloorPattern::Planks>,
     FloorPattern::Planks},
    {"Plant", {0.5f, 1.1f, 0.5f}, {0.7f, 0.4f, 0.28f, 1}, false, false, &Plant},
    {"Rug", {2.0f, 0.02f, 1.4f}, {0.6f, 0.2f, 0.18f, 1}, false, true, &Rug},
    {"Shelf", {1.2f, 1.8f, 0.35f}, kWood, false, false, &Shelf},
    {"Sofa", {1.8f, 0.8f, 0.8f}, {0.35f, 0.45f, 0.4f, 1}, false, false, &Sofa},
    {"Stove", {0.6f, 0.9f, 0.6f}, {0.85f, 0.85f, 0.85f, 1}, false, false, &Stove},
    {"Table", {1.2f, 0.75f, 0.8f}, kWood, false, false, &Table},
    {"Tiles",
     {4.0f, 0.01f, 4.0f},
     {0.85f, 0.84f, 0.8f, 1},
     false,
     true,
     &Floor<FloorPattern::Tiles>,
     FloorPattern::Tiles},
    {"Tree", {1.8f, 3.5f, 1.8f}, {0.25f, 0.5f, 0.25f, 1}, false, false, &Tree},
    {"Wardrobe", {1.0f, 2.0f, 0.6f}, {0.45f, 0.3f, 0.2f, 1}, false, false, &Wardrobe},
}};

}  // namespace

std::span<const DecorShape> DecorShapes() {
    // The table lives as long as the program, so callers may keep references to its entries, as
    // the builders registered in decor_kinds.cpp do.
    return kShapes;
}

}  // namespace Game::Decor
