#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/nav/obstacle_query.h"

namespace Engine::Nav {

/// A cell of the grid: `x` runs along world x, `z` along world z, both from 0.
struct GridCell {
    int x = 0;
    int z = 0;
    friend bool operator==(const GridCell&, const GridCell&) = default;
};

/// Where the grid lies and how it is scanned.
struct GridSettings {
    glm::vec3 center{0.0f};  ///< world centre of the rectangle; its y is the floor height of every waypoint
    int width = 0;           ///< cells along world x
    int depth = 0;           ///< cells along world z
    float cellSize = 1.0f;   ///< side of one cell, world units
    float clearance =
        0.4f;  ///< an obstacle closer than this to a cell's centre (horizontally) blocks it, world units
    float minObstacleHeight =
        0.1f;  ///< obstacles wholly below this height above the floor do not block, world units
    float agentHeight =
        2.0f;  ///< obstacles wholly above this height above the floor do not block, world units

    /// Throws `std::invalid_argument` naming the first bad value.
    void Validate() const;
};

/// An 8-connected grid of walkable flags over a rectangle of the level floor.
///
/// Flags are stored with a one-cell blocked border so that the search reads neighbours without
/// bounds checks; `Index` maps a cell to that padded layout. Connected areas (the cells a walker
/// can reach from each other) are labelled by `UpdateAreas`, so unreachable goals are answered
/// without a search.
class GridGraph {
  public:
    /// An empty graph (no cells): every request on it fails.
    GridGraph() = default;
    /// A graph of the given layout with every cell walkable.
    explicit GridGraph(const GridSettings& settings);
    /// Builds the graph by asking `obstacles` about each cell's clearance box, then labels areas.
    static GridGraph Scan(const GridSettings& settings, ObstacleQuery& obstacles);
    /// Asks `obstacles` again about the cells whose clearance box may reach the world box from
    /// `min` to `max` (only its x and z count), as `Scan` does, then relabels areas. For a
    /// local change such as a door opening. Returns how many cells were asked about.
    int Rescan(ObstacleQuery& obstacles, const glm::vec3& min, const glm::vec3& max);
    /// Builds a graph from text rows (row r is z = r, character c is x = c); characters in
    /// `walkableChars` are walkable, all others blocked. Rows must have equal length. Labels areas.
    static GridGraph FromRows(const std::vector<std::string>& rows, const std::string& walkableChars = ".",
                              float cellSize = 1.0f, const glm::vec3& center = glm::vec3(0.0f));

    const GridSettings& Settings() const { return settings_; }
    int Width() const { return settings_.width; }
    int Depth() const { return settings_.depth; }
    float CellSize() const { return settings_.cellSize; }
    bool IsEmpty() const { return settings_.width <= 0 || settings_.depth <= 0; }

    bool IsInside(GridCell c) const { return c.x >= 0 && c.z >= 0 && c.x < Width() && c.z < Depth(); }
    /// False for cells outside the grid.
    bool IsWalkable(GridCell c) const { return IsInside(c) && walkable_[Index(c)] != 0; }
    /// Marks the areas stale; call `UpdateAreas` before searching again. Throws outside the grid.
    void SetWalkable(GridCell c, bool walkable);
    int WalkableCount() const;

    /// The cell containing the world point's (x, z); may lie outside the grid.
    GridCell WorldToCell(const glm::vec3& point) const;
    /// The point in grid units (cells; the cell (x, z) spans [x, x + 1) × [z, z + 1)).
    void WorldToGrid(const glm::vec3& point, double& gx, double& gz) const;
    /// World position of a grid-unit point, at the floor height.
    glm::vec3 GridToWorld(double gx, double gz) const;
    /// World centre of a cell, at the floor height.
    glm::vec3 CellCenter(GridCell c) const { return GridToWorld(c.x + 0.5, c.z + 0.5); }

    /// The walkable cell whose centre is nearest (horizontally) to `point`, if one lies within
    /// `maxDistance` world units. With `area` other than 0 (and areas current), only cells of
    /// that area count.
    std::optional<GridCell> NearestWalkable(const glm::vec3& point, float maxDistance,
                                            std::uint32_t area = 0) const;

    /// Labels connected areas; needed after `SetWalkable` for `AreasCurrent` to hold.
    void UpdateAreas();
    bool AreasCurrent() const { return areasCurrent_; }
    /// Area label of a cell (0: blocked or outside); meaningful while `AreasCurrent()`.
    std::uint32_t Area(GridCell c) const { return IsInside(c) ? area_[Index(c)] : 0u; }

    // Padded layout, for the search.
    int Stride() const { return settings_.width + 2; }
    int Index(GridCell c) const { return (c.z + 1) * Stride() + (c.x + 1); }
    GridCell CellAt(int index) const { return {index % Stride() - 1, index / Stride() - 1}; }
    int PaddedCount() const { return static_cast<int>(walkable_.size()); }
    const std::uint8_t* WalkableData() const { return walkable_.data(); }
    const std::uint32_t* AreaData() const { return area_.data(); }
    /// Walkable flags as bits, one bit string per padded row (bit x of row z) and per padded
    /// column (bit z of column x), for scanning many cells at once.
    int RowWords() const { return rowWords_; }
    int ColumnWords() const { return columnWords_; }
    const std::uint64_t* RowBits(int paddedZ) const { return rowBits_.data() + paddedZ * rowWords_; }
    const std::uint64_t* ColumnBits(int paddedX) const { return columnBits_.data() + paddedX * columnWords_; }

  private:
    void RebuildBits();
    /// The clearance box of a cell, as scans ask about it.
    bool CellBlocked(GridCell c, ObstacleQuery& obstacles) const;

    GridSettings settings_;
    glm::vec3 origin_{0.0f};  // world corner of cell (0, 0)
    std::vector<std::uint8_t> walkable_;
    std::vector<std::uint32_t> area_;
    std::vector<std::uint64_t> rowBits_, columnBits_;
    int rowWords_ = 0, columnWords_ = 0;
    bool areasCurrent_ = false;
};

}  // namespace Engine::Nav
