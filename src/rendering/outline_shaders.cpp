#include "rendering/outline_shaders.h"

#include "engine/render/builtin_shaders.h"
#include "engine/render/shader.h"

namespace Rendering {
namespace {

using Engine::Render::BlendMode;
using Engine::Render::BuiltinShaders;
using Engine::Render::CullMode;
using Engine::Render::Shader;
using Engine::Render::ShaderLibrary;
using Engine::Render::ShaderPass;
using Engine::Render::SubShader;

// Composition: an outer outline where the mask's coverage rises within two mask texels.
const char* kComposeFragment = R"(
precision mediump float;
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _OutlineColor;
out vec4 fragColor;
void main() {
    float center = texture(_MainTex, v_uv).r;
    float around = 0.0;
    for (int x = -2; x <= 2; ++x)
        for (int y = -2; y <= 2; ++y)
            around = max(around, texture(_MainTex, v_uv + vec2(float(x), float(y)) * _MainTex_TexelSize.xy).r);
    float edge = clamp(around - center, 0.0, 1.0);
    fragColor = vec4(_OutlineColor.rgb, _OutlineColor.a * edge);
}
)";

// Pass 0: drawn on meshes, white coverage; as a full-screen pass, any lit pixel of the
// shaded mask becomes coverage 1.
const char* kFlatFragment0 = R"(
precision mediump float;
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform float qf_FullScreen;
out vec4 fragColor;
void main() {
    if (qf_FullScreen > 0.5) {
        vec3 c = texture(_MainTex, v_uv).rgb;
        fragColor = vec4(vec3(step(0.02, max(c.r, max(c.g, c.b)))), 1.0);
    } else {
        fragColor = vec4(1.0);
    }
}
)";

// Pass 1: clean-up as a full-screen pass: keeps a texel of coverage only when at least three
// of its 3 × 3 neighbourhood are covered, which removes isolated specks.
const char* kFlatFragment1 = R"(
precision mediump float;
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float qf_FullScreen;
out vec4 fragColor;
void main() {
    if (qf_FullScreen < 0.5) {
        fragColor = vec4(1.0);
        return;
    }
    float count = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            count += step(0.5, texture(_MainTex, v_uv + vec2(float(x), float(y)) * _MainTex_TexelSize.xy).r);
    fragColor = vec4(vec3(step(2.5, count)), 1.0);
}
)";

// Occluders only fill depth; their colour is the mask's black.
const char* kGrabDepthFragment = R"(
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(0.0, 0.0, 0.0, 1.0); }
)";

void RegisterIfMissing(const char* name, std::vector<SubShader> subShaders) {
    if (!ShaderLibrary::Find(name))
        ShaderLibrary::Register(Shader(name, std::move(subShaders)));
}

}  // namespace

void OutlineShaders::Register() {
    const char* vs = BuiltinShaders::MeshVertex();
    ShaderPass compose{
        BuiltinShaders::FullScreenVertex(), kComposeFragment, BlendMode::Alpha, false, false, CullMode::Off};
    RegisterIfMissing("Vesper/OutlinePostprocess", {{{}, {compose}}});

    std::vector<ShaderPass> flat = {{vs, kFlatFragment0}, {vs, kFlatFragment1}};
    RegisterIfMissing("Vesper/FlatColor",
                      {{{{"RenderType", "Opaque"}}, flat}, {{{"RenderType", "Transparent"}}, flat}});

    RegisterIfMissing("Vesper/GrabDepth", {{{{"RenderType", "Opaque"}}, {{vs, kGrabDepthFragment}}}});
}

}  // namespace Rendering
