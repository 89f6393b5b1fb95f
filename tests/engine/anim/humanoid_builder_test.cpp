#include <algorithm>
#include <iostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/anim/animator.h"
#include "engine/anim/humanoid_builder.h"
#include "engine/anim/humanoid_mesh_cache.h"
#include "engine/core/rotation.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"

namespace {

using namespace Engine;
using namespace Engine::Anim;

TEST(HumanoidBuilder, BonesSitWhereABodyHasThem) {
    Scene scene;
    GameObject& model = HumanoidBuilder::Build(scene, {});
    // Moving the model after the build shows that the bones follow it. The x limits below are
    // therefore relative to 5, the model's centre.
    model.transform().SetPosition({5, 0, 2});
    auto* a = model.GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    // Checked first with an assertion, because the lambda below dereferences each bone without
    // testing it.
    for (std::size_t i = 0; i < kHumanBoneCount; ++i)
        ASSERT_NE(a->GetBoneTransform(static_cast<HumanBodyBones>(i)), nullptr)
            << BoneName(static_cast<HumanBodyBones>(i));
    auto pos = [&](HumanBodyBones b) { return a->GetBoneTransform(b)->Position(); };
    // 1.8 is the height of the default look; the model stands at y = 0, so the head's world height
    // can be compared directly.
    EXPECT_NEAR(pos(HumanBodyBones::Head).y, 1.8f, 0.08f) << "the head socket is the top of the head";
    EXPECT_GT(pos(HumanBodyBones::Spine).y, pos(HumanBodyBones::Hips).y);
    EXPECT_GT(pos(HumanBodyBones::RightHand).x, 5.1f) << "the right hand is on the model's +x side";
    EXPECT_LT(pos(HumanBodyBones::LeftUpperArm).x, 5.0f);
    EXPECT_LT(pos(HumanBodyBones::RightLowerLeg).y, pos(HumanBodyBones::RightUpperLeg).y);
}

TEST(HumanoidBuilder, AttachmentSocketsHaveNoChildren) {
    // Attire replaces "the first child" of the head, hips and spine bones, and held objects go
    // under the right hand: those sockets must start empty.
    Scene scene;
    auto* a = HumanoidBuilder::Build(scene, {}).GetComponent<Animator>();
    for (HumanBodyBones b :
         {HumanBodyBones::Head, HumanBodyBones::Hips, HumanBodyBones::Spine, HumanBodyBones::RightHand})
        EXPECT_EQ(a->GetBoneTransform(b)->ChildCount(), 0) << BoneName(b);
}

TEST(HumanoidBuilder, LookSetsColoursAndProportions) {
    Scene scene;
    HumanoidLook tall;
    // Differs clearly from the default 1.8, so a height that was ignored would miss the tolerance
    // of 0.1.
    tall.height = 2.2f;
    tall.shirt = {1, 0, 0, 1};
    GameObject& model = HumanoidBuilder::Build(scene, tall);
    auto* a = model.GetComponent<Animator>();
    EXPECT_NEAR(a->GetBoneTransform(HumanBodyBones::Head)->Position().y, 2.2f, 0.1f);
    Transform* torso = model.transform().Find("HipsJoint/SpineJoint/Torso");
    // The path must match the joint names exactly; a missing part stops the test here, before it
    // is dereferenced.
    ASSERT_NE(torso, nullptr);
    EXPECT_EQ(torso->gameObject().GetComponent<Render::MeshRenderer>()->GetMaterial()->Color(),
              glm::vec4(1, 0, 0, 1));
}

// The renderers below `root` whose object's name starts with `prefix`.
std::vector<Render::MeshRenderer*> RenderersNamed(GameObject& root, const std::string& prefix) {
    std::vector<Render::MeshRenderer*> found;
    for (Render::MeshRenderer* r : root.GetComponentsInChildren<Render::MeshRenderer>())
        if (r->gameObject().Name().rfind(prefix, 0) == 0)
            found.push_back(r);
    return found;
}

// The world positions of a renderer's mesh vertices.
std::vector<glm::vec3> WorldVertices(const Render::MeshRenderer& r) {
    std::vector<glm::vec3> out;
    for (const Render::Vertex& v : r.GetMesh()->Vertices())
        out.push_back(r.transform().TransformPoint(v.position));
    return out;
}

struct OutfitCase {
    const char* part;
    std::size_t pieces;
    const char* piece;     // one of its pieces...
    const char* joint;     // ...hangs on this joint...
    glm::vec4 pieceColor;  // ...in this colour, for a part coloured (0.8, 0.4, 0.2)
};

TEST(HumanoidBuilder, OutfitPartsAreBuiltOnTheirJointsInTheirColours) {
    const glm::vec4 color{0.8f, 0.4f, 0.2f, 1.0f};
    const OutfitCase cases[] = {
        {"cap", 3, "cap:Crown", "HeadJoint", color},
        {"cap", 3, "cap:Peak", "HeadJoint", {0.4f, 0.2f, 0.1f, 1.0f}},  // trim: darker
        {"apron", 3, "apron:Skirt", "HipsJoint", color},
        {"vest", 2, "vest:ShirtFront", "SpineJoint", {0.96f, 0.96f, 0.94f, 1.0f}},  // its own white
        {"gloves", 2, "gloves:Right", "RightLowerArm", color},
        {"scarf", 3, "scarf:Wrap", "SpineJoint", color},
    };
    for (const OutfitCase& c : cases) {
        SCOPED_TRACE(std::string(c.part) + " / " + c.piece);
        Scene scene;
        HumanoidLook look;
        look.outfit = {{c.part, color}};
        GameObject& model = HumanoidBuilder::Build(scene, look);
        EXPECT_EQ(RenderersNamed(model, std::string(c.part) + ":").size(), c.pieces);
        const auto piece = RenderersNamed(model, c.piece);
        ASSERT_EQ(piece.size(), 1u);
        EXPECT_EQ(piece[0]->transform().Parent()->gameObject().Name(), c.joint);
        const glm::vec4 got = piece[0]->GetMaterial()->Color();
        EXPECT_LT(glm::distance(got, c.pieceColor), 0.01f);
    }
    Scene scene;
    GameObject& bare = HumanoidBuilder::Build(scene, {});
    for (Render::MeshRenderer* r : bare.GetComponentsInChildren<Render::MeshRenderer>())
        EXPECT_EQ(r->gameObject().Name().find(':'), std::string::npos) << "no outfit, no garments";
}

TEST(HumanoidBuilder, AnUnknownOutfitPartIsRefusedBeforeAnythingIsBuilt) {
    Scene scene;
    HumanoidLook look;
    look.outfit = {{"cap", {1, 0, 0, 1}}, {"helmet", {1, 0, 0, 1}}};
    try {
        HumanoidBuilder::Build(scene, look);
        FAIL() << "built an unknown part";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("'helmet'"), std::string::npos) << e.what();
    }
    EXPECT_EQ(scene.Find("Model"), nullptr);
}

