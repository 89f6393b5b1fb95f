/*
 * Runs small levels with key, door and attire props, and an altered catalog, through the content
 * loader and looks at the problems it collects. The catalog and the level go into one ContentSet
 * before CheckSet runs, because an attire prop can be matched to the catalog only once both are
 * there. One ContentProblems gathers the findings of reading and checking alike.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "game/content/content_kinds.h"
#include "game/content/content_loader.h"

namespace {
using namespace Game::Content;

// The prop text is put between the brackets of the array as it is, so it may hold several objects
// separated by commas.
std::string LevelWith(const std::string& prop) {
    return R"({ "name": "T", "maxLevelTime": 30, "floor": { "size": [10, 10] },
        "finish": { "position": [0, 0, 4] }, "player": { "position": [0, 0, -4] }, "spawnPoints": [],
        "props": [ )" +
           prop + " ] }";
}

std::string ShippedCatalog() {
    std::ifstream in(std::filesystem::path(QF_ASSETS_DIR) / "catalog.json");
    return {std::istreambuf_iterator<char>(in), {}};
}

// Each faulty key, door or attire pick-up is reported with what is wrong; the attire name is
// resolved against the catalog by the content check.
TEST(ItemKinds, FaultyKeysDoorsAndAttireAreReported) {
    struct Case {
        const char* prop;
        const char* mention;
    };
    for (const Case& c : {
             Case{R"({ "type": "Key", "position": [0, 0, 0] })", "number"},
             Case{R"({ "type": "Key", "position": [0, 0, 0], "number": 2, "door": 2 })", "unknown field"},
             Case{R"({ "type": "Door", "position": [0, 0, 0], "number": 1, "width": 0 })", "positive width"},
             Case{R"({ "type": "Door", "position": [0, 0, 0], "number": 1, "reach": -1 })", "above zero"},
             Case{R"({ "type": "Attire", "position": [0, 0, 0] })", "attire"},
             Case{R"({ "type": "Attire", "position": [0, 0, 0], "attire": "crown" })",
                  "unknown attire 'crown'"},
         }) {
        SCOPED_TRACE(c.prop);
        // Fresh for each case, so a finding about one prop cannot satisfy the expectation of the
        // next.
        ContentProblems problems;
        ContentSet set;
        set.catalog =
            ContentLoader::ReadCatalog(ShippedCatalog(), "catalog.json", problems, ContentKinds::Standard());
        // A catalog that does not read cleanly stops the test here, so its problems are not
        // mistaken for those of the level.
        ASSERT_TRUE(problems.Empty()) << problems.Report();
        set.levels.push_back(
            ContentLoader::ReadLevel(LevelWith(c.prop), "t.json", problems, ContentKinds::Standard()));
        ContentLoader::CheckSet(set, problems);
        EXPECT_TRUE(problems.Mentions(c.mention)) << problems.Report();
    }
}

TEST(ItemKinds, AGoodPairAndAKnownAttireRaiseNothing) {
    ContentProblems problems;
    ContentSet set;
    set.catalog =
        ContentLoader::ReadCatalog(ShippedCatalog(), "catalog.json", problems, ContentKinds::Standard());
    // Key and door share the number 2. The door gives no width or reach, so the test also needs
    // both to be optional.
    set.levels.push_back(
        ContentLoader::ReadLevel(LevelWith(R"({ "type": "Key", "position": [1, 0, 0], "number": 2 },
                     { "type": "Door", "position": [0, 0, 2], "number": 2, "color": "#123456" },
                     { "type": "Attire", "position": [-1, 0, 0], "attire": "cap" })"),
                                 "t.json", problems, ContentKinds::Standard()));
    ContentLoader::CheckSet(set, problems);
    EXPECT_TRUE(problems.Empty()) << problems.Report();
}

TEST(ItemKinds, CatalogAttireNeedsAKnownTypeAndAUniqueName) {
    std::string catalog = ShippedCatalog();
    const std::string cap = R"({ "name": "cap", "color": "#aa3333", "type": "Head" })";
    const auto at = catalog.find(cap);
    // The entry must match the file's text exactly; going on with npos would make replace throw.
    ASSERT_NE(at, std::string::npos);
    // This adds a single tophat, so the "defined twice" report depends on the shipped catalog
    // having one already.
    catalog.replace(at, cap.size(),
                    R"({ "name": "cap", "type": "Hands" }, { "name": "tophat", "type": "Head" })");
    ContentProblems problems;
    ContentSet set;
    set.catalog = ContentLoader::ReadCatalog(catalog, "catalog.json", problems, ContentKinds::Standard());
    ContentLoader::CheckSet(set, problems);
    EXPECT_TRUE(problems.Mentions("unknown attire type 'Hands'")) << problems.Report();
    EXPECT_TRUE(problems.Mentions("attire 'tophat' is defined twice")) << problems.Report();
}

}  // namespace
