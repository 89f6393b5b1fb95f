/*
 * Checks the two steps that let alike walls be drawn together. BatchKeys gives meshes and
 * materials small numbers that are equal when the things are interchangeable, and StaticBatches
 * uses such keys to merge renderers into larger meshes. Both remember earlier results, so much of
 * the testing changes something after its first use and asks again.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/batch_keys.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/static_batches.h"

namespace {

using namespace Engine;
using namespace Engine::Render;

TEST(BatchKeys, MeshesOfEqualGeometryShareAKeyUntilOneChanges) {
    BatchKeys keys;
    auto a = Primitives::Box({1, 2, 3}), b = Primitives::Box({1, 2, 3}), c = Primitives::Box({1, 2, 4});
    EXPECT_EQ(keys.MeshKey(*a), keys.MeshKey(*b)) << "made apart, equal geometry";
    EXPECT_NE(keys.MeshKey(*a), keys.MeshKey(*c));
    b->SetData(c->Vertices(), c->Indices());
    EXPECT_EQ(keys.MeshKey(*b), keys.MeshKey(*c)) << "new geometry, new key";
    EXPECT_NE(keys.MeshKey(*b), keys.MeshKey(*a));
    // Dynamic meshes are never compared: each keeps its own key through its rebuilds.
    auto d = Primitives::Box({1, 2, 3}), e = Primitives::Box({1, 2, 3});
    // Marked before the first key is asked for, so the two never share one although their geometry
    // is equal.
    d->SetDynamic(true);
    e->SetDynamic(true);
    const std::uint32_t dKey = keys.MeshKey(*d);
    EXPECT_NE(dKey, keys.MeshKey(*e));
    d->SetData(c->Vertices(), c->Indices());
    EXPECT_EQ(keys.MeshKey(*d), dKey);
}

TEST(BatchKeys, MeshReleasedAndAnotherMadeAtItsAddressGetsItsOwnKey) {
    BatchKeys keys;
    auto box = Primitives::Box();
    auto sphere = Primitives::Sphere();
    const std::uint32_t sphereKey = keys.MeshKey(*sphere);
    keys.MeshKey(*box);
    // Frees the box after its key was handed out, so its address can be used again by a mesh made
    // below.
    box.reset();
    // Whatever lands at the old address, equal geometry means equal keys and nothing else.
    for (int i = 0; i < 8; ++i) {
        // Both meshes die at the end of each pass, which makes reused addresses likely. A key
        // remembered by address alone could then give a sphere the key of a box.
        auto s = Primitives::Sphere();
        EXPECT_EQ(keys.MeshKey(*s), sphereKey);
        auto b = Primitives::Box();
        EXPECT_NE(keys.MeshKey(*b), sphereKey);
    }
}

TEST(BatchKeys, MaterialsCompareByShaderAndPropertiesButTheirColour) {
    auto texture = std::make_shared<Texture2D>(2, 2);
    struct Case {
        const char* name;
        std::function<void(Material&)> change;
        bool same;
    };
    const Case cases[] = {
        {"alike", [](Material&) {}, true},
        {"other colour",
         [](Material& m) {
             m.SetColor({0, 1, 0, 1});
         },
         true},
        {"other property colour",
         [](Material& m) {
             // Only the main colour is left out of the comparison; a colour stored under a
             // property name counts like any other property.
             m.SetColor("_Tint", {0, 1, 0, 1});
         },
         false},
        {"other float", [](Material& m) { m.SetFloat("_Gloss", 0.5f); }, false},
        {"a texture", [&](Material& m) { m.SetMainTexture(texture); }, false},
        {"other shader", [](Material& m) { m.SetShader(ShaderLibrary::Find("Engine/Unlit")); }, false},
    };
    for (const Case& c : cases) {
        // Fresh keys for each case, so no look from an earlier case plays a part.
        BatchKeys keys;
        auto a = Material::Lit({1, 0, 0, 1});
        auto b = Material::Lit({1, 0, 0, 1});
        c.change(*b);
        EXPECT_EQ(keys.MaterialKey(*a) == keys.MaterialKey(*b), c.same) << c.name;
    }
}

TEST(BatchKeys, MaterialChangesAndCopiesAreSeen) {
    BatchKeys keys;
    auto a = Material::Lit({1, 0, 0, 1});
    auto copy = std::make_shared<Material>(*a);
    // The copy is asked first on purpose: the key is created for it and the original joins in.
    // Changing the copy below then shows whether the key depends on the material that brought it
    // in.
    const std::uint32_t key = keys.MaterialKey(*copy);  // the first of its look
    EXPECT_EQ(keys.MaterialKey(*a), key);
    const std::uint64_t version = copy->Version();
    copy->SetFloat("_Gloss", 0.0f);
    // Only the first of these two calls raises the version, because the second finds the value
    // already there.
    copy->SetFloat("_Gloss", 0.0f);
    EXPECT_EQ(copy->Version(), version + 1) << "setting the value it has is no change";
    EXPECT_NE(keys.MaterialKey(*copy), key) << "the copy changed, not the original";
    EXPECT_EQ(keys.MaterialKey(*a), key);
    // A blue material gets the same key as the red original because the main colour does not
    // count.
    EXPECT_EQ(keys.MaterialKey(*Material::Lit({0, 0, 1, 1})), key)
        << "the look outlives the change of its first";
}

struct Level {
    Scene scene;
    BatchKeys keys;
    std::shared_ptr<Material> stone = Material::Lit({0.5f, 0.5f, 0.5f, 1});
    std::vector<MeshRenderer*> renderers;
    // The renderer is also noted in a list, in the order of the calls. The tests pass that list to
    // Update, so they can drop a renderer from it while its object stays in the scene.
    MeshRenderer& Add(const glm::vec3& at, std::shared_ptr<Material> material, int layer = 0) {
        auto& o = scene.CreateObject("Wall");
        o.SetLayer(layer);
        o.transform().SetPosition(at);
        renderers.push_back(
            &o.AddComponent<MeshRenderer>(Primitives::Box({2, 1, 0.5f}), std::move(material)));
        return *renderers.back();
    }
};

TEST(StaticBatches, MergeByMaterialLayerAndGroundSquareInWorldSpace) {
    Level level;
    const float cell = StaticBatches::kCellSize;
    level.Add({1, 0.5f, 1}, level.stone);
    level.Add({5, 0.5f, 3}, Material::Lit({0.5f, 0.5f, 0.5f, 1}));  // an alike material: same batch
    level.Add({3, 0.5f, 1}, level.stone, 4);                        // another layer
    level.Add({1, 0.5f, 1}, Material::Lit({1, 0, 0, 1}));           // another colour
    // One unit past the edge of the first square, so it stays apart although material and layer
    // are the same.
    level.Add({cell + 1, 0.5f, 1}, level.stone);                    // the next square
    StaticBatches batches;
    batches.Update(level.renderers, level.keys);
    // Five renderers make four batches: the first two merge, and the other layer, the other colour
    // and the next square stay alone. Material keys ignore the main colour, so the batches have to
    // tell colours apart themselves.
    ASSERT_EQ(batches.Batches().size(), 4u);
    const StaticBatches::Batch& first = batches.Batches()[0];
    EXPECT_EQ(first.mesh->TriangleCount(), 24) << "two boxes";
    // The merged bounds are the members' world bounds, which is what culling tests.
    EXPECT_EQ(first.mesh->LocalBounds().min, glm::vec3(0, 0, 0.75f));
    // The boxes are 2 x 1 x 0.5. The one at x 1, z 1 covers x 0 to 2 and z 0.75 to 1.25, the one
    // at x 5, z 3 covers x 4 to 6 and z 2.75 to 3.25; together they span x 0 to 6 and z 0.75 to
    // 3.25.
    EXPECT_EQ(first.mesh->LocalBounds().max, glm::vec3(6, 1, 3.25f));
    EXPECT_EQ(batches.Batches()[1].layer, 4);

    const Mesh* before = first.mesh.get();
    batches.Update(level.renderers, level.keys);
    EXPECT_EQ(batches.Batches()[0].mesh.get(), before) << "the same renderers: nothing merged again";
    // Takes out the second box of the first batch, which leaves one box of 12 triangles.
    level.renderers.erase(level.renderers.begin() + 1);
    batches.Update(level.renderers, level.keys);
    EXPECT_EQ(batches.Batches()[0].mesh->TriangleCount(), 12) << "one renderer fewer: merged anew";
    // Three of the four remaining renderers share this material, and the list itself is unchanged.
    // Update has to notice the new colour: the first box joins the red one, while the other layer
    // and the next square still stand alone, which makes three.
    level.stone->SetColor({1, 0, 0, 1});
    batches.Update(level.renderers, level.keys);
    EXPECT_EQ(batches.Batches().size(), 3u) << "recoloured: now alike the red one, merged with it";
}

}  // namespace