// Seen from above at phone size, the face is what tells which way someone faces: it must be on
// the model's forward side whatever its heading, and nothing of the head may stand out in
// front of the nose (the hair stays behind the face).
TEST(HumanoidBuilder, TheFaceIsOnTheForwardSide) {
    for (float heading : {0.0f, 90.0f, 215.0f}) {
        SCOPED_TRACE(heading);
        Scene scene;
        GameObject& model = HumanoidBuilder::Build(scene, {});
        model.transform().SetPosition({3, 0, -2});
        model.transform().SetRotation(Euler(0, heading, 0));
        const glm::vec3 forward = model.transform().TransformDirection({0, 0, 1});
        Transform* skull = model.transform().Find("HipsJoint/SpineJoint/HeadJoint/Skull");
        ASSERT_NE(skull, nullptr);
        const glm::vec3 centre = skull->Position();

        glm::vec3 face(0.0f);
        int n = 0;
        for (const char* part : {"LeftEye", "RightEye", "Nose"}) {
            const auto r = RenderersNamed(model, part);
            ASSERT_EQ(r.size(), 1u) << part;
            for (const glm::vec3& v : WorldVertices(*r[0])) {
                face += v;
                ++n;
            }
        }
        face /= static_cast<float>(n);
        glm::vec3 toFace = face - centre;
        toFace.y = 0.0f;
        EXPECT_GT(glm::dot(glm::normalize(toFace), forward), 0.95f) << "the face looks the model's way";
        EXPECT_GT(glm::dot(toFace, forward), 0.09f) << "the face is on the front of the head";

        // The vertex of the head furthest forward is the nose's, the one furthest back the hair's.
        float front = -1e9f, back = 1e9f;
        std::string frontPart, backPart;
        for (Render::MeshRenderer* r :
             skull->Parent()->gameObject().GetComponentsInChildren<Render::MeshRenderer>())
            for (const glm::vec3& v : WorldVertices(*r)) {
                const float along = glm::dot(v - centre, forward);
                if (along > front)
                    front = along, frontPart = r->gameObject().Name();
                if (along < back)
                    back = along, backPart = r->gameObject().Name();
            }
        EXPECT_EQ(frontPart, "Nose");
        EXPECT_EQ(backPart, "Hair");
    }
}

