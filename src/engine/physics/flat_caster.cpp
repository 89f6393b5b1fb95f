/*
 * Casts horizontal rays against static upright boxes as a 2D problem in the xz plane. The
 * constructor copies the matching boxes out of the collider records and Bin sorts them into a
 * uniform grid; CastAll then walks the cells under a ray and hands each candidate to TestBox. The
 * boxes are a snapshot, so colliders moved or removed later are not reflected. CastAll is const
 * but writes the shared stamp_ and query_, so one caster serves one thread at a time.
 */
#include "engine/physics/flat_caster.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/layers.h"
#include "engine/physics/world_impl.h"

namespace Engine::Physics {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Cells per side of the grid at most, and the smallest cell (world units).
constexpr float kCellsAcross = 32.0f;
constexpr float kMinCell = 0.5f;
// A box over more cells than this is tested by every ray instead (a hall-wide area, say).
constexpr int kLargeCells = 16;
// Boxes are binned a hair wider than their rectangles, so rays along a cell border find them.
constexpr float kBinSlack = 1e-3f;
// Bullet discards hits at this fraction of the ray or nearer (the ray starts inside).
constexpr float kInsideFraction = 1e-6f;
// Bullet's ray test meets a box a few thousandths over its top or under its bottom; the plan
// does the same, so a line along the floor stays blocked by the walls standing on it whatever
// the rounding of the heights.
constexpr float kHeightSlack = 5e-3f;
// How near the world's up a box's local up must be to stand upright.
constexpr float kUprightCos = 1.0f - 1e-6f;

glm::vec2 Flat(const btVector3& v) {
    return {v.x(), v.z()};
}

}  // namespace

// Whether the collider can be treated as a rectangle with a height range: a box without a body,
// whose local y axis is vertical. The absolute value also accepts an upside-down box; the
// threshold allows a tilt of about 0.08 degrees.
bool FlatCaster::IsFlat(const ColliderRecord& r) {
    if (!r.object || r.body || !r.shape || r.shape->getShapeType() != BOX_SHAPE_PROXYTYPE)
        return false;
    return std::abs(r.object->getWorldTransform().getBasis().getColumn(1).y()) >= kUprightCos;
}

// Keeps the colliders on the layers in mask, with triggers only on request. A match that is not
// flat clears complete_ instead of vanishing unnoticed: the boxes then do not cover everything the
// mask selects.
FlatCaster::FlatCaster(const std::vector<std::unique_ptr<ColliderRecord>>& colliders, std::uint32_t mask,
                       bool triggers) {
    for (const auto& r : colliders) {
        if (!(Layers::Mask(r->layer) & mask) || (r->trigger && !triggers))
            continue;
        if (!IsFlat(*r)) {
            complete_ = false;
            continue;
        }
        const btTransform& pose = r->object->getWorldTransform();
        const btMatrix3x3& basis = pose.getBasis();
        // Bullet stores a box's half extents with the collision margin taken off; this getter adds
        // it back, giving the full size.
        const btVector3 half = static_cast<const btBoxShape&>(*r->shape).getHalfExtentsWithMargin();
        Box b;
        b.collider = r->component;
        b.center = Flat(pose.getOrigin());
        b.u = glm::normalize(Flat(basis.getColumn(0)));
        b.v = glm::normalize(Flat(basis.getColumn(2)));
        b.half = {half.x(), half.z()};
        b.bottom = pose.getOrigin().y() - half.y();
        b.top = pose.getOrigin().y() + half.y();
        boxes_.push_back(b);
    }
    Bin();
}

