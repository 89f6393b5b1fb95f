/*
 * Draws a scene's frame: each enabled camera in depth order with its image effects, then the
 * canvas, then the overlays. For each view DrawCamera finds the light, prepares the shadow map,
 * and has CollectDraw turn visible renderers and merged static batches into opaque and transparent
 * pass lists, which are submitted together at the end. Scratch lists, batching keys and shadow
 * state are members shared by these steps, so views are drawn one after another. The device is
 * held weakly, and drawing entry points call AcquireDevice before using it.
 */
#include "engine/render/render_system.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_access.hpp>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/canvas_2d.h"
#include "engine/render/canvas_painter.h"
#include "engine/render/image_effect.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/png_writer.h"
#include "engine/render/scene_walk.h"
#include "engine/render/shadow_frustum.h"

namespace Engine::Render {
namespace {

// True when a bounding sphere is at least partly inside the frustum of `viewProjection`.
bool InFrustum(const glm::mat4& viewProjection, const glm::vec3& center, float radius) {
    // A point is inside when x, y and z each lie between -w and w in clip space; adding or
    // subtracting a matrix row from the w row turns each of those limits into a world-space plane.
    // Near a corner of the frustum a sphere can pass while just outside, so the test errs towards
    // drawing.
    const glm::vec4 r0 = glm::row(viewProjection, 0), r1 = glm::row(viewProjection, 1);
    const glm::vec4 r2 = glm::row(viewProjection, 2), r3 = glm::row(viewProjection, 3);
    const glm::vec4 planes[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (const glm::vec4& p : planes) {
        // The planes are not normalised, so the radius is scaled instead: with a normal of length
        // 2 and radius 3, the sphere is rejected below -6.
        float len = glm::length(glm::vec3(p));
        if (glm::dot(glm::vec3(p), center) + p.w < -radius * len)
            return false;
    }
    return true;
}

// True when a mesh's bounds under `toWorld` are at least partly inside the frustum.
float MaxScale(const glm::mat4& toWorld) {
    // The longest transformed axis keeps the bounding sphere large enough under uneven scale:
    // scales of 1, 2 and 0.5 turn a radius of 1 into 2.
    return std::max({glm::length(glm::vec3(toWorld[0])), glm::length(glm::vec3(toWorld[1])),
                     glm::length(glm::vec3(toWorld[2]))});
}

bool InFrustum(const glm::mat4& viewProjection, const Mesh* mesh, const glm::mat4& toWorld) {
    const Bounds& b = mesh->LocalBounds();
    const glm::vec3 center = glm::vec3(toWorld * glm::vec4(b.Center(), 1.0f));
    return InFrustum(viewProjection, center, glm::length(b.Extents()) * MaxScale(toWorld));
}

// Receivers lie on the ground plane y = 0 and above it.
constexpr float kGroundY = 0.0f;
// Casters whose top is at most this far above the ground cast nothing worth drawing.
constexpr float kFlatCasterHeight = 0.05f;

// The highest world y of `bounds` under `toWorld`.
float TopOf(const Bounds& bounds, const glm::mat4& toWorld) {
    float top = -std::numeric_limits<float>::max();
    // The three bits of `corner` choose min or max per axis: 5 (binary 101) takes max x, min y and
    // max z. All eight are tried because a rotation can make any of them the highest.
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 local{corner & 1 ? bounds.max.x : bounds.min.x,
                              corner & 2 ? bounds.max.y : bounds.min.y,
                              corner & 4 ? bounds.max.z : bounds.min.z};
        top = std::max(top, (toWorld * glm::vec4(local, 1.0f)).y);
    }
    return top;
}

// True when nothing of the material is blended, so merged level meshes need no sorting.
bool DrawsOpaque(const Material& m) {
    // A material without a shader or sub-shader counts as not opaque, which keeps it out of the
    // static batches and the shadow casters. Only the first sub-shader is checked, the one
    // CollectDraw uses when no replacement is given.
    const Shader* shader = m.GetShader();
    if (m.transparent || !shader || shader->SubShaders().empty())
        return false;
    for (const ShaderPass& pass : shader->SubShaders()[0].passes)
        if (pass.blend != BlendMode::Off)
            return false;
    return true;
}

// The world box of `bounds` under `toWorld`, and that box on screen in clip space (all of the
// screen when part of it is behind the camera).
void PlaceOnScreen(const Bounds& bounds, const glm::mat4& toWorld, const glm::mat4& viewProjection,
                   PassDraw& d) {
    glm::vec3 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
    glm::vec2 screenLow(std::numeric_limits<float>::max()), screenHigh(-std::numeric_limits<float>::max());
    bool behind = false;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 local{corner & 1 ? bounds.max.x : bounds.min.x,
                              corner & 2 ? bounds.max.y : bounds.min.y,
                              corner & 4 ? bounds.max.z : bounds.min.z};
        const glm::vec3 world = glm::vec3(toWorld * glm::vec4(local, 1.0f));
        low = glm::min(low, world);
        high = glm::max(high, world);
        const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
        // Dividing by a w near zero or negative would blow up or mirror the point. The corner
        // still counts for the world box, but the screen box becomes infinite, so it overlaps
        // everything.
        if (clip.w <= 1e-4f) {
            behind = true;
            continue;
        }
        screenLow = glm::min(screenLow, glm::vec2(clip) / clip.w);
        screenHigh = glm::max(screenHigh, glm::vec2(clip) / clip.w);
    }
    d.bottom = low.y;
    d.top = high.y;
    const float inf = std::numeric_limits<float>::infinity();
    d.screen = behind ? glm::vec4(-inf, -inf, inf, inf) : glm::vec4(screenLow, screenHigh);
}

}  // namespace

