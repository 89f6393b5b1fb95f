/*
 * Checks that garments turned into attire sit, look and preview correctly, and that a garment is
 * refused for a slot it does not fit. The placement test builds one figure dressed in a garment
 * and a second, bare one wearing the same garment as attire, then compares the positions of a
 * named piece. The preview test measures mesh vertices in world space, and the last one checks the
 * texts returned for good and bad pairs.
 */
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/anim/animator.h"
#include "engine/anim/humanoid_builder.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/attire_models.h"

namespace {
using namespace Game::Content;
using Game::Actors::AttireType;

// The colour has three different channels, so a swapped or uniformly scaled channel shows up in
// the comparison of piece colours.
AttireDesc Desc(AttireType type, const std::string& garment) {
    AttireDesc d;
    d.name = garment;
    d.type = type;
    d.garment = garment;
    d.color = {0.2f, 0.4f, 0.6f, 1.0f};
    return d;
}

// A garment made attire sits on its slot's bone where the same garment sits on a skin dressed
// in it: a cap bought for the head is the guard's cap, on the top of the head.
TEST(AttireModels, AGarmentWornAsAttireSitsWhereTheSkinsOwnWould) {
    struct Case {
        AttireType type;
        const char* garment;
        Engine::Anim::HumanBodyBones bone;
        const char* piece;
        const char* joint;
        // The cap's peak is expected at half the attire's colour (0.2 becomes 0.1) and the scarf's
        // end at nine tenths (0.2 becomes 0.18). The buckle ignores the attire's colour.
        glm::vec4 color;  // of the piece, for attire coloured (0.2, 0.4, 0.6)
    };
    using B = Engine::Anim::HumanBodyBones;
    const char* head = "HipsJoint/SpineJoint/HeadJoint";
    const Case cases[] = {
        {AttireType::Head, "cap", B::Head, "Peak", head, {0.1f, 0.2f, 0.3f, 1}},
        {AttireType::Head, "glasses", B::Head, "Left", head, {0.2f, 0.4f, 0.6f, 1}},
        {AttireType::Legs, "scarf", B::Spine, "FrontEnd", "HipsJoint/SpineJoint", {0.18f, 0.36f, 0.54f, 1}},
        {AttireType::Body, "belt", B::Hips, "Buckle", "HipsJoint", {0.86f, 0.7f, 0.26f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.garment);
        Engine::Scene scene;
        Engine::Anim::HumanoidLook dressed;
        // White here and coloured on the attire: only the position of this figure's piece is used,
        // so the difference does not matter.
        dressed.outfit = {{c.garment, {1, 1, 1, 1}}};
        Engine::GameObject& skin = Engine::Anim::HumanoidBuilder::Build(scene, dressed);
        Engine::Transform* own =
            skin.transform().Find(std::string(c.joint) + "/" + c.garment + ":" + c.piece);
        ASSERT_NE(own, nullptr);

        Engine::GameObject& bare = Engine::Anim::HumanoidBuilder::Build(scene, {});
        const auto attire = MakeAttire(Desc(c.type, c.garment));
        Engine::GameObject& worn = scene.Instantiate(attire->VisualObjects.front());
        // Passing false keeps the local transform instead of the world position, so the garment
        // follows the bone. With the local position then set to zero, any offset from the bone has
        // to come from inside the garment.
        worn.transform().SetParent(bare.GetComponent<Engine::Anim::Animator>()->GetBoneTransform(c.bone),
                                   false);
        worn.transform().SetLocalPosition(glm::vec3(0.0f));
        Engine::Transform* piece = worn.transform().Find(c.piece);
        ASSERT_NE(piece, nullptr);
        EXPECT_LT(glm::distance(piece->Position(), own->Position()), 0.005f);
        const glm::vec4 color =
            piece->gameObject().GetComponent<Engine::Render::MeshRenderer>()->GetMaterial()->Color();
        EXPECT_LT(glm::distance(color, c.color), 0.01f)
            << "in the attire's colour, trim darker, brass its own";
    }
}

TEST(AttireModels, AGarmentsPreviewRestsOnThePedestal) {
    for (const char* garment : {"glasses", "cap", "chefHat"}) {
        SCOPED_TRACE(garment);
        Engine::Scene scene;
        const auto attire = MakeAttire(Desc(AttireType::Head, garment));
        Engine::GameObject& preview = scene.Instantiate(attire->PreviewObject);
        // Starts far above any mesh, so a preview without vertices fails the check instead of
        // passing by chance.
        float lowest = 1e9f;
        for (auto* r : preview.GetComponentsInChildren<Engine::Render::MeshRenderer>())
            for (const auto& v : r->GetMesh()->Vertices())
                lowest = std::min(lowest, r->transform().TransformPoint(v.position).y);
        EXPECT_NEAR(lowest, 0.3f, 0.01f) << "on the pedestal's top, not in it nor floating";
    }
}

TEST(AttireModels, AGarmentMustBeKnownAndWornInItsSlot) {
    // An empty text means that the garment fits the slot; otherwise it gives the reason, and the
    // tests look for the part that names the garment or the bone.
    EXPECT_EQ(AttireGarmentProblem("cap", AttireType::Head), "");
    EXPECT_EQ(AttireGarmentProblem("boots", AttireType::Shoes), "");
    // The Legs slot hangs on the spine, as the scarf case above shows, so a vest fits it. An apron
    // does not, because part of it belongs to the hips.
    EXPECT_EQ(AttireGarmentProblem("vest", AttireType::Legs), "");
    EXPECT_NE(AttireGarmentProblem("crown", AttireType::Head).find("unknown garment 'crown'"),
              std::string::npos);
    EXPECT_NE(AttireGarmentProblem("gloves", AttireType::Head).find("its Left hangs on the LeftLowerArm"),
              std::string::npos)
        << AttireGarmentProblem("gloves", AttireType::Head);
    EXPECT_NE(AttireGarmentProblem("apron", AttireType::Legs), "") << "half of an apron hangs on the hips";
}

}  // namespace
