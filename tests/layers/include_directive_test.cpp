/*
 * Checks the include reader on one text that mixes valid directives with lines that only resemble
 * them.
 */
#include "layers/include_directive.h"

#include <gtest/gtest.h>

namespace {
using QfTest::Layers::IncludeDirective;

TEST(IncludeDirective, ReadsEveryFormWithItsLine) {
    const auto found = IncludeDirective::ReadAll(
        "#include \"game/base/skin.h\"\n"
        "  #  include <vector>\n"
        "// text\n"
        "#include_next <stdlib.h>\n"
        "#define include \"x.h\"\n"
        "#include MACRO_HEADER\n"
        "#include \"unclosed.h\n"
        "#\tinclude\t\"engine/core/scene.h\"  // why");
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].line, 1);
    EXPECT_TRUE(found[0].quoted);
    EXPECT_EQ(found[0].path, "game/base/skin.h");
    EXPECT_EQ(found[1].line, 2);
    EXPECT_FALSE(found[1].quoted);
    EXPECT_EQ(found[1].path, "vector");
    EXPECT_EQ(found[2].line, 8);
    EXPECT_EQ(found[2].path, "engine/core/scene.h");
}

}  // namespace
