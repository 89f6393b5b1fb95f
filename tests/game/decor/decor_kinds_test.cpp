// Decor in a level file: how it is read, what the content check refuses and where, and what a
// piece is once built (its look on the decor layer, a collider only where authored).
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/content_loader.h"
#include "game/content/level_builder.h"

namespace {

using namespace Game::Content;

// Puts a decor list into an otherwise valid small level, so that a reported problem can only come
// from the decor. The argument is the whole JSON array, brackets included.
std::string LevelWithDecor(const std::string& decor) {
    return R"({ "name": "T", "maxLevelTime": 30, "floor": { "size": [10, 10] },
               "finish": { "position": [0, 0, 4] }, "player": { "position": [0, 0, -4] },
               "spawnPoints": [], "decor": )" +
           decor + "}";
}

// One faulty decor list and the problem it must cause. The location is compared as a beginning and
// the reason as a part, so a row can leave out the details it does not care about.
struct BadDecor {
    const char* what;
    const char* decor;
    const char* location;
    const char* reason;  // a part of the message
};

// Each row holds exactly one fault, and the test demands exactly one problem for it: a second
// report caused by the first fault fails too. The first row puts a valid chair before the unknown
// kind, so the expected index 1 proves that the location counts the pieces and does not just name
// the first.
TEST(DecorContent, EachFaultIsNamedByFileAndLocation) {
    const BadDecor cases[] = {
        {"unknown kind",
         R"([{ "type": "Chair", "position": [0, 0, 0] }, { "type": "Throne", "position": [1, 0, 0] }])",
         "/decor/1/type", "unknown decor type 'Throne'"},
        {"flat size", R"([{ "type": "Table", "position": [0, 0, 0], "size": [1, 0, 1] }])", "/decor/0/size",
         "a table needs a positive size"},
        {"solid rug", R"([{ "type": "Rug", "position": [0, 0, 0], "collider": true }])", "/decor/0/collider",
         "a rug lies flat"},
        {"solid painting", R"([{ "type": "Painting", "position": [0, 1, 0], "collider": true }])",
         "/decor/0/collider", "lies flat"},
        {"no position", R"([{ "type": "Sofa" }])", "/decor/0", "position"},
        {"unknown key", R"([{ "type": "Lamp", "position": [0, 0, 0], "colour": [1, 0, 0, 1] }])", "/decor/0",
         "colour"},
    };
    for (const BadDecor& c : cases) {
        SCOPED_TRACE(c.what);
        ContentProblems problems;
        // The level returned is of no interest here; the faults are gathered in the problems
        // object, which is new for each row so that none carry over.
        ContentLoader::ReadLevel(LevelWithDecor(c.decor), "level99.json", problems, ContentKinds::Standard());
        ASSERT_EQ(problems.All().size(), 1u) << problems.Report();
        const ContentProblem& p = problems.All()[0];
        EXPECT_EQ(p.file, "level99.json");
        // Only the beginning has to match: "/decor/0" also accepts a location further inside that
        // piece, such as one of its keys.
        EXPECT_EQ(p.location.substr(0, std::string(c.location).size()), c.location) << p.location;
        EXPECT_NE(p.reason.find(c.reason), std::string::npos) << p.reason;
    }
}

