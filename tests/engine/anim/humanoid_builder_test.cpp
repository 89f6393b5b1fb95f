/*
 * Builds humanoids and inspects them without running a frame, so the positions are those of the
 * freshly built model. Bones are reached through the model's Animator, and visible parts through
 * their path in the hierarchy. The checks cover bone placement, empty attachment points and the
 * effect of the look settings.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/humanoid_builder.h"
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

}  // namespace
