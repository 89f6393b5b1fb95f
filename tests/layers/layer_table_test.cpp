/*
 * Checks table parsing on inline markdown: which block is read, how its lines become levels, and
 * which texts yield no table.
 */
#include "layers/layer_table.h"

#include <gtest/gtest.h>

namespace {
using QfTest::Layers::LayerTable;

TEST(LayerTable, ReadsTheFirstLayersBlockBottomFirstWithSiblingsOnOneLine) {
    const auto table = LayerTable::Parse(
        "# folder\n\n```cpp\nint layers;\n```\n\n```layers\n  base\n\nactors\nprops   flow\r\ncontent\n```\n"
        "```layers\nother\n```\n");
    ASSERT_TRUE(table.has_value());
    struct Row {
        const char* folder;
        std::optional<int> level;
    };
    // "other" stands only in the second block, and "prop" shows that a name must match whole, not
    // as a prefix of "props".
    for (const Row& row : {Row{"base", 0}, Row{"actors", 1}, Row{"props", 2}, Row{"flow", 2},
                           Row{"content", 3}, Row{"other", std::nullopt}, Row{"prop", std::nullopt}}) {
        SCOPED_TRACE(row.folder);
        EXPECT_EQ(table->Level(row.folder), row.level);
    }
    EXPECT_EQ(table->Describe(), "base <- actors <- props flow <- content");
}

TEST(LayerTable, NoTableWithoutAClosedLayersBlock) {
    // The last text opens a block but never closes it, which counts as no table.
    for (const char* text :
         {"", "no block\n", "```layers-only-from\na b\n```\n", "```layers\nbase\nactors\n"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(LayerTable::Parse(text).has_value());
    }
}

}  // namespace