// Fifty characters on a phone's screen: the whole model, dressed, stays a few thousand
// vertices, and a crowd of one skin shares its meshes.
TEST(HumanoidBuilder, ADressedModelStaysLightAndACrowdSharesItsMeshes) {
    Scene scene;
    HumanoidLook guard;
    guard.girth = 1.1f;
    guard.outfit = {{"cap", {0.2f, 0.3f, 0.2f, 1}},   {"epaulettes", {0.8f, 0.6f, 0.2f, 1}},
                    {"badge", {0.9f, 0.8f, 0.3f, 1}}, {"belt", {0.1f, 0.1f, 0.1f, 1}},
                    {"boots", {0.1f, 0.1f, 0.1f, 1}}, {"scarf", {0.9f, 0.2f, 0.2f, 1}}};
    GameObject& first = HumanoidBuilder::Build(scene, guard);
    std::size_t vertices = 0;
    std::set<const Render::Mesh*> meshes;
    for (Render::MeshRenderer* r : first.GetComponentsInChildren<Render::MeshRenderer>()) {
        vertices += r->GetMesh()->Vertices().size();
        meshes.insert(r->GetMesh());
    }
    std::cout << "[ measure ] dressed humanoid: " << vertices << " vertices, "
              << first.GetComponentsInChildren<Render::MeshRenderer>().size() << " parts, " << meshes.size()
              << " meshes\n";
    EXPECT_LE(vertices, 2600u);

    auto& cache = *scene.GetSystem<HumanoidMeshCache>();
    const std::size_t oneSkin = cache.Size();
    for (int i = 0; i < 9; ++i)
        HumanoidBuilder::Build(scene, guard);
    EXPECT_EQ(cache.Size(), oneSkin) << "nine more of the same skin make no new mesh";
    GameObject& another = HumanoidBuilder::Build(scene, guard);
    for (Render::MeshRenderer* r : another.GetComponentsInChildren<Render::MeshRenderer>())
        EXPECT_TRUE(meshes.count(r->GetMesh())) << r->gameObject().Name();
}

// Every limb of every build is one capsule mesh stretched to the limb: a crowd of mixed
// builds draws its limbs in one instanced call, each limb still its own length and girth.
TEST(HumanoidBuilder, LimbsOfEveryBuildShareOneCapsuleStretchedToSize) {
    Scene scene;
    HumanoidLook stout;
    stout.girth = 1.2f;
    stout.height = 1.98f;  // s = 1.1
    GameObject& a = HumanoidBuilder::Build(scene, stout);
    GameObject& b = HumanoidBuilder::Build(scene, {});
    const struct {
        const char* part;
        float radius, height;  // of the standard build
    } limbs[] = {{"Sleeve", 0.065f, 0.34f},
                 {"Forearm", 0.05f, 0.28f},
                 {"Thigh", 0.085f, 0.48f},
                 {"Shin", 0.065f, 0.42f}};
    std::set<const Render::Mesh*> meshes;
    for (const auto& limb : limbs) {
        SCOPED_TRACE(limb.part);
        for (GameObject* model : {&a, &b})
            for (Render::MeshRenderer* r : RenderersNamed(*model, limb.part))
                meshes.insert(r->GetMesh());
        const auto found = RenderersNamed(a, limb.part);
        ASSERT_EQ(found.size(), 2u) << "one on each side";
        // Its size in the joint's space: the parts hang straight from their joints.
        const Render::Bounds bounds = found[0]->GetMesh()->LocalBounds();
        const glm::vec3 size = 2.0f * bounds.Extents() * found[0]->transform().LocalScale();
        // Round across x and z: its sides reach the full width on z, and less between them.
        EXPECT_NEAR(size.z, 2.0f * limb.radius * 1.2f * 1.1f, 1e-3f);
        EXPECT_LE(size.x, size.z + 1e-4f);
        EXPECT_GE(size.x, 0.85f * size.z);
        EXPECT_NEAR(size.y, limb.height * 1.1f, 1e-3f);
    }
    EXPECT_EQ(meshes.size(), 1u) << "all limbs of both builds draw one mesh";
}

