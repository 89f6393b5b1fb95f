#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/render/image_effect.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/ui/raw_image.h"

namespace Engine {
class Scene;
}

namespace Rendering {

/// Draws objects of the "Outline" layer with a coloured outline over the finished image of
/// the camera it sits on (the main camera).
///
/// After the camera has drawn, the outlined objects are drawn again by a hidden mask camera
/// into a small mask image, and the mask's edges are composed onto the frame in
/// `OutlineColor`. With `occluder`, the rest of the scene first fills the mask's depth so
/// outlined objects behind other geometry get no outline; with `pixelBase`, the mask is made
/// from the objects' own shading and cleaned up in two passes. One instance per scene.
class OutlinePostProcess : public Engine::Render::ImageEffect {
  public:
    /// The registered instance; when none of `scene` is alive, the first one in `scene` (depth-first), or
    /// a new one added to the main camera's object, is registered and initialised. Throws
    /// std::logic_error when it has to add one and the scene has no main camera.
    static OutlinePostProcess* Instance(Engine::Scene& scene);
    /// Registers `value`; writing none destroys the instance registered before.
    static void SetInstance(OutlinePostProcess* value);

    bool enable = true;
    bool pixelBase = false;
    bool occluder = false;
    bool alphaDepth = false;
    int resolutionReduce = 1;
    std::vector<std::string> ignoreLayerName{"Outline", "Water", "TransparentFX", "UI"};
    /// Optional debug views: when all three are set, `Init` shows the mask and the two
    /// images of the pixel mode in them.
    Engine::Ref<Engine::UI::RawImage> mask, temp1, temp2;

    glm::vec4 OutlineColor() const { return outlineColor_; }
    /// Stores the colour and sets it as "_OutlineColor" of the composition material.
    void SetOutlineColor(const glm::vec4& color);

    /// Sets the effect up once (see the class comment); a second instance destroys itself.
    void Init();

    // Run-time state, readable for tools and tests.
    bool IsRuntime() const { return isRuntime_; }
    const std::vector<std::int32_t>& IgnoreLayerIndex() const { return ignoreLayerIndex_; }
    Engine::Render::Camera* PostProcessCam() const { return postProcessCam_.Get(); }
    Engine::Render::Camera* MaskCam() const { return maskCam_.Get(); }
    const std::shared_ptr<Engine::Render::RenderTexture>& MaskTexture() const { return maskTexture_; }
    const std::shared_ptr<Engine::Render::RenderTexture>& TempRT1() const { return tempRT1_; }
    const std::shared_ptr<Engine::Render::RenderTexture>& TempRT2() const { return tempRT2_; }
    Engine::Render::Material* PostMat() const { return postMat_.get(); }
    Engine::Render::Material* FlatColor() const { return flatColor_.get(); }
    Engine::Render::Material* GrabDepth() const { return grabDepth_.get(); }

    void OnRenderImage(Engine::Render::RenderContext& context, Engine::Render::RenderTexture& source,
                       Engine::Render::RenderTexture* destination) override;

  protected:
    void Start() override { Init(); }

  private:
    static Engine::Ref<OutlinePostProcess>& Registered();
    void ApplyOutlineColor();

    glm::vec4 outlineColor_{1.0f, 0.2f, 0.0f, 1.0f};
    std::vector<std::int32_t> ignoreLayerIndex_;
    Engine::Ref<Engine::Render::Camera> postProcessCam_;
    Engine::Ref<Engine::Render::Camera> maskCam_;
    std::shared_ptr<Engine::Render::RenderTexture> maskTexture_;
    std::shared_ptr<Engine::Render::RenderTexture> tempRT1_;
    std::shared_ptr<Engine::Render::RenderTexture> tempRT2_;
    std::shared_ptr<Engine::Render::Material> postMat_;
    std::shared_ptr<Engine::Render::Material> flatColor_;
    std::shared_ptr<Engine::Render::Material> grabDepth_;
    bool isRuntime_ = false;
};

}  // namespace Rendering