RenderSystem::RenderSystem(Scene& scene)
    : scene_(scene), painter_(std::make_unique<CanvasPainter>(nullptr)) {}

// The painter is replaced as a whole, so the element count then comes from the new one and no
// longer describes the last frame.
void RenderSystem::SetCanvasFont(std::shared_ptr<const Font> font) {
    painter_ = std::make_unique<CanvasPainter>(std::move(font));
}

int RenderSystem::LastCanvasElementCount() const {
    return painter_->LastElementCount();
}
// Defined here, where the types held by unique_ptr are complete, as deleting them requires.
RenderSystem::~RenderSystem() = default;

// The canvas and the effect targets belong to the old device, so they are dropped here and made
// again on demand. Clearing `device_` makes the next AcquireDevice see a change.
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

// Refreshes the raw `device_` pointer from the weak handle, and rebuilds the canvas when the
// device has changed. Returns false once the owner has released the device; the canvas is gone
// then too.
bool RenderSystem::AcquireDevice() {
    GraphicsDevice* live = deviceHandle_.lock().get();  // the owner keeps it alive meanwhile
    if (live != device_ || !canvas_)
        canvas_ = live ? std::make_unique<Canvas2D>(live) : nullptr;
    device_ = live;
    return device_ != nullptr;
}

// The returned id is the one stored with the overlay, and ids are not reused within the counter's
// range. Overlays run in the order they were added.
std::uint64_t RenderSystem::AddOverlay(Overlay overlay) {
    overlays_.emplace_back(nextOverlayId_, std::move(overlay));
    return nextOverlayId_++;
}

void RenderSystem::RemoveOverlay(std::uint64_t id) {
    std::erase_if(overlays_, [id](const auto& o) { return o.first == id; });
}

// Lists the renderers to draw one by one. Opaque static meshes are left out and go to
// `staticBatches_` instead, so a caller must draw those batches as well, and only after this call,
// which updates them.
const std::vector<Renderer*>& RenderSystem::Renderers() {
    // Within a frame the list is reused by later cameras and the shadow pass. Outside one, each
    // call walks the scene again, since objects may have changed in between.
    if (inFrame_ && !renderers_.empty())
        return renderers_;
    renderers_.clear();
    statics_.clear();
    // With instancing off nothing is treated as static, so every enabled renderer ends up in the
    // returned list.
    const bool merge = settings.instancing;
    SceneWalk::ForEachActive(scene_, [&](GameObject& o) {
        for (auto& c : o.Components()) {
            auto* r = dynamic_cast<Renderer*>(c.get());
            if (!r || r->IsDestroyed() || !r->Enabled())
                continue;
            auto* m = merge ? dynamic_cast<MeshRenderer*>(r) : nullptr;
            if (m && m->IsStatic() && m->GetMesh() && !m->GetMesh()->IsEmpty() && m->GetMaterial() &&
                DrawsOpaque(*m->GetMaterial()))
                statics_.push_back(m);
            else
                renderers_.push_back(r);
        }
    });
    staticBatches_.Update(statics_, keys_);
    return renderers_;
}

