#include "engine/anim/humanoid_garments.h"

namespace Engine::Anim {
namespace {

using B = HumanBodyBones;
using S = GarmentShape;

// Landmarks of the standard build, from their joints: the torso spans 0.01..0.51 above the
// spine joint, its front at z 0.12; the skull's centre is 0.11 above the head joint, radius
// 0.12, the hair reaching 0.26; the pelvis spans -0.09..0.09 about the hips joint; a fist is
// 0.28 below its elbow, a sole 0.45 below its knee.
constexpr glm::vec4 kWhite{0.96f, 0.96f, 0.94f, 1.0f};
constexpr glm::vec4 kBrass{0.86f, 0.7f, 0.26f, 1.0f};

const std::vector<GarmentKind>& Table() {
    static const std::vector<GarmentKind> kinds = {
        {"cap",  // a peaked uniform cap
         {{"Crown", B::Head, S::Cylinder, {0.27f, 0.09f, 0.27f}, {0, 0.245f, -0.01f}},
          {"Band", B::Head, S::Cylinder, {0.276f, 0.03f, 0.276f}, {0, 0.215f, -0.01f}, 0.5f},
          {"Peak", B::Head, S::Box, {0.2f, 0.02f, 0.1f}, {0, 0.205f, 0.155f}, 0.5f}}},
        {"chefHat",  // a tall toque with a puffed top
         {{"Band", B::Head, S::Cylinder, {0.27f, 0.07f, 0.27f}, {0, 0.235f, -0.01f}},
          {"Tall", B::Head, S::Cylinder, {0.26f, 0.16f, 0.26f}, {0, 0.33f, -0.01f}},
          {"Puff", B::Head, S::Sphere, {0.34f, 0.16f, 0.34f}, {0, 0.42f, -0.01f}}}},
        {"beanie",
         {{"Dome", B::Head, S::Sphere, {0.275f, 0.2f, 0.275f}, {0, 0.2f, -0.02f}},
          {"Cuff", B::Head, S::Cylinder, {0.27f, 0.045f, 0.27f}, {0, 0.18f, -0.02f}, 0.8f}}},
        {"glasses",
         {{"Left", B::Head, S::Box, {0.05f, 0.035f, 0.012f}, {-0.045f, 0.125f, 0.126f}},
          {"Right", B::Head, S::Box, {0.05f, 0.035f, 0.012f}, {0.045f, 0.125f, 0.126f}},
          {"Bridge", B::Head, S::Box, {0.04f, 0.01f, 0.01f}, {0, 0.13f, 0.128f}}}},
        {"scarf",  // wrapped round the neck, its ends down the chest and the back
         {{"Wrap", B::Spine, S::Cylinder, {0.28f, 0.08f, 0.25f}, {0, 0.53f, 0}},
          {"FrontEnd", B::Spine, S::Box, {0.07f, 0.26f, 0.025f}, {0.07f, 0.38f, 0.135f}, 0.9f},
          {"BackEnd", B::Spine, S::Box, {0.07f, 0.22f, 0.025f}, {-0.06f, 0.4f, -0.135f}, 0.8f}}},
        {"collar", {{"Collar", B::Spine, S::RoundedBox, {0.24f, 0.05f, 0.17f}, {0, 0.515f, 0.01f}}}},
        {"tie",
         {{"Knot", B::Spine, S::Box, {0.045f, 0.04f, 0.03f}, {0, 0.46f, 0.13f}, 0.8f},
          {"Blade", B::Spine, S::Box, {0.055f, 0.26f, 0.016f}, {0, 0.31f, 0.128f}}}},
        {"bowTie",
         {{"Bow", B::Spine, S::Box, {0.11f, 0.045f, 0.03f}, {0, 0.47f, 0.135f}},
          {"Knot", B::Spine, S::Box, {0.03f, 0.035f, 0.036f}, {0, 0.47f, 0.137f}, 0.7f}}},
        {"napkin",  // tucked in at the collar, for a diner
         {{"Cloth", B::Spine, S::Box, {0.17f, 0.17f, 0.012f}, {0, 0.37f, 0.13f}}}},
        {"vest",  // over the shirt, which shows at the shoulders and down the front
         {{"Vest",
           B::Spine,
           S::RoundedBox,
           {0.41f, 0.36f, 0.26f},
           {0, 0.24f, 0},
           1.0f,
           glm::vec4(0.0f),
           0.85f},
          {"ShirtFront", B::Spine, S::Box, {0.09f, 0.24f, 0.012f}, {0, 0.31f, 0.136f}, 1.0f, kWhite}}},
        {"apron",
         {{"Bib", B::Spine, S::Box, {0.26f, 0.24f, 0.02f}, {0, 0.3f, 0.128f}},
          {"Skirt", B::Hips, S::Box, {0.34f, 0.4f, 0.02f}, {0, -0.16f, 0.115f}},
          {"Strings", B::Spine, S::RoundedBox, {0.36f, 0.035f, 0.25f}, {0, 0.07f, 0}, 0.85f}}},
        {"belt",
         {{"Band", B::Hips, S::RoundedBox, {0.36f, 0.06f, 0.23f}, {0, 0.07f, 0}},
          {"Buckle", B::Hips, S::Box, {0.06f, 0.05f, 0.02f}, {0, 0.07f, 0.118f}, 1.0f, kBrass}}},
        {"epaulettes",
         {{"Left", B::Spine, S::Box, {0.11f, 0.03f, 0.13f}, {-0.15f, 0.505f, 0}},
          {"Right", B::Spine, S::Box, {0.11f, 0.03f, 0.13f}, {0.15f, 0.505f, 0}}}},
        {"badge", {{"Badge", B::Spine, S::Box, {0.05f, 0.06f, 0.015f}, {-0.09f, 0.38f, 0.128f}}}},
        {"backpack",
         {{"Pack", B::Spine, S::RoundedBox, {0.28f, 0.32f, 0.13f}, {0, 0.28f, -0.185f}},
          {"Flap", B::Spine, S::Box, {0.26f, 0.08f, 0.14f}, {0, 0.41f, -0.19f}, 0.75f},
          {"LeftStrap", B::Spine, S::Box, {0.04f, 0.025f, 0.26f}, {-0.09f, 0.515f, -0.01f}, 0.6f},
          {"RightStrap", B::Spine, S::Box, {0.04f, 0.025f, 0.26f}, {0.09f, 0.515f, -0.01f}, 0.6f}}},
        {"gloves",
         {{"Left", B::LeftLowerArm, S::Sphere, {0.125f, 0.125f, 0.125f}, {0, -0.28f, 0}},
          {"Right", B::RightLowerArm, S::Sphere, {0.125f, 0.125f, 0.125f}, {0, -0.28f, 0}}}},
        {"boots",
         {{"Left", B::LeftLowerLeg, S::RoundedBox, {0.125f, 0.16f, 0.26f}, {0, -0.38f, 0.035f}},
          {"Right", B::RightLowerLeg, S::RoundedBox, {0.125f, 0.16f, 0.26f}, {0, -0.38f, 0.035f}}}},
    };
    return kinds;
}

}  // namespace

const GarmentKind* HumanoidGarments::Find(std::string_view name) {
    for (const GarmentKind& k : Table())
        if (k.name == name)
            return &k;
    return nullptr;
}

std::span<const GarmentKind> HumanoidGarments::All() {
    return Table();
}

std::string HumanoidGarments::Names() {
    std::string names;
    for (const GarmentKind& k : Table())
        names += (names.empty() ? "" : ", ") + std::string(k.name);
    return names;
}

}  // namespace Engine::Anim
