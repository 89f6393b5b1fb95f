#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Common::Environment {

/// Authored values of one lighting environment. Colours are r g b a in 0..1.
struct EnvironmentSettingsValues {
    glm::vec4 lightColor{1.0f};          ///< directional light colour
    glm::vec3 lightRotation{0.0f};       ///< directional light rotation, Euler degrees
    glm::vec4 skyColor{0.0f};            ///< gradient ambient: sky
    glm::vec4 equatorColor{0.0f};        ///< gradient ambient: horizon
    glm::vec4 groundColor{0.0f};         ///< gradient ambient: ground
    std::vector<std::string> materials;  ///< names of the materials whose emission changes
    float startIntensity = 1.0f;
    float endIntensity = 1.0f;
    bool disableAtTheEnd = false;
    glm::vec4 startEmission{0.0f};
    glm::vec4 endEmission{0.0f};
    float switchDuration = 0.0f;  ///< seconds from the start to the end values
};

/// A lighting environment: a directional light, a gradient ambient light, and a change of the
/// listed materials' emission and of an intensity from start to end values over
/// `SwitchDuration` seconds. A data asset: read-only once made.
class EnvironmentSettings {
  public:
    explicit EnvironmentSettings(EnvironmentSettingsValues values = {}) : values_(std::move(values)) {}

    glm::vec4 LightColor() const { return values_.lightColor; }
    glm::vec3 LightRotation() const { return values_.lightRotation; }
    glm::vec4 SkyColor() const { return values_.skyColor; }
    glm::vec4 EquatorColor() const { return values_.equatorColor; }
    glm::vec4 GroundColor() const { return values_.groundColor; }
    const std::vector<std::string>& Materials() const { return values_.materials; }
    float StartIntensity() const { return values_.startIntensity; }
    float EndIntensity() const { return values_.endIntensity; }
    bool DisableAtTheEnd() const { return values_.disableAtTheEnd; }
    glm::vec4 StartEmission() const { return values_.startEmission; }
    glm::vec4 EndEmission() const { return values_.endEmission; }
    float SwitchDuration() const { return values_.switchDuration; }

  private:
    EnvironmentSettingsValues values_;
};

/// A named group of environments.
struct EnvironemntEntry {
    std::string Name;
    /// Non-owning: the settings assets belong to the content that made them.
    std::vector<const EnvironmentSettings*> EnvironmentSettings;
};

/// The named groups of environments of a game.
struct EnvironmentCollection {
    std::vector<EnvironemntEntry> EnvironemntEntries;
};

/// Skybox and fog colours (r g b a).
class SkyboxSettings {
  public:
    SkyboxSettings(glm::vec4 skyboxColor, glm::vec4 fogColor)
        : skyboxColor_(skyboxColor), fogColor_(fogColor) {}
    glm::vec4 SkyboxColor() const { return skyboxColor_; }
    glm::vec4 FogColor() const { return fogColor_; }

  private:
    glm::vec4 skyboxColor_;
    glm::vec4 fogColor_;
};

}  // namespace Common::Environment