void RenderSystem::OnRender(Scene& scene) {
    if (!AcquireDevice())
        return;
    device_->BeginFrame(scene.screen().width, scene.screen().height);
    stats_ = {};
    inFrame_ = true;
    // Emptied so that the first Renderers() call of this frame walks the scene instead of reusing
    // an older list.
    renderers_.clear();
    cameras_.clear();
    SceneWalk::ForEachActive(scene, [&](GameObject& o) {
        for (auto& component : o.Components())
            if (auto* c = dynamic_cast<Camera*>(component.get()); c && c->Enabled())
                cameras_.push_back(c);
    });
    // By depth, keeping the walk's order among equals (an insertion sort: few cameras, no buffer).
    for (std::size_t i = 1; i < cameras_.size(); ++i)
        for (std::size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j)
            std::swap(cameras_[j], cameras_[j - 1]);
    // With no camera nothing else clears the screen, and the canvas would be painted over an
    // undefined or old image.
    if (cameras_.empty()) {
        device_->SetTarget(nullptr);
        device_->Clear(true, true, {0, 0, 0, 1});
    }
    for (Camera* c : cameras_)
        DrawCameraWithEffects(*c);
    // The last camera may have left its own texture bound; the canvas and overlays belong on the
    // screen.
    device_->SetTarget(nullptr);
    painter_->Paint(scene, *canvas_);
    for (auto& [id, overlay] : overlays_) {
        // Flushing after each overlay submits its drawing before the next one starts, so later
        // overlays land on top.
        overlay(*canvas_);
        canvas_->Flush();
    }
    inFrame_ = false;
    renderers_.clear();
    // Copied only after the canvas and overlays, so their draw calls and triangles are counted
    // too.
    stats_.drawCalls = device_->Stats().drawCalls;
    stats_.triangles = device_->Stats().triangles;
    ++framesDrawn_;
}

// The lists hold plain pointers to renderers of the scene being torn down, so they must not
// outlive it. Overlays go as well and have to be added again for another scene.
void RenderSystem::OnSceneTeardown(Scene&) {
    renderers_.clear();
    statics_.clear();
    staticBatches_.Clear();
    overlays_.clear();
}

// Makes the target again when the size differs, which ends any reference returned earlier for the
// same index. Cameras of different sizes therefore recreate it in turn.
RenderTexture& RenderSystem::TempTarget(int index, int width, int height) {
    auto& t = temp_[index];
    if (!t || t->Width() != width || t->Height() != height)
        t = std::make_unique<RenderTexture>(width, height, 24);
    return *t;
}

// Without effects the camera draws straight to its destination. Otherwise it draws into temporary
// target 0 and the effects pass the image back and forth: with three effects it goes 0 to 1, 1 to
// 0, then 0 to the camera's texture or the screen. An effect thus does not read the temporary
// target it writes.
void RenderSystem::DrawCameraWithEffects(Camera& camera) {
    effects_.clear();
    for (auto& component : camera.gameObject().Components())
        if (auto* e = dynamic_cast<ImageEffect*>(component.get()); e && e->Enabled())
            effects_.push_back(e);
    if (effects_.empty()) {
        DrawCamera(camera, nullptr, {}, camera.targetTexture.get());
        return;
    }
    const int w = camera.targetTexture ? camera.targetTexture->Width() : device_->BackBufferWidth();
    const int h = camera.targetTexture ? camera.targetTexture->Height() : device_->BackBufferHeight();
    RenderTexture* source = &TempTarget(0, w, h);
    DrawCamera(camera, nullptr, {}, source);
    for (std::size_t i = 0; i < effects_.size(); ++i) {
        const bool last = i + 1 == effects_.size();
        RenderTexture* destination =
            last ? camera.targetTexture.get() : &TempTarget(source == temp_[0].get() ? 1 : 0, w, h);
        effects_[i]->OnRenderImage(*this, *source, destination);
        source = destination;
    }
}

