#include "engine/render/surface_textures.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine::Render {
namespace {

// Every lattice lookup below wraps its coordinates by a period that divides the texture, which
// is what makes each pattern seamless at the texture's edges.
int Wrap(int i, int period) {
    const int m = i % period;
    return m < 0 ? m + period : m;
}

// A well-mixed 0..1 value per lattice point and seed.
float Hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8DA6B343u ^
                      static_cast<std::uint32_t>(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
}

// Smooth value noise in -1..1 over `period` lattice cells across the unit square.
float Noise(glm::vec2 uv, int period, std::uint32_t seed) {
    const glm::vec2 p = uv * static_cast<float>(period);
    const glm::vec2 cell = glm::floor(p);
    const glm::vec2 f = p - cell;
    const glm::vec2 s = f * f * (3.0f - 2.0f * f);
    const int x0 = Wrap(static_cast<int>(cell.x), period), y0 = Wrap(static_cast<int>(cell.y), period);
    const int x1 = Wrap(x0 + 1, period), y1 = Wrap(y0 + 1, period);
    const float a = glm::mix(Hash(x0, y0, seed), Hash(x1, y0, seed), s.x);
    const float b = glm::mix(Hash(x0, y1, seed), Hash(x1, y1, seed), s.x);
    return glm::mix(a, b, s.y) * 2.0f - 1.0f;
}

// One pixel of a pattern: how its base colour is shaded, and how much of it is joint.
struct Sample {
    float shade = 1.0f;
    float joint = 0.0f;
};

// 1 inside a cell, falling to 0 over about a pixel where the distance to its edge drops below
// the joint's half width (both in the same units as `pixel`).
float JointMask(float edgeDistance, float halfWidth, float pixel) {
    return 1.0f - glm::smoothstep(halfWidth, halfWidth + pixel, edgeDistance);
}

float CellShade(int x, int y, const SurfaceTextureDef& d) {
    return 1.0f + d.variation * (Hash(x, y, d.seed + 17u) * 2.0f - 1.0f);
}

Sample Tiles(glm::vec2 uv, float pixel, const SurfaceTextureDef& d) {
    const float n = static_cast<float>(d.cells);
    const glm::vec2 p = uv * n;
    const glm::vec2 cell = glm::floor(p), local = p - cell;
    const float edge = std::min({local.x, 1.0f - local.x, local.y, 1.0f - local.y});
    const float cellPixel = pixel * n;
    const float grout = std::max(0.035f, cellPixel);
    Sample s;
    s.joint = JointMask(edge, grout, cellPixel);
    // A slight bevel: tiles darken towards their rims.
    s.shade = CellShade(static_cast<int>(cell.x), static_cast<int>(cell.y), d) *
              (0.88f + 0.12f * glm::smoothstep(grout, grout + 0.1f, edge));
    s.shade *= 1.0f + 0.05f * Noise(uv, 16 * d.cells, d.seed);
    return s;
}

Sample Planks(glm::vec2 uv, float pixel, const SurfaceTextureDef& d) {
    // Boards run along u, `cells` of them across v, each about four times as long as wide.
    const int rows = d.cells;
    const int perRow = std::max(1, d.cells / 4);
    const float fv = uv.y * static_cast<float>(rows);
    const int row = static_cast<int>(std::floor(fv));
    const float lv = fv - static_cast<float>(row);
    const float fu = uv.x * static_cast<float>(perRow) + Hash(Wrap(row, rows), 0, d.seed + 3u);
    const int board = static_cast<int>(std::floor(fu));
    const float lu = fu - static_cast<float>(board);
    const float aspect = static_cast<float>(rows) / static_cast<float>(perRow);  // length over width
    const float rowPixel = pixel * static_cast<float>(rows);
    const float gap = std::max(0.03f, rowPixel * 0.75f);
    const float edge = std::min({lv, 1.0f - lv, std::min(lu, 1.0f - lu) * aspect});
    Sample s;
    s.joint = JointMask(edge, gap, rowPixel);
    // Grain: stripes along each board, bent by low noise, and a darker board now and then.
    const int boardId = Wrap(board, perRow);
    const float bend = Noise(uv + glm::vec2(0.0f, static_cast<float>(boardId) * 0.37f), 4, d.seed + 5u);
    const float grain = std::sin((fv * 7.0f + bend * 1.5f) * glm::two_pi<float>());
    s.shade = CellShade(boardId, Wrap(row, rows), d) * (0.93f + 0.07f * grain);
    s.shade *= 1.0f + 0.05f * Noise(uv, 8 * d.cells, d.seed + 9u);
    return s;
}

Sample Carpet(glm::vec2 uv, float pixel, const SurfaceTextureDef& d) {
    const glm::vec2 p = uv * static_cast<float>(d.cells);
    const glm::vec2 local = p - glm::floor(p) - 0.5f;
    // A diamond in each cell, drawn in the weave colour at part strength.
    const float diamond = std::abs(std::abs(local.x) + std::abs(local.y) - 0.3f);
    const float cellPixel = pixel * static_cast<float>(d.cells);
    Sample s;
    s.joint = 0.45f * JointMask(diamond, 0.04f, cellPixel);
    // The pile: fine noise at about two pixels' scale, plus a broad mottling.
    const int pile = std::max(1, static_cast<int>(0.5f / pixel));
    s.shade = 1.0f + 0.12f * Noise(uv, pile, d.seed) + d.variation * 0.5f * Noise(uv, 4, d.seed + 1u);
    return s;
}

Sample Brick(glm::vec2 uv, float pixel, const SurfaceTextureDef& d) {
    // `cells` bricks per row and twice as many rows, so each brick is twice as wide as high;
    // odd rows shift by half a brick. The row count is even, so the bond tiles.
    const int rows = d.cells * 2;
    const float fv = uv.y * static_cast<float>(rows);
    const int row = static_cast<int>(std::floor(fv));
    const float lv = fv - static_cast<float>(row);
    const float fu = uv.x * static_cast<float>(d.cells) + (row % 2 ? 0.5f : 0.0f);
    const int brick = static_cast<int>(std::floor(fu));
    const float lu = fu - static_cast<float>(brick);
    const float rowPixel = pixel * static_cast<float>(rows);
    const float mortar = std::max(0.07f, rowPixel);
    const float edge = std::min({lv, 1.0f - lv, std::min(lu, 1.0f - lu) * 2.0f});
    Sample s;
    s.joint = JointMask(edge, mortar, rowPixel);
    s.shade = CellShade(Wrap(brick, d.cells), Wrap(row, rows), d);
    s.shade *= 1.0f + 0.08f * Noise(uv, 8 * d.cells, d.seed + 2u);
    return s;
}

Sample Stone(glm::vec2 uv, float pixel, const SurfaceTextureDef& d) {
    // Cells of a jittered grid, nearest point wins; mortar where the two nearest are about as near.
    const int n = d.cells;
    const glm::vec2 p = uv * static_cast<float>(n);
    const glm::vec2 base = glm::floor(p);
    float first = 1e9f, second = 1e9f;
    glm::ivec2 nearest{0};
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const glm::vec2 cell = base + glm::vec2(dx, dy);
            const int cx = Wrap(static_cast<int>(cell.x), n), cy = Wrap(static_cast<int>(cell.y), n);
            const glm::vec2 site = cell + glm::vec2(0.15f + 0.7f * Hash(cx, cy, d.seed),
                                                    0.15f + 0.7f * Hash(cx, cy, d.seed + 1u));
            const float dist = glm::distance(p, site);
            if (dist < first) {
                second = first;
                first = dist;
                nearest = {cx, cy};
            } else if (dist < second) {
                second = dist;
            }
        }
    const float edge = (second - first) * 0.5f;  // about the distance to the boundary
    const float cellPixel = pixel * static_cast<float>(n);
    const float mortar = std::max(0.04f, cellPixel);
    Sample s;
    s.joint = JointMask(edge, mortar, cellPixel);
    s.shade =
        CellShade(nearest.x, nearest.y, d) * (0.9f + 0.1f * glm::smoothstep(mortar, mortar + 0.15f, edge));
    s.shade *= 1.0f + 0.07f * Noise(uv, 8 * d.cells, d.seed + 4u);
    return s;
}

