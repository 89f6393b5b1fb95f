#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "game/content/box_object.h"
#include "game/content/content_kinds.h"

namespace Game::Content {

void RegisterPropKinds(KindRegistry<PropBuilder>& registry) {
    // A solid block (a crate, a counter) that bots walk around and that hides the player.
    registry.Register("Obstacle", [](const JsonView& v, NameReferences&) -> PropBuilder {
        const glm::vec3 size = v.Vec3("size");
        if (size.x <= 0 || size.y <= 0 || size.z <= 0)
            v.Problem("size", "an obstacle needs a positive size");
        const glm::vec4 color = v.Color("color", {0.55f, 0.42f, 0.3f, 1.0f});
        return [size, color](const LevelBuildContext& ctx, const PropPlacement& at) {
            BuildBox(ctx.parent.transform(), at.name.empty() ? "Obstacle" : at.name,
                     at.position + glm::vec3(0.0f, size.y / 2, 0.0f), size, Engine::Layers::Obstacle, false, color,
                     at.heading);
        };
    });
}

}  // namespace Game::Content
