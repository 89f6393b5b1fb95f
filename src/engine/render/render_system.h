#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/scene_system.h"
#include "engine/render/batch_keys.h"
#include "engine/render/draw_batcher.h"
#include "engine/render/graphics_device.h"
#include "engine/render/render_context.h"
#include "engine/render/renderer.h"
#include "engine/render/shadow_frustum.h"
#include "engine/render/silhouette_pass.h"
#include "engine/render/static_batches.h"

namespace Engine {
class Scene;
}

namespace Engine::Render {

class Camera;
class Canvas2D;
class CanvasPainter;
class Font;
class ImageEffect;
class MeshRenderer;

/// Scene-wide lighting values.
struct RenderSettings {
    glm::vec3 skyColor{0.62f, 0.66f, 0.74f};     ///< ambient light from above
    glm::vec3 groundColor{0.30f, 0.27f, 0.24f};  ///< ambient light from below
    /// Draws renderers with equal meshes and alike materials in one instanced call, merges
    /// small dynamic meshes of alike materials into one stream, and static renderers into a
    /// few level meshes; false draws each renderer on its own (the same picture, for comparisons).
    bool instancing = true;
    /// Layers no camera draws, whatever its culling mask: detail a slow device can do without.
    std::uint32_t skippedLayers = 0;
    /// Draws renderers with a silhouette colour in that colour where the scene hides them.
    bool silhouettes = true;
    /// Shadows of the first light, cast by opaque mesh renderers onto lit surfaces through a
    /// shadow map fitted to each camera's view. Off, no shadow pass is drawn: the picture as
    /// without shadows, for slow devices.
    bool shadows = true;
    int shadowMapSize = 1024;      ///< texels square at most, 64 to 4096 (small views use less)
    float shadowDistance = 40.0f;  ///< how far from the camera the visible ground gets shadows (world units)
    float shadowStrength = 0.7f;   ///< share of the direct light a shadow takes away, 0 to 1
};

/// What the last drawn frame cost.
struct FrameStats {
    int cameras = 0;
    int drawCalls = 0;
    long triangles = 0;
    int culled = 0;           ///< renderers skipped because they were outside a camera's view
    int shadowCasters = 0;    ///< draws into shadow maps, before grouping
    int shadowDrawCalls = 0;  ///< calls those took (part of `drawCalls`)
};

/// Draws the scene each frame (the render point of the frame order): every enabled camera in
/// order of depth, with its image effects, then the overlays (the canvas) on the screen.
///
/// Without a graphics device (headless runs) it draws nothing; cameras, materials and render
/// textures still exist as plain data, so game code and tests run unchanged.
class RenderSystem : public SceneSystem, public RenderContext {
  public:
    explicit RenderSystem(Scene& scene);
    ~RenderSystem() override;

    /// Draws with `device` from now on (empty: headless). The platform owns the device; this
    /// system only watches it, so either may go first: once the device is gone nothing is drawn.
    void SetDevice(std::weak_ptr<GraphicsDevice> device);
    /// The device, or null when there is none (any more).
    GraphicsDevice* Device() const;

    RenderSettings settings;

    /// Draws `camera` now into its target (or the screen), optionally with a replacement
    /// shader (see `Camera::RenderWithShader`). Nothing without a device.
    void RenderCamera(Camera& camera, const Shader* replacement, const std::string& replacementTag);

    /// Draws the screen-space canvases after the cameras, with `font` for labels (null: labels
    /// are skipped). Canvases are drawn whenever there is a device.
    void SetCanvasFont(std::shared_ptr<const Font> font);
    /// Images and labels drawn in the last frame.
    int LastCanvasElementCount() const;

    using Overlay = std::function<void(Canvas2D&)>;
    /// Adds something drawn over the cameras' images each frame (in order of addition); returns its id.
    std::uint64_t AddOverlay(Overlay overlay);
    void RemoveOverlay(std::uint64_t id);

    const FrameStats& LastFrameStats() const { return stats_; }
    /// Frames drawn with a device so far.
    long FramesDrawn() const { return framesDrawn_; }

    /// RGBA pixels of the back buffer as last drawn (rows bottom-up); empty without a device.
    std::vector<std::uint8_t> ReadScreenPixels();
    /// Writes the back buffer as last drawn to a PNG file. Throws std::runtime_error naming the
    /// path when there is no device or the file cannot be written.
    void SaveScreenshot(const std::filesystem::path& path);

    // RenderContext
    void SetRenderTarget(RenderTexture* target) override;
    void Clear(bool depth, bool color, const glm::vec4& clearColor) override;
    void Blit(const Texture& source, RenderTexture* destination, const Material* material = nullptr,
              int pass = 0) override;

    // SceneSystem
    void OnRender(Scene& scene) override;
    void OnSceneTeardown(Scene& scene) override;

  private:
    /// Points `device_` at the live device for the duration of a drawing call; false without one.
    bool AcquireDevice();
    void DrawCamera(Camera& camera, const Shader* replacement, const std::string& tag,
                    const RenderTexture* target);
    void DrawCameraWithEffects(Camera& camera);
    const std::vector<Renderer*>& Renderers();
    /// Draws into the shadow map the casters in the light's `shadow` frustum whose shadows may
    /// fall inside the camera's view (`cameraView`, its view-projection); lit draws read it at
    /// once with `readNow`, else from `ReadLatestShadowMap` on.
    void DrawShadowMap(Camera& camera, const CameraView& view, const glm::mat4& cameraView,
                       const ShadowFrustum& shadow, int size, bool readNow);
    /// Adds the draws of one item to the view's lists; false when it is culled.
    void CollectDraw(const DrawItem& item, const Shader* replacement, const std::string& tag,
                     const FrameUniforms& frame, const CameraView& view, const glm::vec3& forward);
    RenderTexture& TempTarget(int index, int width, int height);

    Scene& scene_;
    std::weak_ptr<GraphicsDevice> deviceHandle_;
    GraphicsDevice* device_ = nullptr;  // set from the handle while a frame or a call draws
    FrameStats stats_;
    long framesDrawn_ = 0;
    std::uint64_t viewCounter_ = 0;  // ids of camera views for the device's uniform caching
    bool inFrame_ = false;
    std::vector<Renderer*> renderers_;
    std::vector<MeshRenderer*> statics_;  // merged into staticBatches_ while instancing
    std::vector<Camera*> cameras_;
    std::vector<ImageEffect*> effects_;
    std::vector<PassDraw> opaque_;
    std::vector<PassDraw> transparent_;
    std::vector<PassDraw> casters_;
    std::vector<PassDraw> noDraws_;
    std::unique_ptr<Material> casterMaterial_;
    ShadowFrustum shadowFrustum_;      // what the shadow map holds, when `shadowReady_`
    ShadowFrustum nextShadowFrustum_;  // what the map drawn but not read yet holds
    bool shadowReady_ = false;
    BatchKeys keys_;
    StaticBatches staticBatches_;
    DrawBatcher batcher_;
    SilhouettePass silhouettes_;
    std::vector<std::pair<std::uint64_t, Overlay>> overlays_;
    std::uint64_t nextOverlayId_ = 1;
    std::unique_ptr<RenderTexture> temp_[2];
    std::unique_ptr<Canvas2D> canvas_;
    std::unique_ptr<CanvasPainter> painter_;
};

}  // namespace Engine::Render
