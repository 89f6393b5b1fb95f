/*
 * Holds a shader pointer and three tables of values by property name, for colours, floats and
 * textures. Setters write to a table and raise the version, so a reader can compare one number
 * instead of the tables. Getters look names up without adding them and return a default for a
 * missing one.
 */
#include "engine/render/material.h"

namespace Engine::Render {

Material::Material(const Shader* shader) : shader_(shader) {}

void Material::SetShader(const Shader* shader) {
    if (shader_ != shader) {
        shader_ = shader;
        ++version_;
    }
}

void Material::SetColor(const std::string& name, const glm::vec4& value) {
    auto [it, added] = colors_.try_emplace(name, value);
    // A new entry already equals the value, so comparing alone would miss it; `added` makes a
    // first 0.0 or white count as a change too.
    if (added || it->second != value) {
        it->second = value;
        ++version_;
    }
}

void Material::SetFloat(const std::string& name, float value) {
    auto [it, added] = floats_.try_emplace(name, value);
    if (added || it->second != value) {
        it->second = value;
        ++version_;
    }
}

std::shared_ptr<Material> Material::Create(std::string_view shaderName) {
    return std::make_shared<Material>(ShaderLibrary::Find(shaderName));
}

std::shared_ptr<Material> Material::Lit(const glm::vec4& color, bool transparent) {
    auto m = std::make_shared<Material>();
    m->SetColor(color);
    m->transparent = transparent;
    return m;
}

glm::vec4 Material::GetColor(const std::string& name) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? glm::vec4(1.0f) : it->second;
}

float Material::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    // An unset float and a stored 0 look the same here; `HasProperty` tells them apart.
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetTexture(const std::string& name, std::shared_ptr<const Texture> texture) {
    // Null removes the entry, so the table holds no null textures and `HasProperty` turns false
    // for that name.
    if (texture)
        textures_[name] = std::move(texture);
    else
        textures_.erase(name);
    ++version_;
}

const Texture* Material::GetTexture(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
}

void Material::SetMainTextureScale(const glm::vec2& repeats, bool worldSpace, const glm::vec2& offset) {
    // Packs scale into xy and offset into zw: repeats (2, 3) with no offset is stored as (2, 3, 0,
    // 0).
    SetColor("_MainTex_ST", {repeats, offset});
    SetFloat("_WorldUV", worldSpace ? 1.0f : 0.0f);
}

bool Material::HasProperty(const std::string& name) const {
    return colors_.count(name) || floats_.count(name) || textures_.count(name);
}

}  // namespace Engine::Render
