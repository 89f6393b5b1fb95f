/*
 * Exercises a two-dimensional grid kept as one flat, row-by-row list of shared entries. The tests
 * cover reading and writing by coordinates, resizing, searching, appending, copying out and
 * cloning. Entries are mostly compared by pointer, which shows whether the grid kept the same
 * object or made a new one, and the coordinates it writes into them are read back.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common/array2d/array_2d.h"

namespace {

using Common::Collections::Array2D;
using Common::Collections::Array2DUtilities;
using Common::Collections::IEntry2D;

class Cell : public IEntry2D {
  public:
    int X() const override { return x; }
    void SetX(int v) override { x = v; }
    int Y() const override { return y; }
    void SetY(int v) override { y = v; }
    // Starts at a position no grid has, so a cell whose coordinates were never written is easy to
    // tell from one at (0, 0).
    int x = -9, y = -9;
    std::string tag;
};

class CopyableCell : public Cell {
  public:
    // Copies the tag and coordinates along with the object. Having this method is what makes a
    // cloned grid copy its entries, as the clone test shows.
    std::shared_ptr<CopyableCell> Clone() const { return std::make_shared<CopyableCell>(*this); }
};

using Coords = std::vector<std::pair<int, int>>;

// Dereferences every entry, so it is only for grids without null cells.
template <class T>
Coords CoordinatesOf(const Array2D<T>& grid) {
    Coords out;
    for (const auto& e : grid)
        out.emplace_back(e->X(), e->Y());
    return out;
}

TEST(Array2D, FilledGridRunsRowByRow) {
    Array2D<Cell> grid(3, 2, true);
    EXPECT_EQ(grid.Count(), 6);
    EXPECT_EQ(CoordinatesOf(grid), (Coords{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}));
    EXPECT_EQ(Array2DUtilities::ToVector(*grid(2, 1)), glm::ivec2(2, 1));

    Array2D<Cell> empty(2, 2, false);
    EXPECT_EQ(empty.Count(), 4);
    for (const auto& e : empty)
        EXPECT_EQ(e, nullptr);
    // The default constructor gives one filled cell, not an empty grid.
    Array2D<Cell> single;
    EXPECT_EQ(CoordinatesOf(single), (Coords{{0, 0}}));
}

TEST(Array2D, CoordinatesOutsideTheGridFailWithTheirText) {
    Array2D<Cell> grid(3, 2, true);
    EXPECT_NO_THROW(grid(2, 1));
    struct Case {
        int x, y;
        const char* text;
    };
    // Each axis needs its own check: in a grid three wide, X=3 and Y=0 would make flat index 3,
    // which is the valid cell (0, 1).
    const Case reads[] = {
        {3, 0, "Trying to get X=3 and Y=0. But max is X=2 and Y=1"},
        {-1, 0, "Trying to get X=-1 and Y=0. But max is X=2 and Y=1"},
        {0, 2, "Trying to get X=0 and Y=2. But max is X=2 and Y=1"},
    };
    for (const auto& c : reads) {
        try {
            grid(c.x, c.y);
            ADD_FAILURE() << c.text;
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), c.text);
        }
    }
    try {
        grid.Set(0, -1, std::make_shared<Cell>());
        ADD_FAILURE();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Trying to set X=0 and Y=-1. But max is X=2 and Y=1");
    }
    grid.Clear();  // the size stays but the cells are gone
    EXPECT_THROW(grid(0, 0), std::out_of_range);
}

TEST(Array2D, SetGivesTheEntryItsCell) {
    Array2D<Cell> grid(3, 2, false);
    auto cell = std::make_shared<Cell>();
    grid.Set(1, 1, cell);
    EXPECT_EQ(grid(1, 1), cell);
    // Flat index is y * width + x, here 1 * 3 + 1 = 4.
    EXPECT_EQ(grid.data[4], cell);
    EXPECT_EQ(std::make_pair(cell->x, cell->y), std::make_pair(1, 1));
    // Null is a valid value: it empties the cell, with no entry to take the coordinates.
    grid.Set(1, 1, nullptr);
    EXPECT_EQ(grid(1, 1), nullptr);
}

TEST(Array2D, GrowingKeepsEntriesInPlaceAndFillsNewCells) {
    Array2D<Cell> grid(2, 2, true);
    // A copy of the pointers, taken because resizing rearranges the list: at width 2 the entry (0,
    // 1) has index 2, at width 3 it has index 3.
    const std::vector<std::shared_ptr<Cell>> before = grid.data;
    grid.Resize(3, 2, true);
    EXPECT_EQ(grid.Width(), 3);
    EXPECT_EQ(grid.Height(), 2);
    EXPECT_EQ(grid(0, 0), before[0]);
    EXPECT_EQ(grid(1, 0), before[1]);
    EXPECT_EQ(grid(0, 1), before[2]);
    EXPECT_EQ(grid(1, 1), before[3]);
    EXPECT_EQ(CoordinatesOf(grid), (Coords{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}));

    // With `false` the added row is left null, while existing entries stay.
    grid.Resize(3, 3, false);
    EXPECT_EQ(grid.Count(), 9);
    EXPECT_EQ(grid(2, 2), nullptr);
    EXPECT_EQ(grid(1, 1), before[3]);
}

TEST(Array2D, ShrinkingKeepsExactlyTheInnerEntriesInOrder) {
    Array2D<Cell> grid(3, 4, true);
    // These have flat indices 0, 1, 3 and 4 in the old grid, so simply cutting the list after four
    // entries would keep the wrong ones.
    const auto keep = std::vector{grid(0, 0), grid(1, 0), grid(0, 1), grid(1, 1)};
    grid.Resize(2, 2, true);
    EXPECT_EQ(grid.data, keep);
    grid.Resize(0, 0, true);
    // A size of zero is allowed and leaves nothing; only the negative width is refused.
    EXPECT_EQ(grid.Count(), 0);
    EXPECT_THROW(grid.Resize(-1, 2, true), std::invalid_argument);
}

TEST(Array2D, ElementIndexContainsAndRemove) {
    Array2D<Cell> grid(3, 2, true);
    const auto fifth = grid.data[5];
    // Index 5 at width 3 gives x = 5 % 3 = 2 and y = 5 / 3 = 1.
    EXPECT_EQ(grid.ElementIndex(fifth), std::make_pair(2, 1));
    const auto stranger = std::make_shared<Cell>();
    EXPECT_EQ(grid.ElementIndex(stranger), std::make_pair(-1, -1));
    EXPECT_TRUE(grid.Contains(fifth));
    EXPECT_FALSE(grid.Contains(stranger));
    EXPECT_FALSE(grid.Remove(stranger));
    EXPECT_TRUE(grid.Remove(fifth));
    // Removing shortens the list instead of leaving a null, so the count no longer equals width
    // times height.
    EXPECT_EQ(grid.Count(), 5);
    EXPECT_FALSE(grid.Contains(fifth));
}

TEST(Array2D, PopulateAppendsSharedOrMadeEntries) {
    Array2D<Cell> grid(2, 1, true);
    auto same = std::make_shared<Cell>();
    // Appends past the 2 by 1 area, and both new slots share one object.
    grid.Populate(same, 2);
    EXPECT_EQ(grid.Count(), 4);
    EXPECT_EQ(grid.data[2], same);
    EXPECT_EQ(grid.data[3], same);
    std::vector<int> indices;
    grid.Populate(3, [&](int index) {
        indices.push_back(index);
        return std::make_shared<Cell>();
    });
    // The callback gets the position in the whole list, which starts at the current count of 4,
    // not at zero.
    EXPECT_EQ(indices, (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(grid.Count(), 7);
}

TEST(Array2D, CopyToPlacesEntriesFromTheIndex) {
    Array2D<Cell> grid(3, 2, true);
    std::vector<std::shared_ptr<Cell>> array(8);
    // Six entries from index 2 fill the eight slots exactly; from index 3 they would need nine, so
    // the call further down throws.
    grid.CopyTo(array, 2);
    EXPECT_EQ(array[0], nullptr);
    EXPECT_EQ(array[1], nullptr);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(array[static_cast<std::size_t>(i + 2)], grid.data[static_cast<std::size_t>(i)]);
    EXPECT_THROW(grid.CopyTo(array, 3), std::out_of_range);
}

TEST(Array2D, CloneCopiesCopyableEntriesAndOtherwiseMakesFreshOnes) {
    Array2D<CopyableCell> grid(2, 1, true);
    grid(1, 0)->tag = "marked";
    Array2D<CopyableCell> clone = grid.Clone();
    EXPECT_NE(clone(1, 0), grid(1, 0));
    EXPECT_EQ(clone(1, 0)->tag, "marked");
    EXPECT_EQ(CoordinatesOf(clone), CoordinatesOf(grid));

    Array2D<CopyableCell> target(5, 5, false);
    // Copy replaces the target's size as well as its entries: 5 by 5 becomes 2 by 1.
    target.Copy(grid);
    EXPECT_EQ(target.Width(), 2);
    EXPECT_EQ(target.Height(), 1);
    EXPECT_EQ(target(1, 0)->tag, "marked");
    EXPECT_NE(target(1, 0), grid(1, 0));

    Array2D<Cell> plain(2, 1, true);
    plain(0, 0)->tag = "marked";
    Array2D<Cell> fresh = plain.Clone();
    // A plain cell has no Clone, so the grid makes new ones: coordinates are right but the tag is
    // lost.
    EXPECT_EQ(fresh(0, 0)->tag, "");
    EXPECT_EQ(CoordinatesOf(fresh), (Coords{{0, 0}, {1, 0}}));
}

}  // namespace
