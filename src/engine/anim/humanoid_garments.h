#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/anim/human_body_bones.h"

namespace Engine::Anim {

/// The shape of one piece of a garment.
enum class GarmentShape { Box, RoundedBox, Sphere, Cylinder };

/// One piece of a garment, hanging on a joint of the humanoid. Measures are in the standard
/// build's units (a 1.8 tall humanoid): they grow with the model's height, and on the body
/// (every bone but the head) their x and z also grow with its girth.
struct GarmentPiece {
    const char* name;
    HumanBodyBones bone;
    GarmentShape shape;
    glm::vec3 size;    ///< full size
    glm::vec3 offset;  ///< of its centre from the joint
    /// The piece's colour is the part's colour times `shade` (below 1 for trim)...
    float shade = 1.0f;
    /// ...unless this is set (alpha above 0): a colour of its own, such as a white shirt front.
    glm::vec4 ownColor{0.0f};
    /// For a rounded box: the bottom's width in x relative to the top's.
    float taper = 1.0f;
};

/// A named kind of garment (a cap, an apron) and its pieces.
struct GarmentKind {
    std::string_view name;
    std::vector<GarmentPiece> pieces;
};

/// One garment a humanoid wears: a kind from `HumanoidGarments` in one colour.
struct HumanoidGarment {
    std::string part;
    glm::vec4 color{1.0f};
};

/// The garments the humanoid builder knows. Adding one is adding an entry to its table.
class HumanoidGarments {
  public:
    /// The garment named `name`, or null.
    static const GarmentKind* Find(std::string_view name);
    /// Every garment, in the table's order.
    static std::span<const GarmentKind> All();
    /// The names joined with ", ", for messages.
    static std::string Names();
};

}  // namespace Engine::Anim
