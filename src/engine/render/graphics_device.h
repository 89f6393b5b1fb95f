#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace Engine::Render {

/// Raised when the GL context cannot do what the engine needs; the message says what.
class GraphicsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// Per-view values every mesh draw receives.
struct FrameUniforms {
    glm::mat4 viewProjection{1.0f};
    glm::vec3 lightDirection{0.0f, 1.0f, 0.0f};  ///< unit vector towards the light
    glm::vec3 lightColor{0.0f};
    glm::vec3 skyColor{0.6f};
    glm::vec3 groundColor{0.3f};
    /// Into the shadow map (see `ShadowFrustum::worldToShadow`).
    glm::mat4 worldToShadow{1.0f};
    /// How much of the direct light a shadow takes away: 0 (no shadows, the map is not read) to 1.
    float shadowStrength = 0.0f;
    float shadowTexel = 0.0f;         ///< one texel of the map in its 0..1 coordinates
    float shadowNormalOffset = 0.0f;  ///< world units receivers look up the map out along their normal
    /// Changes whenever any value above changes (each camera view gets a new one), so programs
    /// upload these uniforms once per view instead of once per draw.
    std::uint64_t id = 0;
};

/// Fixed-function state of one draw.
struct PassState {
    BlendMode blend = BlendMode::Off;
    bool depthTest = true;
    bool depthWrite = true;
    CullMode cull = CullMode::Back;
};

/// One instance of an instanced draw: where it is and the colour its vertices are multiplied by.
struct InstanceData {
    glm::mat4 objectToWorld{1.0f};
    glm::vec4 color{1.0f};
};

struct DeviceStats {
    int drawCalls = 0;
    long triangles = 0;
};

/// The OpenGL backend: compiles shaders, uploads meshes and textures on first use (and again
/// when they change), owns the frame buffers of render textures, and draws. It needs a current
/// GL 3.3 core or GLES 3.0 context when made and for every call; the platform makes the
/// context and keeps it current. GPU copies of meshes and textures that have been released
/// are dropped at `BeginFrame`.
class GraphicsDevice {
  public:
    /// Throws `GraphicsError` when no suitable context is current.
    GraphicsDevice();
    ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    /// "OpenGL <version> / <renderer>".
    const std::string& Description() const { return description_; }
    bool IsGles() const { return gles_; }

    /// Starts a frame on a back buffer of this size in pixels; resets the statistics.
    void BeginFrame(int backBufferWidth, int backBufferHeight);
    int BackBufferWidth() const { return backWidth_; }
    int BackBufferHeight() const { return backHeight_; }

    /// Draws into `target` from now on (null: the back buffer), with the viewport over all of it.
    void SetTarget(const RenderTexture* target);
    const RenderTexture* Target() const { return target_; }
    int TargetWidth() const;
    int TargetHeight() const;
    /// Pixel rectangle (x, y, width, height) of the current target; clears are limited to it.
    void SetViewport(const glm::ivec4& rect);
    void Clear(bool color, bool depth, const glm::vec4& clearColor);

    /// Draws a mesh with a material's properties through one pass.
    void Draw(const Mesh& mesh, const Material& material, const ShaderPass& pass, const PassState& state,
              const glm::mat4& objectToWorld, const FrameUniforms& frame);
    /// True when the pass's vertex stage reads its object matrix per instance (see `ShaderPass`),
    /// so `DrawInstanced` can draw it; builds the pass's program if needed.
    bool CanInstance(const ShaderPass& pass);
    /// Draws `count` copies of a mesh in one call, each with its own matrix and colour. With
    /// `colorFromInstances` the material's `_Color` is left out (white) and each instance's
    /// colour stands for it; otherwise it applies as usual. Needs `CanInstance(pass)`.
    void DrawInstanced(const Mesh& mesh, const Material& material, const ShaderPass& pass,
                       const PassState& state, const InstanceData* instances, int count,
                       bool colorFromInstances, const FrameUniforms& frame);
    /// Draws one full-screen triangle sampling `source` as "_MainTex", through the pass (the
    /// material's properties apply) or through a plain copy when `material` is null.
    void DrawFullScreen(const Texture& source, const Material* material, int pass);
    /// Draws canvas triangles (positions in pixels of the current target, origin bottom-left)
    /// blended by alpha, with `texture` or white.
    void DrawCanvasTriangles(const std::vector<Vertex>& vertices, const Texture* texture);