Sample SampleAt(glm::vec2 uv, float pixel, const SurfaceTextureDef& d) {
    switch (d.pattern) {
        case SurfacePattern::Tiles:
            return Tiles(uv, pixel, d);
        case SurfacePattern::Planks:
            return Planks(uv, pixel, d);
        case SurfacePattern::Carpet:
            return Carpet(uv, pixel, d);
        case SurfacePattern::Brick:
            return Brick(uv, pixel, d);
        case SurfacePattern::Stone:
            break;
    }
    return Stone(uv, pixel, d);
}

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::shared_ptr<Texture2D> SurfaceTextures::Generate(const SurfaceTextureDef& d) {
    if (d.size < 8 || d.size > 1024 || (d.size & (d.size - 1)) != 0)
        throw std::invalid_argument("SurfaceTextures: size " + std::to_string(d.size) +
                                    " is not a power of two from 8 to 1024");
    if (d.cells < 1 || d.cells > d.size / 4)
        throw std::invalid_argument("SurfaceTextures: " + std::to_string(d.cells) + " cells do not fit " +
                                    std::to_string(d.size) + " pixels");
    auto texture = std::make_shared<Texture2D>(d.size, d.size);
    std::vector<std::uint8_t>& px = texture->MutablePixels();
    const float pixel = 1.0f / static_cast<float>(d.size);
    for (int y = 0; y < d.size; ++y)
        for (int x = 0; x < d.size; ++x) {
            const glm::vec2 uv{(static_cast<float>(x) + 0.5f) * pixel,
                               (static_cast<float>(y) + 0.5f) * pixel};
            const Sample s = SampleAt(uv, pixel, d);
            const glm::vec3 cell = glm::vec3(d.baseColor) * s.shade;
            const glm::vec3 color = glm::mix(cell, glm::vec3(d.jointColor), s.joint);
            const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(d.size) +
                                   static_cast<std::size_t>(x)) *
                                  4;
            px[i] = Byte(color.r);
            px[i + 1] = Byte(color.g);
            px[i + 2] = Byte(color.b);
            px[i + 3] = Byte(glm::mix(d.baseColor.a, d.jointColor.a, s.joint));
        }
    texture->SetWrap(TextureWrap::Repeat);
    texture->SetMipmaps(true);
    return texture;
}

}  // namespace Engine::Render