// Draws one view on request, without the camera's image effects, into its target texture or the
// screen. Does nothing when there is no device.
void RenderSystem::RenderCamera(Camera& camera, const Shader* replacement, const std::string& tag) {
    if (!AcquireDevice())
        return;
    DrawCamera(camera, replacement, tag, camera.targetTexture.get());
}

void RenderSystem::DrawCamera(Camera& camera, const Shader* replacement, const std::string& tag,
                              const RenderTexture* target) {
    // The target comes first because the camera's pixel rectangle is worked out from the size of
    // the bound target.
    device_->SetTarget(target);
    const glm::ivec4 rect = camera.PixelRect(device_->TargetWidth(), device_->TargetHeight());
    // An empty rectangle draws nothing, and leaving here also keeps the aspect ratio from dividing
    // by zero.
    if (rect.z <= 0 || rect.w <= 0)
        return;
    ++stats_.cameras;

    FrameUniforms frame;
    frame.id = ++viewCounter_;
    const float aspect = static_cast<float>(rect.z) / static_cast<float>(rect.w);
    frame.viewProjection = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
    frame.skyColor = settings.skyColor;
    frame.groundColor = settings.groundColor;
    bool lit = false;
    glm::vec3 lightForward(0.0f, -1.0f, 0.0f);
    // Only the first enabled light in walk order is used; the walk goes on, but later objects
    // return at once. `lightForward` is the way the light travels, `lightDirection` the way back
    // towards it.
    SceneWalk::ForEachActive(scene_, [&](GameObject& o) {
        if (lit)
            return;
        if (Light* l = o.GetComponent<Light>(); l && l->Enabled()) {
            lightForward = glm::normalize(o.transform().Forward());
            frame.lightDirection = -lightForward;
            frame.lightColor = l->color * l->intensity;
            lit = true;
        }
    });
    const CameraView view{camera.transform().Position(), camera.transform().Rotation()};
    // The shadow map follows the main camera. A replacement shader draws masks and ids, which
    // no shadow touches.
    const bool shadows = lit && !replacement && settings.shadows && settings.shadowStrength > 0.0f &&
                         camera.gameObject().CompareTag("MainCamera");
    const int mapSize = ShadowFrustum::MapSizeFor(settings.shadowMapSize, std::max(rect.z, rect.w));
    ShadowFrustum fit;
    bool mapDrawn = false;
    if (shadows) {
        fit = ShadowFrustum::Fit(frame.viewProjection, view.position, lightForward, mapSize,
                                 settings.shadowDistance, kGroundY);
        // The map drawn in the last frame serves this view, unless it no longer fits; then one is
        // drawn for this view first. Otherwise the map for the next frame is drawn now, before
        // the view and into the other map: the view never waits for the map it samples, and
        // the view's target is not left and taken up again within the frame.
        mapDrawn = !shadowReady_ || !shadowFrustum_.StillCovers(fit) || device_->ShadowMapSize() != mapSize;
        DrawShadowMap(camera, view, frame.viewProjection, fit, mapSize, mapDrawn);
        // Read after DrawShadowMap, which replaces `shadowFrustum_` when it draws a map for this
        // view. Otherwise it still describes the map from the last frame, the one sampled now, and
        // the matrix must match that map.
        frame.worldToShadow = shadowFrustum_.worldToShadow;
        frame.shadowStrength = std::min(settings.shadowStrength, 1.0f);
        frame.shadowTexel = 1.0f / static_cast<float>(mapSize);
        frame.shadowNormalOffset = shadowFrustum_.texelSize * 1.5f;
    } else if (!replacement && camera.gameObject().CompareTag("MainCamera")) {
        // A main view drawn without shadows leaves the stored map out of date, so the next
        // shadowed view has to draw its own. Replacement passes do not disturb it.
        shadowReady_ = false;
    }

    device_->SetViewport(rect);
    switch (camera.clearFlags) {
        case CameraClearFlags::SolidColor:
            device_->Clear(true, true, camera.backgroundColor);
            break;
        case CameraClearFlags::Depth:
            // The device takes colour before depth, so this clears depth alone.
            device_->Clear(false, true, camera.backgroundColor);
            break;
        case CameraClearFlags::Nothing:
            break;
    }

    const glm::vec3 forward = camera.transform().Forward();
    opaque_.clear();
    transparent_.clear();
    DrawItem item;
    // Skipped layers are removed from the camera's mask: mask 0111 with 0010 skipped leaves 0101.
    const std::uint32_t drawn = camera.cullingMask & ~settings.skippedLayers;
    for (Renderer* r : Renderers())
        if ((drawn & Layers::Mask(r->gameObject().Layer())) && r->GetDrawItem(view, item)) {
            // Marks where this renderer's opaque draws begin, so the silhouette step takes exactly
            // those. If it was culled or is wholly transparent, the list has not grown and there
            // is nothing to take.
            const std::size_t first = opaque_.size();
            CollectDraw(item, replacement, tag, frame, view, forward);
            if (!replacement && settings.silhouettes && r->silhouette.a > 0.0f && opaque_.size() > first)
                silhouettes_.Take(opaque_, first, r->silhouette, *device_,
                                  settings.instancing ? &keys_ : nullptr);
        }
    // Batch meshes are already in world space, hence the identity matrix. The Renderers() call in
    // the loop above has brought the batches up to date.
    for (const StaticBatches::Batch& batch : staticBatches_.Batches())
        if (drawn & Layers::Mask(batch.layer))
            CollectDraw({batch.mesh.get(), batch.material, glm::mat4(1.0f)}, replacement, tag, frame, view,
                        forward);
    silhouettes_.Submit(*device_, batcher_, opaque_, transparent_, frame, settings.instancing);
    // The next frame reads the map drawn before this view: shadows are one frame behind their
    // casters (a few centimetres at a run).
    if (shadows && !mapDrawn) {
        // Map and frustum must change over together: the next view samples the new map through
        // `shadowFrustum_`.
        device_->ReadLatestShadowMap();
        shadowFrustum_ = nextShadowFrustum_;
    }
}

