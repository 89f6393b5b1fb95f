#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Render {

enum class BlendMode { Off, Alpha, Additive };
enum class CullMode { Back, Front, Off };

/// One GPU program with its fixed-function state. Sources are GLSL in the GLES 3.0 subset
/// without a `#version` line: the device prepends the one of its target.
///
/// Vertex inputs: location 0 `a_position`, 1 `a_normal`, 2 `a_uv`, 3 `a_color`, and per
/// instance 4 `a_instanceMatrix` (a mat4, locations 4 to 7: object to world) and 8
/// `a_instanceColor`. A vertex stage that reads its object matrix from `a_instanceMatrix` can be
/// drawn instanced; single draws set it (and a white `a_instanceColor`) as constant attributes.
/// Engine uniforms: `qf_ObjectToWorld`, `qf_NormalMatrix` (for vertex stages without instance
/// inputs), `qf_MatrixVP`, `qf_LightDir` (towards the
/// light), `qf_LightColor`, `qf_SkyColor`, `qf_GroundColor`; material properties by their names
/// (`_Color`, `_MainTex`, ...). Full-screen passes get `_MainTex` and `_MainTex_TexelSize`
/// (1/width, 1/height, width, height) and draw one triangle from `a_position` in clip space.
struct ShaderPass {
    std::string vertexSource;
    std::string fragmentSource;
    BlendMode blend = BlendMode::Off;
    bool depthTest = true;
    bool depthWrite = true;
    CullMode cull = CullMode::Back;
    /// True when the material colour `_Color` only ever multiplies `v_color`, which the vertex
    /// stage multiplies by `a_instanceColor`: then materials that differ only in `_Color` can
    /// share one instanced draw, each instance carrying its colour.
    bool colorPerInstance = false;
};

/// A variant of a shader selected by tags (for rendering with a replacement shader).
struct SubShader {
    std::map<std::string, std::string> tags;
    std::vector<ShaderPass> passes;
};

/// A named shader: one or more sub-shaders, the first of which is used for normal drawing.
class Shader {
  public:
    Shader(std::string name, std::vector<SubShader> subShaders);
    const std::string& Name() const { return name_; }
    const std::vector<SubShader>& SubShaders() const { return subShaders_; }
    /// The value of a tag in the first sub-shader, or "" when it has none.
    std::string Tag(const std::string& tag) const;
    /// The sub-shader whose `tag` has `value`, or null. An empty `tag` picks the first.
    const SubShader* FindSubShader(const std::string& tag, const std::string& value) const;
    int PassCount() const { return subShaders_.empty() ? 0 : static_cast<int>(subShaders_[0].passes.size()); }

  private:
    std::string name_;
    std::vector<SubShader> subShaders_;
};

/// The process-wide table of shaders by name. The engine's own shaders ("Engine/Lit",
/// "Engine/Unlit", "Engine/Blit", "Engine/UI", "Engine/Particle") are always present; effects
/// register theirs at start-up. Main thread only.
class ShaderLibrary {
  public:
    /// The shader of that name, or null when none is registered.
    static const Shader* Find(std::string_view name);
    /// Adds a shader, or replaces the one of the same name; returns the stored shader. A
    /// replaced shader stays alive (materials may point at it) but is no longer found.
    static const Shader& Register(Shader shader);
};

}  // namespace Engine::Render
