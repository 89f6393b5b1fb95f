/*
 * Runs the layer checker over small fixture checkouts and compares what it reports with tables
 * written out by hand. The first test builds one checker for each tree, runs its three checks and
 * hands each result to a shared comparison helper. The second asks about single pairs of include
 * paths against the clean tree, where only the yes or no matters and not the wording. Both find
 * the trees through a directory macro that must be defined when this is compiled.
 */
#include "layers/layer_check.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {
namespace fs = std::filesystem;
using QfTest::Layers::LayerCheck;
using QfTest::Layers::LayerViolation;

// Mirrors LayerViolation field by field, except that the rule is matched as a substring, so an
// entry quotes only the part of the message it cares about.
struct Expected {
    std::string file;
    int line;
    std::string subject;
    std::string ruleFragment;
};

// Compares by position, so expected entries must stand in the order the check reports them.
void ExpectFound(const std::vector<LayerViolation>& found, const std::vector<Expected>& expected) {
    std::string all;
    for (const auto& v : found)
        all += v.Message() + "\n";
    // Stops here on a mismatch, since the loop below indexes both vectors with one counter. The
    // fatal assertion leaves only this helper, so the caller still runs the remaining checks, and
    // the joined messages show what was actually found.
    ASSERT_EQ(found.size(), expected.size()) << all;
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].file, expected[i].file);
        EXPECT_EQ(found[i].line, expected[i].line);
        EXPECT_EQ(found[i].subject, expected[i].subject);
        EXPECT_NE(found[i].rule.find(expected[i].ruleFragment), std::string::npos)
            << found[i].rule << "\nshould say: " << expected[i].ruleFragment;
    }
}

// Small checkouts under fixtures/, each with the faults it is named after (clean has none).
struct Case {
    const char* tree;
    // An empty list is an expectation too: that check must report nothing for the tree. A fault
    // made for one check thus also shows that the others stay quiet.
    std::vector<Expected> includes;
    std::vector<Expected> folders;
    std::vector<Expected> claims;
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"clean", {}, {}, {}},
        {"upward",
         {{"src/low/l.h", 3, "#include \"high/h.h\"",
           "low may not include high, which is above it in the layer table of src/README.md (low <- high"},
          {"src/low/l.h", 4, "#include \"high/planned.h\"", "low may not include high, which is above it"}},
         {},
         {}},
        {"sibling",
         {{"src/left/l.cpp", 2, "#include \"right/r.h\"",
           "left may not include right: they are siblings in the layer table of src/README.md"}},
         {},
         {}},
        {"nested_upward",
         {{"src/low/bottom/b.h", 2, "#include \"low/top/t.h\"",
           "low/bottom may not include low/top, which is above it in the layer table of src/low/README.md"}},
         {},
         {}},
        {"only_from",
         {{"src/low/open/o.h", 2, "#include \"low/secret/s.h\"", "low/secret may be included only from app"},
          {"src/mid/m.cpp", 1, "#include \"../low/secret/s.h\"", "low/secret may be included only from app"}},
         {},
         {}},
        {"unlisted",
         {{"src/loose.h", 1, "#include \"low/l.h\"", "loose.h lies outside the folders of the layer table"},
          {"src/stray/s.cpp", 1, "#include \"low/l.h\"", "stray is not in the layer table of src/README.md"}},
         {{"src/stray", 0, "folder stray", "not in the layer table of src/README.md"}},
         {}},
        {"false_claim",
         {},
         {},
         {{"src/high/README.md", 4, "\"Must not include: `low`\"", "the layer tables let high include low"}}},
    };
    return cases;
}

TEST(LayerCheck, FixtureTreesFailOnExactlyTheirFaults) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.tree);
        // One checker serves all three checks; the traces name the tree and the check, because a
        // failure inside the helper would otherwise point at the same lines for every case.
        const LayerCheck check(fs::path(QF_LAYER_FIXTURES_DIR) / c.tree);
        {
            SCOPED_TRACE("includes");
            ExpectFound(check.CheckIncludes(), c.includes);
        }
        {
            SCOPED_TRACE("folders");
            ExpectFound(check.CheckTablesNameEveryFolder(), c.folders);
        }
        {
            SCOPED_TRACE("README claims");
            ExpectFound(check.CheckReadmeClaims(), c.claims);
        }
    }
}

// Includes of the clean tree's kind, asked directly: the first folder the paths do not share decides.
TEST(LayerCheck, TheFirstFolderNotSharedDecides) {
    const LayerCheck check(fs::path(QF_LAYER_FIXTURES_DIR) / "clean");
    struct Row {
        const char* from;
        const char* to;
        bool allowed;
    };
    // For low/bottom/b.h to low/top/t.h the shared folder is low, so bottom is weighed against
    // top. For high/h.cpp to low/secret/s.h the order alone would allow it, but the only-from rule
    // still refuses.
    const Row rows[] = {
        {"high/h.cpp", "low/top/t.h", true},          // two levels down
        {"mid_a/a.h", "mid_a/a_detail.h", true},      // same folder
        {"low/top/t.h", "low/bottom/b.h", true},      // down inside low
        {"low/bottom/b.h", "low/top/t.h", false},     // up inside low
        {"low/secret/s.h", "low/top/t.h", false},     // siblings inside low
        {"low/bottom/b.h", "low/absent/x.h", false},  // up to a folder not made yet
        {"mid_b/b.h", "low/top/t.h", true},           // down across folders, whatever low's table says
        {"low/top/t.h", "mid_b/b.h", false},          // up across folders
        {"app/main.cpp", "low/secret/s.h", true},     // the one folder allowed in
        {"low/secret/s.h", "low/secret/x.h", true},   // inside the guarded folder
        {"high/h.cpp", "low/secret/s.h", false},      // above it, yet not allowed in
        {"app/main.cpp", "app/main.h", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.from) + " -> " + row.to);
        // Forbids returns a reason when the include is refused, so an empty result means allowed.
        EXPECT_EQ(!check.Forbids(row.from, row.to).has_value(), row.allowed);
    }
}

}  // namespace