// Collects the casters that matter to this view and draws them from the light. `readNow` decides
// which frustum the result is stored in: the current one if this view samples the map, otherwise
// the one taken over after the view is drawn.
void RenderSystem::DrawShadowMap(Camera& camera, const CameraView& view, const glm::mat4& cameraView,
                                 const ShadowFrustum& shadow, int size, bool readNow) {
    if (!casterMaterial_)
        casterMaterial_ = std::make_unique<Material>(ShaderLibrary::Find("Engine/ShadowCaster"));
    const Shader* casterShader = casterMaterial_->GetShader();
    if (!casterShader)
        return;
    const ShaderPass& pass = casterShader->SubShaders()[0].passes[0];
    const bool grouping = settings.instancing;
    const std::uint32_t materialKey = grouping ? keys_.MaterialKey(*casterMaterial_) : 0;
    const bool instanceable = grouping && device_->CanInstance(pass);
    casters_.clear();
    const std::uint32_t drawn = camera.cullingMask & ~settings.skippedLayers;
    auto add = [&](const DrawItem& item) {
        if (!InFrustum(shadow.worldToClip, item.mesh, item.objectToWorld))
            return;
        // Only casters whose shadow can land in view: the caster itself, or the spot of the
        // ground below it along the light, inside the camera's frustum.
        const Bounds& b = item.mesh->LocalBounds();
        const glm::vec3 center = glm::vec3(item.objectToWorld * glm::vec4(b.Center(), 1.0f));
        const float radius = glm::length(b.Extents()) * MaxScale(item.objectToWorld);
        // Distance along the light from the caster's centre to the ground: a centre 4 units up
        // with a light y of -0.5 gives 8. For level or rising light it is 0, since the ray would
        // never reach the ground.
        const float drop =
            shadow.lightForward.y < -1e-3f ? (center.y - kGroundY) / -shadow.lightForward.y : 0.0f;
        if (!InFrustum(cameraView, center, radius) &&
            !InFrustum(cameraView, center + shadow.lightForward * std::max(drop, 0.0f), radius))
            return;
        // Floors and decals reach no higher than the ground: nothing below them to shade, and
        // drawing them would fill the whole map.
        if (TopOf(item.mesh->LocalBounds(), item.objectToWorld) < kGroundY + kFlatCasterHeight)
            return;
        PassDraw d;
        // All casters share one material and pass, so equal meshes can be grouped whatever they
        // look like in the view. The original material is read only for its double-sided flag.
        d.item = {item.mesh, casterMaterial_.get(), item.objectToWorld};
        d.pass = &pass;
        // Closed shapes cast through their lit faces alone; double-sided ones through both.
        d.state = {pass.blend, pass.depthTest, pass.depthWrite,
                   item.material->doubleSided ? CullMode::Off : CullMode::Back};
        d.order = static_cast<int>(casters_.size());
        if (grouping) {
            d.meshKey = keys_.MeshKey(*item.mesh);
            d.materialKey = materialKey;
            d.instanceable = instanceable;
        }
        casters_.push_back(d);
    };
    DrawItem item;
    for (Renderer* r : Renderers()) {
        auto* m = dynamic_cast<MeshRenderer*>(r);
        // Blended materials and dynamic meshes cast no shadow here.
        if (m && m->CastsShadows() && (drawn & Layers::Mask(r->gameObject().Layer())) &&
            m->GetDrawItem(view, item) && DrawsOpaque(*item.material) && !item.mesh->IsDynamic()) {
            // A proxy mesh stands in for the visible one in the shadow map only. Its matrix goes
            // on the right, as a vertex is taken from proxy to object space first and then to the
            // world.
            if (const Mesh* proxy = m->ShadowProxy(); proxy && !proxy->IsEmpty()) {
                item.mesh = proxy;
                item.objectToWorld = item.objectToWorld * m->ShadowProxyToObject();
            }
            add(item);
        }
    }
    for (const StaticBatches::Batch& batch : staticBatches_.Batches())
        if (drawn & Layers::Mask(batch.layer))
            add({batch.mesh.get(), batch.material, glm::mat4(1.0f)});

    // The device's counter runs on through the frame, so the shadow pass's share is the
    // difference: 120 before and 135 after means 15.
    const int before = device_->Stats().drawCalls;
    device_->BeginShadowMap(size);
    FrameUniforms light;
    light.id = ++viewCounter_;
    light.viewProjection = shadow.worldToClip;
    // The batcher takes an opaque and a transparent list; casters are all opaque, so the second is
    // passed empty.
    noDraws_.clear();
    batcher_.Submit(*device_, casters_, noDraws_, light, grouping);
    device_->EndShadowMap(readNow);
    stats_.shadowCasters += static_cast<int>(casters_.size());
    stats_.shadowDrawCalls += device_->Stats().drawCalls - before;
    (readNow ? shadowFrustum_ : nextShadowFrustum_) = shadow;
    shadowReady_ = true;
}