    /// Starts drawing depth alone into a shadow map, `size` texels square (made on first use
    /// and anew when the size changes), cleared to the far plane, with a slope-scaled depth
    /// offset against self-shadowing. Draws until `EndShadowMap` go only there. There are two
    /// maps: this one is not the one lit draws read until then.
    void BeginShadowMap(int size);
    /// Back to the current target, whose viewport is reset. With `readNow`, mesh draws with a
    /// shadow strength above 0 read the map just drawn from now on (filtered depth compares on
    /// a texture unit of its own); without, they keep reading the other until
    /// `ReadLatestShadowMap`.
    void EndShadowMap(bool readNow = true);
    /// Mesh draws read the map drawn last from now on (nothing changes when they already do).
    void ReadLatestShadowMap();
    int ShadowMapSize() const { return shadowSize_; }

    /// RGBA pixels of a rectangle of `target` (null: the back buffer), rows bottom-up.
    std::vector<std::uint8_t> ReadPixels(const RenderTexture* target, const glm::ivec4& rect);

    const DeviceStats& Stats() const { return stats_; }
    /// Number of GPU programs that failed to build (each is logged once, with its shader's name).
    int FailedPrograms() const { return failedPrograms_; }

  private:
    struct Program;
    struct GpuMesh;
    struct GpuTexture;

    Program& ProgramFor(const ShaderPass& pass);
    GpuMesh& Upload(const Mesh& mesh);
    GpuTexture& Upload(const Texture& texture);
    void Bind(const Program& p, const Material* material, const Texture* mainTexOverride);
    void ApplyState(const PassState& state);
    void DrawGpuMesh(GpuMesh& gm);
    /// Binds the material and the view's uniforms for a mesh draw through `p`.
    void BindMeshDraw(Program& p, const Material& material, const FrameUniforms& frame);
    /// Sets the per-instance inputs of a non-instanced draw as constants.
    void SetInstanceConstants(const Program& p, const glm::mat4& objectToWorld);
    void CollectGarbage();
    void UseProgram(const Program& p);
    void BindMainTexture(unsigned texture);

    std::string description_;
    bool gles_ = false;
    int backWidth_ = 0;
    int backHeight_ = 0;
    const RenderTexture* target_ = nullptr;
    DeviceStats stats_;
    int failedPrograms_ = 0;
    // Last state handed to GL, to skip calls that would change nothing.
    unsigned currentProgram_ = 0;
    unsigned currentMainTexture_ = 0;
    bool stateKnown_ = false;
    PassState currentState_;
    std::unordered_map<const ShaderPass*, std::unique_ptr<Program>> programs_;
    std::unordered_map<const Mesh*, std::unique_ptr<GpuMesh>> meshes_;
    std::unordered_map<const Texture*, std::unique_ptr<GpuTexture>> textures_;
    std::unique_ptr<Texture2D> white_;
    unsigned instanceBuffer_ = 0;
    struct ShadowMap {
        unsigned texture = 0, fbo = 0;
    };
    void DeleteShadowMaps();
    ShadowMap shadowMaps_[2];  // one drawn while lit draws read the other
    int shadowRead_ = 0;
    bool shadowPending_ = false;  // the map not read holds a newer drawing
    int shadowSize_ = 0;
    std::unique_ptr<Mesh> fullScreen_;
    std::unique_ptr<Mesh> canvasMesh_;
    std::unique_ptr<ShaderPass> canvasPass_;
    std::unique_ptr<Material> canvasMaterial_;
};

}  // namespace Engine::Render
