/*
 * Holds the GLSL text of the engine's built-in shaders and pairs vertex and fragment stages into
 * the passes of six named shaders. The mesh shaders share one vertex stage, so a fragment stage
 * picks the outputs it needs by declaring them under the same names. Attribute locations are fixed
 * in the text and have to agree with the vertex layouts bound at draw time. No source carries a
 * version line, so one must be put in front before it compiles.
 */
#include "engine/render/builtin_shaders.h"

namespace Engine::Render {
namespace {

// A mat4 attribute fills four locations, so the instance matrix takes 4 to 7 and the instance
// colour starts at 8. Dividing the cofactors by the determinant keeps normals perpendicular under
// uneven scale and facing outward under mirroring: with scale (2, 1, 1) the determinant is 2 and a
// normal (1, 1, 0) becomes (0.5, 1, 0). The result is not unit length, so fragment stages
// normalise it, and the shadow offset divides by its length to stay the same world distance at any
// scale.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in mat4 a_instanceMatrix;
layout(location = 8) in vec4 a_instanceColor;
layout(location = 9) in float a_occlusion;
uniform mat4 qf_MatrixVP;
uniform mat4 qf_WorldToShadow;
uniform float qf_ShadowNormalOffset;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_world;
out float v_occlusion;
out vec3 v_shadow;
void main() {
    vec4 world = a_instanceMatrix * vec4(a_position, 1.0);
    // The inverse transpose of the matrix's 3 x 3 part: its cofactors over its determinant.
    mat3 m = mat3(a_instanceMatrix);
    mat3 cofactors = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    v_normal = cofactors * a_normal / dot(m[0], cofactors[0]);
    v_uv = a_uv;
    v_color = a_color * a_instanceColor;
    v_world = world.xyz;
    v_occlusion = a_occlusion;
    // Looked up a little out along the normal, so a lit surface does not shadow itself.
    vec3 offset = v_normal * (qf_ShadowNormalOffset / max(length(v_normal), 1e-6));
    v_shadow = (qf_WorldToShadow * vec4(world.xyz + offset, 1.0)).xyz;
    gl_Position = qf_MatrixVP * world;
}
)";

// The main texture's coordinates: the mesh's UVs, or with `_WorldUV` the world position along
// the axis the surface faces most; then scaled and offset by `_MainTex_ST`.
#define QF_MAIN_UV                                                                               \
    "uniform highp vec4 _MainTex_ST;\n"                                                          \
    "uniform float _WorldUV;\n"                                                                  \
    "highp vec2 MainUV(vec3 n) {\n"                                                              \
    "    highp vec2 uv = v_uv;\n"                                                                \
    "    if (_WorldUV > 0.5) {\n"                                                                \
    "        vec3 a = abs(n);\n"                                                                 \
    "        uv = a.y >= max(a.x, a.z) ? v_world.xz : (a.x >= a.z ? v_world.zy : v_world.xy);\n" \
    "    }\n"                                                                                    \
    "    return uv * _MainTex_ST.xy + _MainTex_ST.zw;\n"                                         \
    "}\n"

// Directional light, its shadow map, plus a hemisphere ambient (sky colour from above, ground
// colour from below) that the baked per-vertex occlusion dims.
const char* kLitFragment = R"(
precision mediump float;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in highp vec3 v_world;
in float v_occlusion;
in highp vec3 v_shadow;
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec3 qf_LightDir;
uniform vec3 qf_LightColor;
uniform vec3 qf_SkyColor;
uniform vec3 qf_GroundColor;
uniform highp sampler2DShadow qf_ShadowMap;
uniform float qf_ShadowStrength;
uniform highp vec2 qf_ShadowTexel;
out vec4 fragColor;
)" QF_MAIN_UV R"(
// One hardware-filtered compare: the four texels around the point, blended, a soft edge a
// texel wide. Outside the map is lit.
float LightReaching(highp vec3 p) {
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    return texture(qf_ShadowMap, p);
}
void main() {
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec4 albedo = texture(_MainTex, MainUV(n)) * _Color * v_color;
    vec3 ambient = mix(qf_GroundColor, qf_SkyColor, n.y * 0.5 + 0.5) * v_occlusion;
    float facing = max(dot(n, qf_LightDir), 0.0);
    float lit = 1.0;
    if (qf_ShadowStrength > 0.0 && facing > 0.0)
        lit = 1.0 - qf_ShadowStrength * (1.0 - LightReaching(v_shadow));
    vec3 diffuse = qf_LightColor * facing * lit;
    fragColor = vec4(albedo.rgb * (ambient + diffuse), albedo.a);
}
)";