// Adds one entry per shader pass of the item to the opaque or transparent list, unless its
// bounding sphere is outside the view. It submits nothing itself. The item's mesh and material
// must not be null.
void RenderSystem::CollectDraw(const DrawItem& item, const Shader* replacement, const std::string& tag,
                               const FrameUniforms& frame, const CameraView& view, const glm::vec3& forward) {
    const Material& m = *item.material;
    const Shader* shader = replacement ? replacement : m.GetShader();
    if (!shader)
        return;
    const SubShader* sub = nullptr;
    // A replacement shader with a tag is matched by the value the material's own shader has for
    // that tag; if no sub-shader fits, the object is not drawn. Without a tag the first sub-shader
    // is used.
    if (!replacement || tag.empty())
        sub = shader->SubShaders().empty() ? nullptr : &shader->SubShaders()[0];
    else
        sub = shader->FindSubShader(tag, m.GetShader() ? m.GetShader()->Tag(tag) : std::string());
    if (!sub || sub->passes.empty())
        return;

    const Bounds& b = item.mesh->LocalBounds();
    const glm::vec3 center = glm::vec3(item.objectToWorld * glm::vec4(b.Center(), 1.0f));
    const float scale = std::max({glm::length(glm::vec3(item.objectToWorld[0])),
                                  glm::length(glm::vec3(item.objectToWorld[1])),
                                  glm::length(glm::vec3(item.objectToWorld[2]))});
    if (!InFrustum(frame.viewProjection, center, glm::length(b.Extents()) * scale)) {
        ++stats_.culled;
        return;
    }
    // Depth along the viewing direction, not straight-line distance, so objects in one plane
    // facing the camera sort as equal.
    const float distance = glm::dot(center - view.position, forward);
    const bool grouping = settings.instancing;
    std::uint32_t meshKey = 0, materialKey = 0;
    if (grouping) {
        meshKey = keys_.MeshKey(*item.mesh);
        materialKey = keys_.MaterialKey(m);
    }
    // A replacement shader draws its first pass only, so each object appears once.
    const std::size_t passCount = replacement ? 1 : sub->passes.size();
    for (std::size_t i = 0; i < passCount; ++i) {
        const ShaderPass& pass = sub->passes[i];
        PassState state{pass.blend, pass.depthTest, pass.depthWrite,
                        m.doubleSided ? CullMode::Off : pass.cull};
        bool transparent = pass.blend != BlendMode::Off;
        // A transparent material turns an unblended pass into an alpha-blended one and stops it
        // writing depth, which would hide surfaces behind it that are drawn later. The change is
        // made to a copy of the state, so the shared pass stays as it is.
        if (!replacement && m.transparent) {
            if (state.blend == BlendMode::Off)
                state.blend = BlendMode::Alpha;
            state.depthWrite = false;
            transparent = true;
        }
        PassDraw d;
        d.item = item;
        d.pass = &pass;
        d.state = state;
        d.queue = m.renderQueueOffset;
        if (grouping) {
            d.meshKey = meshKey;
            d.instanceable = device_->CanInstance(pass);
            d.colorPerInstance = pass.colorPerInstance;
            d.materialKey = materialKey;
            d.color = m.Color();
            d.mergeable =
                item.mesh->IsDynamic() && item.mesh->Vertices().size() <= DrawBatcher::kMergeVertexLimit;
        }
        if (transparent) {
            d.order = static_cast<int>(transparent_.size());
            // In ascending order the farthest comes first: depths 30 and 10 give -30 and -10. The
            // queue offset outweighs depth, as offset 1 at depth 10 gives 9990, after everything
            // at offset 0 in ordinary view ranges.
            d.sortKey = -distance + static_cast<float>(m.renderQueueOffset) * 1e4f;
            if (grouping)
                PlaceOnScreen(b, item.objectToWorld, frame.viewProjection, d);
            transparent_.push_back(d);
        } else {
            d.order = static_cast<int>(opaque_.size());
            // Opaque draws are keyed by queue offset alone, since the depth test settles which
            // surface is seen; `order` records the sequence in which they were collected.
            d.sortKey = static_cast<float>(m.renderQueueOffset);
            opaque_.push_back(d);
        }
    }
}