// Reads one piece of every registered kind, giving only its type and position, so whatever else a
// kind needs must come from its defaults. The list of names comes from the registry itself, which
// means a newly added kind is tested without a change here.
TEST(DecorContent, EveryKindReadsWithItsOwnDefaults) {
    const ContentKinds& kinds = ContentKinds::Standard();
    const std::vector<std::string> names = kinds.decor.Names();
    // These kinds must be registered, but more are allowed: the floors test below also uses
    // "Paving".
    for (const char* expected : {"Bed", "Carpet", "Chair", "Counter", "Lamp", "Painting", "Plant", "Planks",
                                 "Rug", "Shelf", "Sofa", "Table", "Tiles"})
        EXPECT_TRUE(kinds.decor.Contains(expected)) << expected;
    // Builds one array with a comma before every entry but the first; the closing bracket is added
    // where the level is read.
    std::string all = "[";
    for (std::size_t i = 0; i < names.size(); ++i)
        all += (i ? ", " : "") + std::string(R"({ "type": ")") + names[i] + R"(", "position": [0, 0, 0] })";
    ContentProblems problems;
    const LevelDesc level = ContentLoader::ReadLevel(LevelWithDecor(all + "]"), "t.json", problems, kinds);
    EXPECT_TRUE(problems.Empty()) << problems.Report();
    // One description for each entry: a kind dropped on the way would show here even if no problem
    // was reported.
    ASSERT_EQ(level.decor.size(), names.size());
    for (const DecorDesc& d : level.decor)
        EXPECT_TRUE(d.build) << d.type;
}

// A level with a solid sofa, a plain table turned a quarter, and a rug.
class BuiltDecor : public ::testing::Test {
  protected:
    // Each test gets its own fixture and so its own scene. The root belongs to that scene, and the
    // pointer is only valid while the scene lives.
    Engine::Scene scene;
    Engine::GameObject* root = nullptr;

    void SetUp() override {
        ContentProblems problems;
        const LevelDesc level = ContentLoader::ReadLevel(
            LevelWithDecor(R"([{ "type": "Sofa", "name": "Couch", "position": [2, 0, 1], "collider": true,
                                  "size": [2, 0.8, 0.9] },
                                { "type": "Table", "position": [-2, 0, 0], "heading": 90 },
                                { "type": "Rug", "position": [0, 0, 0] }])"),
            "t.json", problems, ContentKinds::Standard());
        // A level that did not read cleanly stops the setup here, before anything is built from
        // it.
        ASSERT_TRUE(problems.Empty()) << problems.Report();
        root = &scene.CreateObject("Level");
        // The skin lookup can answer null because the level lists no spawn points and these tests
        // look only at the decor.
        LevelBuilder([](const std::string&) { return nullptr; }).Build(*root, level);
    }
    // Pieces are numbered in the order they are written in the level: 0 is the sofa, 1 the table,
    // 2 the rug. Adding a piece before the end of the list shifts the numbers the tests use.
    Engine::Transform& Piece(int i) { return root->transform().Find("Decor")->GetChild(i); }
};

// The collider has to follow the authored size and position, not the shape of the mesh, so the
// expected numbers are those written in the level.
TEST_F(BuiltDecor, ASolidPieceBlocksPathsWithABoxOfItsSize) {
    Engine::GameObject& couch = Piece(0).gameObject();
    EXPECT_EQ(couch.Name(), "Couch");
    EXPECT_EQ(couch.Layer(), Engine::Layers::Obstacle) << "the path finder's grid avoids obstacles";
    auto* box = couch.GetComponent<Engine::Physics::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->IsTrigger());
    EXPECT_EQ(box->Size(), glm::vec3(2, 0.8f, 0.9f));
    // Half of the height 0.8: with the piece itself at y 0, the box reaches from 0 to 0.8.
    EXPECT_FLOAT_EQ(box->Center().y, 0.4f) << "the box stands on the floor";
    EXPECT_EQ(Piece(0).Position(), glm::vec3(2, 0, 1));
}

// Searches the children as well, inactive ones included, so a collider hidden on the look would be
// found. The piece stays on the default layer; only the object that carries its mesh is on the
// decor layer, as the next test checks.
TEST_F(BuiltDecor, PiecesNotMadeSolidHaveNoCollider) {
    for (int i : {1, 2}) {
        Engine::GameObject& piece = Piece(i).gameObject();
        SCOPED_TRACE(piece.Name());
        EXPECT_TRUE(piece.GetComponentsInChildren<Engine::Physics::BoxCollider>(true).empty());
        EXPECT_EQ(piece.Layer(), Engine::Layers::Default);
    }
}

TEST_F(BuiltDecor, EveryLookIsAStaticMeshOnTheDecorLayer) {
    for (int i = 0; i < 3; ++i) {
        auto renderers = Piece(i).gameObject().GetComponentsInChildren<Engine::Render::MeshRenderer>(true);
        // Exactly one renderer for a whole piece: its parts are joined in a single mesh, not drawn
        // one by one.
        ASSERT_EQ(renderers.size(), 1u);
        EXPECT_TRUE(renderers[0]->IsStatic());
        EXPECT_EQ(renderers[0]->gameObject().Layer(), Engine::Layers::Decor);
        // White leaves the vertex colours as they are, so pieces of different colours do not need
        // materials that differ in colour.
        EXPECT_EQ(renderers[0]->GetMaterial()->Color(), glm::vec4(1.0f)) << "colours are in the vertices";
    }
}

