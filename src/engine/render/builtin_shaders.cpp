/*
 * Holds the GLSL text of the engine's shaders and assembles it into named `Shader` objects. The
 * lit, unlit and particle shaders share one instanced vertex stage and get their passes from
 * `MeshPass`; the full-screen copy and the canvas shader pair their own stages. A vertex stage and
 * its fragment stage meet through the `v_` variables, whose names and types must agree, so a
 * change to the mesh vertex outputs concerns both mesh fragment stages.
 */
#include "engine/render/builtin_shaders.h"

namespace Engine::Render {
namespace {

// The instance matrix occupies locations 4 to 7, one per column, which puts the instance colour at
// 8. For a scale of (2, 1, 1) the cofactors are (1, 2, 2) and the determinant 2, so normals scale
// by (0.5, 1, 1) and stay perpendicular to the stretched surface. The result is not of unit
// length; the lit fragment stage normalises it.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in mat4 a_instanceMatrix;
layout(location = 8) in vec4 a_instanceColor;
uniform mat4 qf_MatrixVP;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
void main() {
    vec4 world = a_instanceMatrix * vec4(a_position, 1.0);
    // The inverse transpose of the matrix's 3 x 3 part: its cofactors over its determinant.
    mat3 m = mat3(a_instanceMatrix);
    mat3 cofactors = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    v_normal = cofactors * a_normal / dot(m[0], cofactors[0]);
    v_uv = a_uv;
    v_color = a_color * a_instanceColor;
    gl_Position = qf_MatrixVP * world;
}
)";

// Directional light plus a hemisphere ambient (sky colour from above, ground colour from below).
const char* kLitFragment = R"(
precision mediump float;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec3 qf_LightDir;
uniform vec3 qf_LightColor;
uniform vec3 qf_SkyColor;
uniform vec3 qf_GroundColor;
out vec4 fragColor;
void main() {
    vec4 albedo = texture(_MainTex, v_uv) * _Color * v_color;
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec3 ambient = mix(qf_GroundColor, qf_SkyColor, n.y * 0.5 + 0.5);
    vec3 diffuse = qf_LightColor * max(dot(n, qf_LightDir), 0.0);
    fragColor = vec4(albedo.rgb * (ambient + diffuse), albedo.a);
}
)";

const char* kUnlitFragment = R"(
precision mediump float;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
uniform vec4 _Color;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, v_uv) * _Color * v_color; }
)";

// Positions are already in clip space, so no matrix applies: x = -1 gives u = 0 and x = 1 gives u
// = 1. A triangle corner reaching out to 3 gets 2, but the visible part still spans 0 to 1.
const char* kFullScreenVertex = R"(
layout(location = 0) in vec3 a_position;
out vec2 v_uv;
void main() {
    v_uv = a_position.xy * 0.5 + 0.5;
    gl_Position = vec4(a_position.xy, 0.0, 1.0);
}
)";

const char* kBlitFragment = R"(
precision mediump float;
in vec2 v_uv;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, v_uv); }
)";

// Canvas quads: colour times texture. `_AlphaFromRed` 1 reads a one-channel glyph atlas as alpha.
const char* kUiVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 qf_MatrixVP;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = qf_MatrixVP * vec4(a_position, 1.0);
}
)";

// Glyph texels become white with the red channel as alpha, so the vertex colour alone sets the
// tint: red 0.25 under a vertex alpha of 0.8 gives 0.2.
const char* kUiFragment = R"(
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D _MainTex;
uniform float _AlphaFromRed;
out vec4 fragColor;
void main() {
    vec4 t = texture(_MainTex, v_uv);
    if (_AlphaFromRed > 0.5) t = vec4(1.0, 1.0, 1.0, t.r);
    fragColor = t * v_color;
}
)";

// The built-in mesh fragment stages use `_Color` only as a factor of the vertex colour.
ShaderPass MeshPass(const char* fragment) {
    ShaderPass pass{kMeshVertex, fragment};
    // Texture, `_Color`, vertex colour and instance colour are simply multiplied, so a tint has
    // the same effect as `_Color` or per instance. A fragment stage using `_Color` in any other
    // way must not get its pass here.
    pass.colorPerInstance = true;
    return pass;
}

}  // namespace

const char* BuiltinShaders::FullScreenVertex() {
    return kFullScreenVertex;
}
const char* BuiltinShaders::MeshVertex() {
    return kMeshVertex;
}

std::vector<Shader> BuiltinShaders::All() {
    std::vector<Shader> out;
    // The `RenderType` value is what a camera's replacement rendering can match on.
    out.emplace_back("Engine/Lit",
                     std::vector<SubShader>{{{{"RenderType", "Opaque"}}, {MeshPass(kLitFragment)}}});
    out.emplace_back("Engine/Unlit",
                     std::vector<SubShader>{{{{"RenderType", "Opaque"}}, {MeshPass(kUnlitFragment)}}});
    // Starts as a copy of the unlit pass. Without depth writes, a particle does not hide others
    // drawn after it behind its transparent parts, and without culling it shows from both sides.
    ShaderPass particle = MeshPass(kUnlitFragment);
    particle.blend = BlendMode::Alpha;
    particle.depthWrite = false;
    particle.cull = CullMode::Off;
    out.emplace_back("Engine/Particle",
                     std::vector<SubShader>{{{{"RenderType", "Transparent"}}, {particle}}});
    // These initialisers go by position, so reordering the fields of `ShaderPass` would silently
    // change their meaning.
    ShaderPass blit{kFullScreenVertex, kBlitFragment, BlendMode::Off, false, false, CullMode::Off};
    out.emplace_back("Engine/Blit", std::vector<SubShader>{{{}, {blit}}});
    ShaderPass ui{kUiVertex, kUiFragment, BlendMode::Alpha, false, false, CullMode::Off};
    out.emplace_back("Engine/UI", std::vector<SubShader>{{{{"RenderType", "Transparent"}}, {ui}}});
    return out;
}

}  // namespace Engine::Render