void RenderSystem::SetRenderTarget(RenderTexture* target) {
    if (AcquireDevice())
        device_->SetTarget(target);
}

void RenderSystem::Clear(bool depth, bool color, const glm::vec4& clearColor) {
    // The arguments swap places: this interface takes depth first, the device colour first.
    if (AcquireDevice())
        device_->Clear(color, depth, clearColor);
}

void RenderSystem::Blit(const Texture& source, RenderTexture* destination, const Material* material,
                        int pass) {
    if (!AcquireDevice())
        return;
    // The destination stays bound afterwards, so a later Clear applies to it.
    device_->SetTarget(destination);
    device_->DrawFullScreen(source, material, pass);
}

// Reads the whole back buffer. Without a device the result is empty, so callers must check before
// indexing it.
std::vector<std::uint8_t> RenderSystem::ReadScreenPixels() {
    if (!AcquireDevice())
        return {};
    return device_->ReadPixels(nullptr, {0, 0, device_->BackBufferWidth(), device_->BackBufferHeight()});
}

void RenderSystem::SaveScreenshot(const std::filesystem::path& path) {
    // Checked here because ReadScreenPixels would only return an empty buffer, and the size below
    // is read from the device. Failures while writing the file also reach the caller as
    // exceptions.
    if (!AcquireDevice())
        throw std::runtime_error("SaveScreenshot '" + path.string() + "': nothing is drawn without a window");
    PngWriter::Write(path, device_->BackBufferWidth(), device_->BackBufferHeight(), ReadScreenPixels());
}

}  // namespace Engine::Render