// Ignores lights, shadows and occlusion. The normal and world position are declared because the
// shared MainUV code needs them for world-space coordinates. Back faces need no flipped normal
// here, since MainUV looks only at its absolute values.
const char* kUnlitFragment = R"(
precision mediump float;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in highp vec3 v_world;
uniform vec4 _Color;
uniform sampler2D _MainTex;
out vec4 fragColor;
)" QF_MAIN_UV R"(
void main() { fragColor = texture(_MainTex, MainUV(normalize(v_normal))) * _Color * v_color; }
)";

// Depth alone, from the light: casters into the shadow map.
const char* kShadowCasterVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 4) in mat4 a_instanceMatrix;
uniform mat4 qf_MatrixVP;
void main() { gl_Position = qf_MatrixVP * (a_instanceMatrix * vec4(a_position, 1.0)); }
)";

// Depth comes from the vertex position by itself, so there is nothing to write, but OpenGL ES
// links a program only with a fragment stage present.
const char* kShadowCasterFragment = R"(
precision mediump float;
void main() {}
)";

// Takes positions that are already in clip space and uses no matrix. The mapping sends -1 to 0 and
// 1 to 1; a triangle corner at 3 gets 2, so the visible part of an oversized triangle still spans
// 0 to 1.
const char* kFullScreenVertex = R"(
layout(location = 0) in vec3 a_position;
out vec2 v_uv;
void main() {
    v_uv = a_position.xy * 0.5 + 0.5;
    gl_Position = vec4(a_position.xy, 0.0, 1.0);
}
)";

// Copies the texel with its alpha unchanged. It reads the `v_uv` that the full-screen vertex stage
// writes.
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

// For a glyph atlas the red channel becomes coverage and the colour becomes white, so the vertex
// colour alone tints the text: red 0.5 with vertex colour (1, 0, 0, 0.8) gives (1, 0, 0, 0.4).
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
    // A colour given per instance reaches the same product through `a_instanceColor`, so it can
    // stand in for `_Color`. A fragment stage that used `_Color` in another way must not be built
    // through this helper.
    pass.colorPerInstance = true;
    return pass;
}

}  // namespace

// The text has static storage, so the pointer stays valid for the whole run and must not be freed.
const char* BuiltinShaders::FullScreenVertex() {
    return kFullScreenVertex;
}
const char* BuiltinShaders::MeshVertex() {
    return kMeshVertex;
}

// Builds a new list on each call, and the names given here are what tells the shaders apart.
std::vector<Shader> BuiltinShaders::All() {
    std::vector<Shader> out;
    out.emplace_back("Engine/Lit",
                     std::vector<SubShader>{{{{"RenderType", "Opaque"}}, {MeshPass(kLitFragment)}}});
    out.emplace_back("Engine/Unlit",
                     std::vector<SubShader>{{{{"RenderType", "Opaque"}}, {MeshPass(kUnlitFragment)}}});
    // Starts from the unlit mesh pass, so particles keep the instance matrix and colour, then
    // changes only the state that transparency needs.
    ShaderPass particle = MeshPass(kUnlitFragment);
    particle.blend = BlendMode::Alpha;
    // Writing depth would let a near, nearly clear particle hide those drawn behind it later.
    particle.depthWrite = false;
    // Without culling a particle quad shows whichever way it is turned.
    particle.cull = CullMode::Off;
    out.emplace_back("Engine/Particle",
                     std::vector<SubShader>{{{{"RenderType", "Transparent"}}, {particle}}});
    // Built without MeshPass because its vertex stage reads no colour, only the position and the
    // instance matrix.
    ShaderPass caster{kShadowCasterVertex, kShadowCasterFragment};
    caster.cull = CullMode::Off;  // open shapes (quads, single walls) cast from either side
    out.emplace_back("Engine/ShadowCaster", std::vector<SubShader>{{{}, {caster}}});
    // The values are positional and must follow the member order of ShaderPass. With blending off
    // the source replaces what the target held, alpha included.
    ShaderPass blit{kFullScreenVertex, kBlitFragment, BlendMode::Off, false, false, CullMode::Off};
    out.emplace_back("Engine/Blit", std::vector<SubShader>{{{}, {blit}}});
    // Alpha blending lets glyph edges and translucent quads show what was drawn before them, and
    // quads mirrored by a negative scale still appear because culling is off.
    ShaderPass ui{kUiVertex, kUiFragment, BlendMode::Alpha, false, false, CullMode::Off};
    out.emplace_back("Engine/UI", std::vector<SubShader>{{{{"RenderType", "Transparent"}}, {ui}}});
    return out;
}

}  // namespace Engine::Render
