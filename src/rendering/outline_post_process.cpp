/*
 * Keeps one registered outline effect, builds its hidden camera, materials and textures once, and
 * blends an outline over each finished image. Instance finds or adds the component, registers it
 * and calls Init; Init calls Instance in turn to learn whether this object is the registered one.
 * OnRenderImage works on what Init built, and until both cameras exist it only copies the image
 * through.
 */
#include "rendering/outline_post_process.h"

#include <stdexcept>

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/render_context.h"
#include "engine/render/scene_walk.h"
#include "rendering/outline_shaders.h"

namespace Rendering {

using Engine::Layers;
using Engine::Render::Camera;
using Engine::Render::CameraClearFlags;
using Engine::Render::Material;
using Engine::Render::RenderTexture;
using Engine::Render::TextureFormat;

Engine::Ref<OutlinePostProcess>& OutlinePostProcess::Registered() {
    static Engine::Ref<OutlinePostProcess> instance;
    return instance;
}

OutlinePostProcess* OutlinePostProcess::Instance(Engine::Scene& scene) {
    auto& registered = Registered();
    // An instance of another scene (tests and tools may hold several) does not count here.
    if (OutlinePostProcess* live = registered.Get(); live && !live->IsDestroyed() && &live->scene() == &scene)
        return live;
    OutlinePostProcess* found = nullptr;
    Engine::Render::SceneWalk::ForEachActive(scene, [&](Engine::GameObject& o) {
        if (!found)
            if (auto* p = o.GetComponent<OutlinePostProcess>(); p && !p->IsDestroyed())
                found = p;
    });
    if (!found) {
        Camera* main = Camera::Main(scene);
        if (!main)
            throw std::logic_error("OutlinePostProcess::Instance: the scene has no main camera to add it to");
        found = &main->gameObject().AddComponent<OutlinePostProcess>();
    }
    // Must come before Init, which calls Instance again: that inner call has to find this object
    // registered and return at once, or the two would recurse without end.
    registered = found;
    found->Init();
    return found;
}

void OutlinePostProcess::SetInstance(OutlinePostProcess* value) {
    auto& registered = Registered();
    // Only a null value destroys the old instance; registering another one leaves the old one
    // alive.
    if (!value)
        if (OutlinePostProcess* old = registered.Get(); old && !old->IsDestroyed())
            old->scene().Destroy(old);
    registered = value;
}

void OutlinePostProcess::SetOutlineColor(const glm::vec4& color) {
    outlineColor_ = color;
    ApplyOutlineColor();
}

void OutlinePostProcess::ApplyOutlineColor() {
    // Before Init there is no material, so the colour is only stored; Init applies it as its last
    // step.
    if (postMat_)
        postMat_->SetColor("_OutlineColor", outlineColor_);
}

void OutlinePostProcess::Init() {
    if (IsDestroyed())
        return;
    if (Instance(scene()) != this) {
        scene().Destroy(this);
        return;
    }
    // If nothing was registered, the Instance call above may already have run Init on this object
    // to the end. Stopping here keeps the outer call from building a second camera and set of
    // textures.
    if (isRuntime_)
        return;
    isRuntime_ = true;

    // Unknown names give layer -1, whose bit (−1 mod 32) is 31.
    ignoreLayerIndex_.clear();
    for (const std::string& name : ignoreLayerName) {
        // The remainder keeps the sign in C++, so 32 is added and the remainder taken again to
        // land in 0 to 31. Layer 5 goes 5, 37, 5 and gives the bit 1 << 5 = 32.
        const int layer = ((Layers::NameToLayer(name) % 32) + 32) % 32;
        ignoreLayerIndex_.push_back(static_cast<std::int32_t>(1u << layer));
    }

    Camera* main = Camera::Main(scene());
    if (!main)
        throw std::logic_error("OutlinePostProcess::Init on '" + gameObject().Name() + "': no main camera");
    postProcessCam_ = main;

    OutlineShaders::Register();
    postMat_ = Material::Create("Vesper/OutlinePostprocess");
    flatColor_ = Material::Create("Vesper/FlatColor");
    grabDepth_ = Material::Create("Vesper/GrabDepth");

    Engine::GameObject& maskObject = scene().CreateObject("OutlineRenderCamera", &main->transform());
    Camera& maskCamera = maskObject.AddComponent<Camera>();
    maskCamera.SetEnabled(false);  // renders only when told to
    // Copied before the settings below, which override the main camera's.
    maskCamera.CopyFrom(*main);
    // OnRenderImage clears the target itself. A clear by this camera would wipe the occluders'
    // depth before the outlined objects are tested against it.
    maskCamera.clearFlags = CameraClearFlags::Nothing;
    maskCamera.backgroundColor = {0, 0, 0, 1};
    maskCamera.renderingPath = Engine::Render::RenderingPath::Forward;
    maskCamera.cullingMask = Layers::Mask(Layers::Outline);
    maskCamera.allowHDR = false;
    maskCam_ = &maskCamera;

    // A reduction below 1 would divide by zero; it is read as 1.
    if (resolutionReduce < 1) {
        Engine::Log::WarningF("OutlinePostProcess: resolutionReduce {} is below 1; using 1",
                              resolutionReduce);
        resolutionReduce = 1;
    }
    // Integer division, kept at 1 or more: 1080 / 4 gives 270, while 3 / 4 gives 0 and becomes 1.
    // The size is read once, so later changes to resolutionReduce do not resize the textures.
    const int w = std::max(scene().screen().width / resolutionReduce, 1);
    const int h = std::max(scene().screen().height / resolutionReduce, 1);
    maskTexture_ = std::make_shared<RenderTexture>(w, h, 16, TextureFormat::RGB565);
    maskCamera.targetTexture = maskTexture_;
    tempRT1_ = std::make_shared<RenderTexture>(w, h, 0, TextureFormat::R8);
    tempRT2_ = std::make_shared<RenderTexture>(w, h, 0, TextureFormat::R8);
    if (mask && temp1 && temp2) {
        mask->texture = maskTexture_;
        temp1->texture = tempRT1_;
        temp2->texture = tempRT2_;
    }
    ApplyOutlineColor();
}

void OutlinePostProcess::OnRenderImage(Engine::Render::RenderContext& context, RenderTexture& source,
                                       RenderTexture* destination) {
    if (isRuntime_)
        ApplyOutlineColor();
    // The plain copy comes first, so the destination holds the frame even when the effect is off,
    // and the outline has something to blend over.
    context.Blit(source, destination);
    Camera* mask = maskCam_.Get();
    Camera* main = postProcessCam_.Get();
    if (!enable || !mask || !main)
        return;

    context.SetRenderTarget(maskTexture_.get());
    context.Clear(true, true, {0, 0, 0, 1});
    // Taken again for each image, since the main camera may have changed after Init copied it.
    mask->fieldOfView = main->fieldOfView;
    mask->nearClipPlane = main->nearClipPlane;
    mask->farClipPlane = main->farClipPlane;
    mask->rect = main->rect;

    if (occluder) {
        std::uint32_t ignored = 0;
        for (std::int32_t bit : ignoreLayerIndex_)
            ignored |= static_cast<std::uint32_t>(bit);
        // Draws every layer except the ignored ones: layers 4 and 5 give 16 | 32 = 48, and ~48
        // leaves those two bits clear. Outlined objects should stay on the ignored list, or they
        // would fill the depth they are later tested against.
        mask->cullingMask = ~ignored;
        mask->RenderWithShader(grabDepth_->GetShader(),
                               alphaDepth ? std::string() : std::string("RenderType"));
    }
    mask->cullingMask = Layers::Mask(Layers::Outline);

    const RenderTexture* composed = maskTexture_.get();
    if (pixelBase) {
        mask->Render();
        // Pass 0 turns pixels with a channel of at least 0.02 into full coverage, so nearly black
        // parts of an object count as empty. Pass 1 reads that result, hence the second texture.
        context.Blit(*maskTexture_, tempRT1_.get(), flatColor_.get(), 0);
        context.Blit(*tempRT1_, tempRT2_.get(), flatColor_.get(), 1);
        composed = tempRT2_.get();
    } else {
        mask->RenderWithShader(flatColor_->GetShader(), "RenderType");
    }
    // The shader's alpha is the highest coverage nearby minus the texel's own: just outside an
    // object 1 - 0 draws the outline, inside it 1 - 1 leaves the frame as it was.
    context.Blit(*composed, destination, postMat_.get());
}

}  // namespace Rendering
