#include "game/decor/decor_kinds.h"

#include <string>

#include "game/authoring/json_view.h"
#include "game/decor/decor_piece.h"
#include "game/decor/decor_shapes.h"
#include "game/decor/shape_mesh.h"

namespace Game {

void RegisterDecorKinds(Authoring::Kinds& kinds) {
    using Authoring::DecorBuilder;
    using Authoring::JsonView;
    for (const Decor::DecorShape& shape : Decor::DecorShapes()) {
        const std::string noun = [&] {
            std::string n = shape.kind;
            n[0] = static_cast<char>(n[0] - 'A' + 'a');
            return n;
        }();
        // Each kind takes an optional "size" and main "color" and, unless it lies flat, may be
        // "collider": true, a solid box bots walk around and the agent cannot pass.
        kinds.decor.Register(
            shape.kind,
            [&shape, noun](const JsonView& v, Authoring::NameReferences&) -> DecorBuilder {
                Decor::PieceLook look;
                look.size = v.Vec3("size", shape.size);
                if (look.size.x <= 0 || look.size.y <= 0 || look.size.z <= 0)
                    v.Problem("size", "a " + noun + " needs a positive size");
                const glm::vec4 color = v.Color("color", shape.color);
                look.collider = v.Bool("collider", false);
                look.surface = shape.surface;
                if (look.collider && shape.flat)
                    v.Problem("collider", "a " + noun + " lies flat and cannot be solid");
                if (look.size.x <= 0 || look.size.y <= 0 || look.size.z <= 0)
                    return {};
                // One mesh for every placement of this entry: the level's batches copy it anyway.
                Decor::ShapeMesh mesh;
                shape.draw(mesh, look.size, color);
                look.mesh = mesh.Build();
                const std::string name = shape.kind;
                return [look, name](const Authoring::LevelBuildContext& ctx,
                                    const Authoring::PropPlacement& at) {
                    Decor::BuildPiece(ctx, at, name, look);
                };
            },
            noun);
    }
}

}  // namespace Game
