/*
 * Queues a flat-coloured copy of each flagged renderer's mesh and holds back its ordinary draws,
 * so that one view can be submitted in three stages. Take runs while the view's opaque list is
 * being built, and Submit once afterwards, emptying both queues for the next view. The queued
 * draws point at materials cached here per colour, so the cache may shrink only after they are
 * submitted.
 */
#include "engine/render/silhouette_pass.h"

namespace Engine::Render {
namespace {

// The mesh vertex stage with the vertex colours left out: a silhouette is one flat colour,
// `_Color` on single draws, the instance's colour on instanced ones.
const char* kSilhouetteVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 4) in mat4 a_instanceMatrix;
layout(location = 8) in vec4 a_instanceColor;
uniform mat4 qf_MatrixVP;
out vec4 v_color;
void main() {
    v_color = a_instanceColor;
    gl_Position = qf_MatrixVP * a_instanceMatrix * vec4(a_position, 1.0);
}
)";

const char* kSilhouetteFragment = R"(
precision mediump float;
in vec4 v_color;
uniform vec4 _Color;
out vec4 fragColor;
void main() { fragColor = _Color * v_color; }
)";

// Past this many colours the cache starts again, so colours that keep changing cannot grow it.
constexpr std::size_t kMaxMaterials = 32;

}  // namespace

SilhouettePass::SilhouettePass() {
    ShaderPass pass{kSilhouetteVertex, kSilhouetteFragment, BlendMode::Alpha, false, false, CullMode::Back};
    pass.colorPerInstance = true;
    shader_ = std::make_unique<Shader>("Engine/Silhouette",
                                       std::vector<SubShader>{{{{"RenderType", "Transparent"}}, {pass}}});
}

SilhouettePass::~SilhouettePass() = default;

// Matches colours exactly, by linear search. Each material is held by pointer, so its address in
// queued draws stays valid when the vector grows.
const Material& SilhouettePass::MaterialFor(const glm::vec4& color) {
    for (const auto& [c, m] : materials_)
        if (c == color)
            return *m;
    auto material = std::make_unique<Material>(shader_.get());
    material->SetColor(color);
    materials_.emplace_back(color, std::move(material));
    return *materials_.back().second;
}

void SilhouettePass::Take(std::vector<PassDraw>& opaque, std::size_t first, const glm::vec4& color,
                          GraphicsDevice& device, BatchKeys* keys) {
    // Refers into `opaque`, so it must not be used after the erase below; `first` must index an
    // existing draw. Only this first draw supplies the mesh and matrix, however many follow it.
    const PassDraw& own = opaque[first];
    const ShaderPass& pass = shader_->SubShaders()[0].passes[0];
    PassDraw d;
    d.item = {own.item.mesh, &MaterialFor(color), own.item.objectToWorld};
    d.pass = &pass;
    d.state = {pass.blend, pass.depthTest, pass.depthWrite, own.state.cull};  // as the renderer's faces
    d.order = static_cast<int>(silhouettes_.size());
    if (keys) {
        d.meshKey = own.meshKey;
        d.materialKey = keys->MaterialKey(*d.item.material);
        d.instanceable = device.CanInstance(pass);
        d.colorPerInstance = true;
        d.color = color;
    }
    silhouettes_.push_back(d);
    shown_.insert(shown_.end(), opaque.begin() + static_cast<std::ptrdiff_t>(first), opaque.end());
    opaque.erase(opaque.begin() + static_cast<std::ptrdiff_t>(first), opaque.end());
}

void SilhouettePass::Submit(GraphicsDevice& device, DrawBatcher& batcher, std::vector<PassDraw>& opaque,
                            std::vector<PassDraw>& transparent, const FrameUniforms& frame, bool grouping) {
    if (silhouettes_.empty()) {
        batcher.Submit(device, opaque, transparent, frame, grouping);
        return;
    }
    // Silhouettes ignore depth and write none, so the depth left by this first stage still decides
    // where the held-back draws appear: where they fail the test, the silhouette stays visible.
    batcher.Submit(device, opaque, none_, frame, grouping);
    batcher.Submit(device, silhouettes_, none_, frame, grouping);
    batcher.Submit(device, shown_, transparent, frame, grouping);
    silhouettes_.clear();
    shown_.clear();
    // With 32 colours cached all stay; a 33rd empties the cache here, once no queued draw needs
    // it.
    if (materials_.size() > kMaxMaterials)
        materials_.clear();
}

}  // namespace Engine::Render