// A character casts through its big parts alone, and those through one coarse stand-in that
// every part of characters of every height shares: the shadow map of a crowd is one instanced
// draw of a few corners per part.
TEST(HumanoidBuilder, ShadowsAreCastByBigPartsThroughOneSharedStandIn) {
    Scene scene;
    HumanoidLook guard;
    guard.outfit = {{"cap", {0.2f, 0.3f, 0.2f, 1}},   {"badge", {0.9f, 0.8f, 0.3f, 1}},
                    {"belt", {0.1f, 0.1f, 0.1f, 1}},  {"glasses", {0.1f, 0.1f, 0.1f, 1}},
                    {"boots", {0.1f, 0.1f, 0.1f, 1}}, {"bowTie", {0.1f, 0.1f, 0.1f, 1}}};
    auto casting = [](GameObject& model) {
        std::set<std::string> cast;
        std::set<const Render::Mesh*> meshes;
        std::size_t seen = 0, shadowed = 0;
        for (Render::MeshRenderer* r : model.GetComponentsInChildren<Render::MeshRenderer>()) {
            seen += r->GetMesh()->Vertices().size();
            if (!r->CastsShadows())
                continue;
            const Render::Mesh* m = r->ShadowProxy() ? r->ShadowProxy() : r->GetMesh();
            shadowed += m->Vertices().size();
            cast.insert(r->gameObject().Name());
            meshes.insert(m);
        }
        return std::tuple{cast, meshes, seen, shadowed};
    };
    GameObject& first = HumanoidBuilder::Build(scene, guard);
    const auto [cast, meshes, seen, shadowed] = casting(first);
    std::cout << "[ measure ] shadow: " << cast.size() << " parts, " << meshes.size() << " meshes, "
              << shadowed << " of " << seen << " vertices\n";
    for (const char* part : {"Pelvis", "Torso", "Hair", "Sleeve", "Forearm", "Thigh", "Shin", "Shoe",
                             "cap:Crown", "cap:Peak", "boots:Left"})
        EXPECT_TRUE(cast.count(part)) << part << " casts";
    for (const char* part : {"LeftEye", "RightEye", "Nose", "Mouth", "Hand", "Neck", "badge:Badge",
                             "belt:Buckle", "glasses:Left", "glasses:Bridge", "bowTie:Bow", "bowTie:Knot"})
        EXPECT_FALSE(cast.count(part)) << part << " casts no shadow";
    ASSERT_EQ(meshes.size(), 1u) << "every part casts through the same stand-in";
    EXPECT_EQ((*meshes.begin())->Vertices().size(), 8u);
    EXPECT_LE(shadowed * 8, seen) << "the shadow's meshes are an eighth of the visible ones at most";

    HumanoidLook taller = guard;
    taller.height = 2.0f;
    EXPECT_EQ(std::get<1>(casting(HumanoidBuilder::Build(scene, taller))), meshes)
        << "a taller build casts through the same mesh";
}

// The stand-in spans the part it casts for: the whole of a box's bounds, and across a round
// part the side of the square of the round section's area, so the shadow keeps its size.
TEST(HumanoidBuilder, AShadowStandInCoversItsPart) {
    Scene scene;
    HumanoidLook look;
    look.outfit = {{"cap", {0.2f, 0.3f, 0.2f, 1}}};
    GameObject& model = HumanoidBuilder::Build(scene, look);
    struct Case {
        const char* part;
        glm::vec3 share;  // of the part's bounds on each axis of its own space
    };
    const Case cases[] = {{"Torso", glm::vec3(1.0f)},
                          {"Shoe", glm::vec3(1.0f)},
                          {"cap:Peak", glm::vec3(1.0f)},
                          {"Thigh", {0.886f, 1.0f, 0.886f}},
                          {"cap:Crown", {0.886f, 1.0f, 0.886f}},
                          {"Hair", glm::vec3(0.886f)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        const auto found = RenderersNamed(model, c.part);
        ASSERT_FALSE(found.empty());
        const Render::MeshRenderer& r = *found[0];
        ASSERT_NE(r.ShadowProxy(), nullptr);
        const Render::Bounds part = r.GetMesh()->LocalBounds();
        glm::vec3 low(1e9f), high(-1e9f);
        for (const Render::Vertex& v : r.ShadowProxy()->Vertices()) {
            const glm::vec3 p = glm::vec3(r.ShadowProxyToObject() * glm::vec4(v.position, 1.0f));
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
        const glm::vec3 want = 2.0f * part.Extents() * c.share;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(high[axis] - low[axis], want[axis], 1e-3f) << "axis " << axis;
            EXPECT_NEAR(0.5f * (high[axis] + low[axis]), part.Center()[axis], 1e-3f) << "axis " << axis;
        }
    }
}

}  // namespace
