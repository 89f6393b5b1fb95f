#include "engine/render/render_system.h"

#include <algorithm>
#include <stdexcept>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_access.hpp>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/canvas_2d.h"
#include "engine/render/canvas_painter.h"
#include "engine/render/image_effect.h"
#include "engine/render/light.h"
#include "engine/render/png_writer.h"
#include "engine/render/scene_walk.h"

namespace Engine::Render {
namespace {

// True when a bounding sphere is at least partly inside the frustum of `viewProjection`.
bool InFrustum(const glm::mat4& viewProjection, const glm::vec3& center, float radius) {
    const glm::vec4 r0 = glm::row(viewProjection, 0), r1 = glm::row(viewProjection, 1);
    const glm::vec4 r2 = glm::row(viewProjection, 2), r3 = glm::row(viewProjection, 3);
    const glm::vec4 planes[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (const glm::vec4& p : planes) {
        float len = glm::length(glm::vec3(p));
        if (glm::dot(glm::vec3(p), center) + p.w < -radius * len)
            return false;
    }
    return true;
}

}  // namespace

RenderSystem::RenderSystem(Scene& scene)
    : scene_(scene), painter_(std::make_unique<CanvasPainter>(nullptr)) {}

void RenderSystem::SetCanvasFont(std::shared_ptr<const Font> font) {
    painter_ = std::make_unique<CanvasPainter>(std::move(font));
}

int RenderSystem::LastCanvasElementCount() const {
    return painter_->LastElementCount();
}
RenderSystem::~RenderSystem() = default;

void RenderSystem::SetDevice(std::weak_ptr<GraphicsDevice> device) {
    deviceHandle_ = std::move(device);
    device_ = nullptr;
    canvas_.reset();
    temp_[0].reset();
    temp_[1].reset();
}

GraphicsDevice* RenderSystem::Device() const {
    return deviceHandle_.lock().get();
}

bool RenderSystem::AcquireDevice() {
    GraphicsDevice* live = deviceHandle_.lock().get();  // the owner keeps it alive meanwhile
    if (live != device_ || !canvas_)
        canvas_ = live ? std::make_unique<Canvas2D>(live) : nullptr;
    device_ = live;
    return device_ != nullptr;
}

std::uint64_t RenderSystem::AddOverlay(Overlay overlay) {
    overlays_.emplace_back(nextOverlayId_, std::move(overlay));
    return nextOverlayId_++;
}

void RenderSystem::RemoveOverlay(std::uint64_t id) {
    std::erase_if(overlays_, [id](const auto& o) { return o.first == id; });
}

const std::vector<Renderer*>& RenderSystem::Renderers() {
    if (inFrame_ && !renderers_.empty())
        return renderers_;
    renderers_.clear();
    SceneWalk::ForEachActive(scene_, [&](GameObject& o) {
        for (auto& c : o.Components())
            if (auto* r = dynamic_cast<Renderer*>(c.get()); r && !r->IsDestroyed() && r->Enabled())
                renderers_.push_back(r);
    });
    return renderers_;
}

void RenderSystem::OnRender(Scene& scene) {
    if (!AcquireDevice())
        return;
    device_->BeginFrame(scene.screen().width, scene.screen().height);
    stats_ = {};
    inFrame_ = true;
    renderers_.clear();
    std::vector<Camera*> cameras;
    SceneWalk::ForEachActive(scene, [&](GameObject& o) {
        for (Camera* c : o.GetComponents<Camera>())
            if (c->Enabled())
                cameras.push_back(c);
    });
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    if (cameras.empty()) {
        device_->SetTarget(nullptr);
        device_->Clear(true, true, {0, 0, 0, 1});
    }
    for (Camera* c : cameras)
        DrawCameraWithEffects(*c);
    device_->SetTarget(nullptr);
    painter_->Paint(scene, *canvas_);
    for (auto& [id, overlay] : overlays_) {
        overlay(*canvas_);
        canvas_->Flush();
    }
    inFrame_ = false;
    renderers_.clear();
    stats_.drawCalls = device_->Stats().drawCalls;
    stats_.triangles = device_->Stats().triangles;
    ++framesDrawn_;
}

void RenderSystem::OnSceneTeardown(Scene&) {
    renderers_.clear();
    overlays_.clear();
}

RenderTexture& RenderSystem::TempTarget(int index, int width, int height) {
    auto& t = temp_[index];
    if (!t || t->Width() != width || t->Height() != height)
        t = std::make_unique<RenderTexture>(width, height, 24);
    return *t;
}

void RenderSystem::DrawCameraWithEffects(Camera& camera) {
    std::vector<ImageEffect*> effects;
    for (ImageEffect* e : camera.gameObject().GetComponents<ImageEffect>())
        if (e->Enabled())
            effects.push_back(e);
    if (effects.empty()) {
        DrawCamera(camera, nullptr, {}, camera.targetTexture.get());
        return;
    }
    const int w = camera.targetTexture ? camera.targetTexture->Width() : device_->BackBufferWidth();
    const int h = camera.targetTexture ? camera.targetTexture->Height() : device_->BackBufferHeight();
    RenderTexture* source = &TempTarget(0, w, h);
    DrawCamera(camera, nullptr, {}, source);
    for (std::size_t i = 0; i < effects.size(); ++i) {
        const bool last = i + 1 == effects.size();
        RenderTexture* destination =
            last ? camera.targetTexture.get() : &TempTarget(source == temp_[0].get() ? 1 : 0, w, h);
        effects[i]->OnRenderImage(*this, *source, destination);
        source = destination;
    }
}

void RenderSystem::RenderCamera(Camera& camera, const Shader* replacement, const std::string& tag) {
    if (!AcquireDevice())
        return;
    DrawCamera(camera, replacement, tag, camera.targetTexture.get());
}

void RenderSystem::DrawCamera(Camera& camera, const Shader* replacement, const std::string& tag,
                              const RenderTexture* target) {
    device_->SetTarget(target);
    const glm::ivec4 rect = camera.PixelRect(device_->TargetWidth(), device_->TargetHeight());
    if (rect.z <= 0 || rect.w <= 0)
        return;
    device_->SetViewport(rect);
    switch (camera.clearFlags) {
        case CameraClearFlags::SolidColor:
            device_->Clear(true, true, camera.backgroundColor);
            break;
        case CameraClearFlags::Depth:
            device_->Clear(false, true, camera.backgroundColor);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    ++stats_.cameras;

    FrameUniforms frame;
    frame.id = ++viewCounter_;
    const float aspect = static_cast<float>(rect.z) / static_cast<float>(rect.w);
    frame.viewProjection = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
    frame.skyColor = settings.skyColor;
    frame.groundColor = settings.groundColor;
    bool lit = false;
    SceneWalk::ForEachActive(scene_, [&](GameObject& o) {
        if (lit)
            return;
        if (Light* l = o.GetComponent<Light>(); l && l->Enabled()) {
            frame.lightDirection = -glm::normalize(o.transform().Forward());
            frame.lightColor = l->color * l->intensity;
            lit = true;
        }
    });

    const CameraView view{camera.transform().Position(), camera.transform().Rotation()};
    const glm::vec3 forward = camera.transform().Forward();
    opaque_.clear();
    transparent_.clear();
    for (Renderer* r : Renderers()) {
        if (!(camera.cullingMask & Layers::Mask(r->gameObject().Layer())))
            continue;
        DrawItem item;
        if (!r->GetDrawItem(view, item))
            continue;
        const Material& m = *item.material;
        const Shader* shader = replacement ? replacement : m.GetShader();
        if (!shader)
            continue;
        const SubShader* sub = nullptr;
        if (!replacement || tag.empty())
            sub = shader->SubShaders().empty() ? nullptr : &shader->SubShaders()[0];
        else
            sub = shader->FindSubShader(tag, m.GetShader() ? m.GetShader()->Tag(tag) : std::string());
        if (!sub || sub->passes.empty())
            continue;

        const Bounds& b = item.mesh->LocalBounds();
        const glm::vec3 center = glm::vec3(item.objectToWorld * glm::vec4(b.Center(), 1.0f));
        const float scale = std::max({glm::length(glm::vec3(item.objectToWorld[0])),
                                      glm::length(glm::vec3(item.objectToWorld[1])),
                                      glm::length(glm::vec3(item.objectToWorld[2]))});
        if (!InFrustum(frame.viewProjection, center, glm::length(b.Extents()) * scale)) {
            ++stats_.culled;
            continue;
        }
        const float distance = glm::dot(center - view.position, forward);
        const std::size_t passCount = replacement ? 1 : sub->passes.size();
        for (std::size_t i = 0; i < passCount; ++i) {
            const ShaderPass& pass = sub->passes[i];
            PassState state{pass.blend, pass.depthTest, pass.depthWrite,
                            m.doubleSided ? CullMode::Off : pass.cull};
            bool transparent = pass.blend != BlendMode::Off;
            if (!replacement && m.transparent) {
                if (state.blend == BlendMode::Off)
                    state.blend = BlendMode::Alpha;
                state.depthWrite = false;
                transparent = true;
            }
            Draw d{item, &pass, state, 0.0f};
            if (transparent) {
                d.sortKey = -distance + static_cast<float>(m.renderQueueOffset) * 1e4f;
                transparent_.push_back(d);
            } else {
                d.sortKey = static_cast<float>(m.renderQueueOffset);
                opaque_.push_back(d);
            }
        }
    }
    auto byKey = [](const Draw& a, const Draw& b) { return a.sortKey < b.sortKey; };
    // Opaque draws grouped by pass and material, so programs and uniforms change less often.
    std::stable_sort(opaque_.begin(), opaque_.end(), [](const Draw& a, const Draw& b) {
        if (a.sortKey != b.sortKey)
            return a.sortKey < b.sortKey;
        if (a.pass != b.pass)
            return std::less<const ShaderPass*>()(a.pass, b.pass);
        return std::less<const Material*>()(a.item.material, b.item.material);
    });
    std::stable_sort(transparent_.begin(), transparent_.end(), byKey);
    for (const Draw& d : opaque_)
        device_->Draw(*d.item.mesh, *d.item.material, *d.pass, d.state, d.item.objectToWorld, frame);
    for (const Draw& d : transparent_)
        device_->Draw(*d.item.mesh, *d.item.material, *d.pass, d.state, d.item.objectToWorld, frame);
}

void RenderSystem::SetRenderTarget(RenderTexture* target) {
    if (AcquireDevice())
        device_->SetTarget(target);
}

void RenderSystem::Clear(bool depth, bool color, const glm::vec4& clearColor) {
    if (AcquireDevice())
        device_->Clear(color, depth, clearColor);
}

void RenderSystem::Blit(const Texture& source, RenderTexture* destination, const Material* material,
                        int pass) {
    if (!AcquireDevice())
        return;
    device_->SetTarget(destination);
    device_->DrawFullScreen(source, material, pass);
}

std::vector<std::uint8_t> RenderSystem::ReadScreenPixels() {
    if (!AcquireDevice())
        return {};
    return device_->ReadPixels(nullptr, {0, 0, device_->BackBufferWidth(), device_->BackBufferHeight()});
}

void RenderSystem::SaveScreenshot(const std::filesystem::path& path) {
    if (!AcquireDevice())
        throw std::runtime_error("SaveScreenshot '" + path.string() + "': nothing is drawn without a window");
    PngWriter::Write(path, device_->BackBufferWidth(), device_->BackBufferHeight(), ReadScreenPixels());
}

}  // namespace Engine::Render