TEST_F(BuiltDecor, TheHeadingTurnsThePiece) {
    // The table is longer across (x) than deep: turned a quarter, it is long along z in the world.
    auto* table = Piece(1).gameObject().GetComponentInChildren<Engine::Render::MeshRenderer>();
    // The bounds are in the mesh's own space, before the heading is applied, so they are the same
    // for a turned piece and an unturned one.
    const Engine::Render::Bounds local = table->GetMesh()->LocalBounds();
    // Turns the half width, a vector along x, by the piece's heading. At 90 degrees its full
    // length must end up along z with nothing left on x; the absolute value below accepts either
    // direction of turning, and the small tolerance covers rounding.
    const glm::vec3 across = Piece(1).TransformDirection({local.Extents().x, 0, 0});
    EXPECT_NEAR(std::abs(across.z), local.Extents().x, 1e-4f);
    EXPECT_NEAR(across.x, 0.0f, 1e-4f);
}

// The world heights a renderer's mesh spans.
std::pair<float, float> Heights(const Engine::GameObject& o) {
    // Takes the first renderer found on the object or below it, so this fits objects that have one
    // mesh.
    const auto* r = o.GetComponentInChildren<Engine::Render::MeshRenderer>();
    const Engine::Render::Bounds b = r->GetMesh()->LocalBounds();
    // Only the world height is added to the mesh's own bounds, which is right as long as the
    // object is neither tilted nor scaled in height. For a flat sheet both results are equal.
    const float y = r->transform().Position().y;
    return {y + b.min.y, y + b.max.y};
}

// A floor laid over a guarded room must not share a height with the carpet the area lays (the
// two would flicker through each other) and must stay under the tint of a dark area.
TEST(DecorFloors, LieBetweenAnAreasCarpetAndItsTint) {
    // Both areas have the same centre and size, and every floor is laid at their middle at height
    // 0, so all the layers lie over one another. Only the heights each kind picks for itself can
    // keep them apart.
    ContentProblems problems;
    const LevelDesc level = ContentLoader::ReadLevel(
        R"({ "name": "T", "maxLevelTime": 30, "floor": { "size": [10, 10] },
             "finish": { "position": [0, 0, 4] }, "player": { "position": [0, 0, -4] }, "spawnPoints": [],
             "areas": [ { "type": "PrivateArea", "name": "Office", "center": [0, 1, 0], "size": [10, 2, 10] },
                        { "type": "DarkArea", "name": "Hall", "center": [0, 1, 0], "size": [10, 2, 10] } ],
             "decor": [ { "type": "Tiles", "position": [0, 0, 0] }, { "type": "Planks", "position": [0, 0, 0] },
                        { "type": "Paving", "position": [0, 0, 0] }, { "type": "Carpet", "position": [0, 0, 0] } ] })",
        "t.json", problems, ContentKinds::Standard());
    ASSERT_TRUE(problems.Empty()) << problems.Report();
    Engine::Scene scene;
    Engine::GameObject& root = scene.CreateObject("Level");
    LevelBuilder([](const std::string&) { return nullptr; }).Build(root, level);
    // The areas' objects are found by the area's name with a word added: "Office" gives "Office
    // Carpet" and "Hall" gives "Hall Floor".
    const Engine::GameObject* carpet = scene.Find("Office Carpet");
    const Engine::GameObject* tint = scene.Find("Hall Floor");
    ASSERT_TRUE(carpet && tint);
    // The edges that face the gap: the carpet's top and the tint's bottom. Every floor has to fit
    // between them.
    const float carpetTop = Heights(*carpet).second, tintAt = Heights(*tint).first;
    Engine::Transform& decor = *root.transform().Find("Decor");
    // One child for each decor entry; without this check the loop below could ask for a child that
    // does not exist.
    ASSERT_EQ(decor.ChildCount(), 4);
    for (int i = 0; i < 4; ++i) {
        const Engine::GameObject& floor = decor.GetChild(i).gameObject();
        SCOPED_TRACE(floor.Name());
        const auto [low, high] = Heights(floor);
        // The lowest point is compared with the carpet and the highest with the tint, each with
        // 0.001 to spare, so a thick floor cannot pass by having only one of its faces in the gap.
        EXPECT_GT(low, carpetTop + 1e-3f) << "clear of the area's carpet";
        EXPECT_LT(high, tintAt - 1e-3f) << "under the dark area's tint";
    }
}

}  // namespace
