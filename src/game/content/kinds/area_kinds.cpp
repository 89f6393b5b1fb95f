/*
 * Registers two kinds of box-shaped level volume. Each registered function reads and checks its
 * JSON straight away, then returns a closure that makes the box under the level's parent when it
 * is called with a build context. Both kinds share one reader for name, centre and size, and
 * differ in layer and colour.
 */
#include "engine/core/layers.h"
#include "engine/core/game_object.h"
#include "game/content/box_object.h"
#include "game/content/content_kinds.h"

namespace Game::Content {
namespace {

const glm::vec4 kPrivateColor{0.85f, 0.25f, 0.2f, 0.18f};
const glm::vec4 kDarkColor{0.05f, 0.05f, 0.12f, 0.45f};

struct Volume {
    std::string name;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
};

Volume ReadVolume(const JsonView& v, const std::string& fallbackName) {
    Volume a;
    a.name = v.String("name", fallbackName);
    a.center = v.Vec3("center");
    a.size = v.Vec3("size");
    // One bad axis is enough: a size of [4, 0, 2] is reported. The problem is only recorded, and
    // the volume is still returned so that reading can go on.
    if (a.size.x <= 0 || a.size.y <= 0 || a.size.z <= 0)
        v.Problem("size", "an area needs a positive size");
    return a;
}

}  // namespace

void RegisterAreaKinds(KindRegistry<AreaBuilder>& registry) {
    // A volume that admits only the skins its required skin allows ("" admits everyone).
    registry.Register("PrivateArea", [](const JsonView& v, NameReferences& refs) -> AreaBuilder {
        const Volume a = ReadVolume(v, "PrivateArea");
        const std::string requiredSkin = v.String("requiredSkin", "");
        if (!requiredSkin.empty())
            Refer(refs, NameReference::Kind::Skin, v, "requiredSkin", requiredSkin);
        // Captures the volume by value, because the view only points into the parsed JSON.
        return [a](const LevelBuildContext& ctx) {
            BuildBox(ctx.parent.transform(), a.name, a.center, a.size, Engine::Layers::PrivateArea, true,
                     kPrivateColor);
        };
    });
    // A volume where the player cannot be told apart from the shadows.
    registry.Register("DarkArea", [](const JsonView& v, NameReferences&) -> AreaBuilder {
        const Volume a = ReadVolume(v, "DarkArea");
        return [a](const LevelBuildContext& ctx) {
            BuildBox(ctx.parent.transform(), a.name, a.center, a.size, Engine::Layers::Default, true, kDarkColor);
        };
    });
}

}  // namespace Game::Content