void FlatCaster::Bin() {
    if (boxes_.empty())
        return;
    std::vector<glm::vec2> lo(boxes_.size()), hi(boxes_.size());
    glm::vec2 min(kInfinity), max(-kInfinity);
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        const Box& b = boxes_[i];
        // Half size of the axis-aligned rectangle around the turned box. Half extents 2 and 1 at
        // 45 degrees reach 0.707 * 2 + 0.707 * 1, about 2.12, along both axes.
        const glm::vec2 reach = glm::abs(b.u) * b.half.x + glm::abs(b.v) * b.half.y + kBinSlack;
        lo[i] = b.center - reach;
        hi[i] = b.center + reach;
        min = glm::min(min, lo[i]);
        max = glm::max(max, hi[i]);
    }
    min_ = min;
    // The longer side sets the cell size: 64 by 10 units give cells of 2, so 32 columns and 5
    // rows. A side of 8 would give 0.25, so the minimum of 0.5 applies and makes 16 columns.
    cell_ = std::max(kMinCell, std::max(max.x - min.x, max.y - min.y) / kCellsAcross);
    columns_ = std::max(1, static_cast<int>(std::ceil((max.x - min.x) / cell_)));
    rows_ = std::max(1, static_cast<int>(std::ceil((max.y - min.y) / cell_)));
    auto cellOf = [&](float at, float origin, int count) {
        return std::clamp(static_cast<int>(std::floor((at - origin) / cell_)), 0, count - 1);
    };
    // Two passes: count the boxes of each cell, then fill them in.
    cellStart_.assign(static_cast<std::size_t>(columns_) * rows_ + 1, 0);
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<std::uint32_t> fill;
        if (pass == 1) {
            // Running sums turn counts into offsets: counts 2, 0, 3 are stored as 0, 2, 0, 3 and
            // become 0, 2, 2, 5. Cell c then owns cellBoxes_ from cellStart_[c] up to, not
            // including, cellStart_[c + 1]. fill is a moving copy, so the offsets stay intact.
            for (std::size_t c = 1; c < cellStart_.size(); ++c)
                cellStart_[c] += cellStart_[c - 1];
            cellBoxes_.resize(cellStart_.back());
            fill.assign(cellStart_.begin(), cellStart_.end() - 1);
        }
        for (std::size_t i = 0; i < boxes_.size(); ++i) {
            const int across = cellOf(hi[i].x, min_.x, columns_) - cellOf(lo[i].x, min_.x, columns_) + 1;
            const int along = cellOf(hi[i].y, min_.y, rows_) - cellOf(lo[i].y, min_.y, rows_) + 1;
            // 4 by 4 cells still go into the grid, 6 by 3 do not. Both passes must skip the same
            // boxes, or the counts and the filling would disagree.
            if (across * along > kLargeCells) {
                if (pass == 0)
                    large_.push_back(static_cast<std::uint32_t>(i));
                continue;
            }
            for (int z = cellOf(lo[i].y, min_.y, rows_); z <= cellOf(hi[i].y, min_.y, rows_); ++z)
                for (int x = cellOf(lo[i].x, min_.x, columns_); x <= cellOf(hi[i].x, min_.x, columns_); ++x) {
                    const std::size_t c = static_cast<std::size_t>(z) * columns_ + x;
                    if (pass == 0)
                        ++cellStart_[c + 1];
                    else
                        cellBoxes_[fill[c]++] = static_cast<std::uint32_t>(i);
                }
        }
    }
    stamp_.assign(boxes_.size(), 0);
}

