#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace Engine::Render {

/// A shader with its property values. Colours are linear RGBA in 0..1.
///
/// `transparent` draws after the opaque objects, back to front, blended by alpha and without
/// writing depth; `doubleSided` turns face culling off. A material without a shader (a shader
/// name that was not found) draws nothing.
class Material {
  public:
    explicit Material(const Shader* shader = ShaderLibrary::Find("Engine/Lit"));
    /// A material of the named shader; without a shader if the name is unknown.
    static std::shared_ptr<Material> Create(std::string_view shaderName);
    /// A lit material of one colour.
    static std::shared_ptr<Material> Lit(const glm::vec4& color, bool transparent = false);

    const Shader* GetShader() const { return shader_; }
    void SetShader(const Shader* shader);

    /// The main colour (property "_Color").
    glm::vec4 Color() const { return GetColor("_Color"); }
    void SetColor(const glm::vec4& color) { SetColor("_Color", color); }
    void SetColor(const std::string& name, const glm::vec4& value);
    /// The colour property, or opaque white when it was never set.
    glm::vec4 GetColor(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    /// The main texture is "_MainTex"; a missing texture samples as white.
    void SetTexture(const std::string& name, std::shared_ptr<const Texture> texture);
    void SetMainTexture(std::shared_ptr<const Texture> texture) {
        SetTexture("_MainTex", std::move(texture));
    }
    const Texture* GetTexture(const std::string& name) const;
    /// How the main texture maps onto surfaces: `repeats` copies per unit of the mesh's UVs, or
    /// with `worldSpace` per world unit, projected along the axis the surface faces most (floors
    /// by x and z, walls by their plane), so textured level pieces line up wherever they stand.
    /// Sets the properties "_MainTex_ST" (scale, offset) and "_WorldUV" the lit and unlit
    /// shaders read.
    void SetMainTextureScale(const glm::vec2& repeats, bool worldSpace = false,
                             const glm::vec2& offset = glm::vec2(0.0f));
    bool HasProperty(const std::string& name) const;

    const std::map<std::string, glm::vec4>& Colors() const { return colors_; }
    const std::map<std::string, float>& Floats() const { return floats_; }
    const std::map<std::string, std::shared_ptr<const Texture>>& Textures() const { return textures_; }

    /// Increases whenever the shader or a property changes (setting a value it already has is
    /// no change); the fields below are not counted.
    std::uint64_t Version() const { return version_; }
    /// A token that lives as long as this material; caches hold it weakly to drop dead entries.
    std::weak_ptr<const void> LifeToken() const { return life_.token; }

    bool transparent = false;
    bool doubleSided = false;
    /// Larger draws later inside its group (opaque or transparent).
    int renderQueueOffset = 0;

  private:
    const Shader* shader_;
    std::map<std::string, glm::vec4> colors_;
    std::map<std::string, float> floats_;
    std::map<std::string, std::shared_ptr<const Texture>> textures_;
    std::uint64_t version_ = 1;
    // A copy is another material: it gets its own token.
    struct Life {
        std::shared_ptr<const void> token = std::make_shared<int>(0);
        Life() = default;
        Life(const Life&) : Life() {}
        Life& operator=(const Life&) { return *this; }
    } life_;
};

}  // namespace Engine::Render