// Appends each box hit to out, without clearing or sorting it, so the first entry need not be the
// nearest. Distances are multiples of direction, so they are world units only when it has unit
// length. A zero, negative or NaN maxDistance gives no hits.
void FlatCaster::CastAll(const glm::vec3& origin, const glm::vec2& direction, float maxDistance,
                         std::vector<Hit>& out) const {
    if (boxes_.empty() || !(maxDistance > 0.0f))
        return;
    // A stamp equal to query_ means the box was already tested for this ray. When the counter
    // wraps to 0, old stamps could match reused numbers, so they are all cleared and counting
    // restarts at 1.
    if (++query_ == 0) {
        std::fill(stamp_.begin(), stamp_.end(), 0);
        query_ = 1;
    }
    for (const std::uint32_t index : large_)
        TestBox(index, origin, direction, maxDistance, out);
    const glm::vec2 p{origin.x, origin.z};
    const glm::vec2 extent{static_cast<float>(columns_) * cell_, static_cast<float>(rows_) * cell_};
    // The part of the ray over the grid.
    float t0 = 0.0f, t1 = maxDistance;
    for (int a = 0; a < 2; ++a) {
        const float lo = min_[a], hi = min_[a] + extent[a];
        if (direction[a] == 0.0f) {
            if (p[a] < lo || p[a] > hi)
                return;
            continue;
        }
        float ta = (lo - p[a]) / direction[a], tb = (hi - p[a]) / direction[a];
        if (ta > tb)
            std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
    }
    if (t0 > t1)
        return;
    // Walk the cells the ray crosses, in order.
    const glm::vec2 start = p + direction * t0;
    // Clamped because the entry point can lie on the far border, or rounding can put it just
    // outside the grid.
    int cell[2] = {std::clamp(static_cast<int>(std::floor((start.x - min_.x) / cell_)), 0, columns_ - 1),
                   std::clamp(static_cast<int>(std::floor((start.y - min_.y) / cell_)), 0, rows_ - 1)};
    const int count[2] = {columns_, rows_};
    int step[2];
    float next[2], delta[2];
    for (int a = 0; a < 2; ++a) {
        step[a] = direction[a] > 0.0f ? 1 : -1;
        if (direction[a] == 0.0f) {
            next[a] = delta[a] = kInfinity;
            continue;
        }
        const float border = min_[a] + static_cast<float>(cell[a] + (direction[a] > 0.0f ? 1 : 0)) * cell_;
        // Measured from the ray's origin, not from the entry point, so it compares directly with
        // t1. With cells of 2 from 0, an origin at 1 and direction 1, the borders come at 1, 3, 5.
        next[a] = (border - p[a]) / direction[a];
        delta[a] = cell_ / std::abs(direction[a]);
    }
    for (;;) {
        const std::size_t c = static_cast<std::size_t>(cell[1]) * columns_ + cell[0];
        for (std::uint32_t k = cellStart_[c]; k < cellStart_[c + 1]; ++k) {
            const std::uint32_t index = cellBoxes_[k];
            if (stamp_[index] == query_)
                continue;
            // One test covers the whole ray, so a box spanning several cells needs no second one,
            // which would also report it twice.
            stamp_[index] = query_;
            TestBox(index, origin, direction, maxDistance, out);
        }
        const int a = next[0] < next[1] ? 0 : 1;
        if (next[a] > t1)
            return;
        cell[a] += step[a];
        if (cell[a] < 0 || cell[a] >= count[a])
            return;
        next[a] += delta[a];
    }
}

// Clips the ray against the box's two pairs of sides, in the box's own axes. The ray is
// horizontal, so one height check settles the vertical part.
void FlatCaster::TestBox(std::uint32_t index, const glm::vec3& origin, const glm::vec2& direction,
                         float maxDistance, std::vector<Hit>& out) const {
    const Box& b = boxes_[index];
    if (origin.y < b.bottom - kHeightSlack || origin.y > b.top + kHeightSlack)
        return;
    const glm::vec2 rel = glm::vec2(origin.x, origin.z) - b.center;
    const glm::vec2 axes[2] = {b.u, b.v};
    float enter = -kInfinity, exit = kInfinity;
    glm::vec2 normal{0.0f};
    for (int a = 0; a < 2; ++a) {
        const float o = glm::dot(rel, axes[a]);
        const float d = glm::dot(direction, axes[a]);
        const float h = b.half[a];
        if (std::abs(d) < 1e-9f) {
            if (std::abs(o) > h)
                return;
            continue;
        }
        // Where the ray meets the two sides of this axis. With h = 1, o = -5 and d = 1 it enters
        // at 4 and leaves at 6, through the side facing -axis. The latest entry over both axes is
        // the hit and gives the normal.
        float near = (-h - o) / d, far = (h - o) / d;
        if (near > far)
            std::swap(near, far);
        if (near > enter) {
            enter = near;
            normal = d > 0.0f ? -axes[a] : axes[a];
        }
        exit = std::min(exit, far);
    }
    // Entering after leaving is a miss. An origin inside the box has a negative entry and is
    // dropped too, as is a hit within 0.0001 on a ray of 100.
    if (enter > exit || enter > maxDistance || enter <= kInsideFraction * maxDistance)
        return;
    out.push_back({b.collider, enter, normal});
}

}  // namespace Engine::Physics
