#include "engine/render/draw_batcher.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace Engine::Render {
namespace {

auto StateTuple(const PassState& s) {
    return std::tuple(s.blend, s.depthTest, s.depthWrite, s.cull);
}

bool SameGroup(const PassDraw& a, const PassDraw& b) {
    if (!a.instanceable || !b.instanceable || a.pass != b.pass || a.materialKey != b.materialKey ||
        a.queue != b.queue || a.colorPerInstance != b.colorPerInstance ||
        StateTuple(a.state) != StateTuple(b.state) || a.mergeable != b.mergeable ||
        (!a.colorPerInstance && a.color != b.color))
        return false;
    return a.mergeable || a.meshKey == b.meshKey;
}

bool Flat(const PassDraw& d) {
    return d.top - d.bottom <= DrawBatcher::kFlatThickness;
}

// True when drawing `a` and `b` in either order gives the same picture, or one as right: flat
// layers at one height were in no meaningful order (unless their queues give them one).
bool Commute(const PassDraw& a, const PassDraw& b) {
    if (Flat(a) && Flat(b) && a.queue == b.queue && std::abs(a.bottom - b.bottom) <= DrawBatcher::kSameHeight)
        return true;
    return a.screen.z < b.screen.x || b.screen.z < a.screen.x || a.screen.w < b.screen.y ||
           b.screen.w < a.screen.y;
}

// The colour an instance (or a merged vertex) carries: the material's when the pass lets it.
glm::vec4 InstanceColor(const PassDraw& d) {
    return d.colorPerInstance ? d.color : glm::vec4(1.0f);
}

}  // namespace

void DrawBatcher::Submit(GraphicsDevice& device, std::vector<PassDraw>& opaque,
                         std::vector<PassDraw>& transparent, const FrameUniforms& frame, bool grouping) {
    mergedUsed_ = 0;
    // Opaque draws grouped by pass and material, so programs and uniforms change less often.
    // (std::sort with the list order as the last key: as stable as a stable sort, without its
    // buffer allocated every view.)
    std::sort(opaque.begin(), opaque.end(), [grouping](const PassDraw& a, const PassDraw& b) {
        if (a.sortKey != b.sortKey)
            return a.sortKey < b.sortKey;
        if (a.pass != b.pass)
            return std::less<const ShaderPass*>()(a.pass, b.pass);
        if (!grouping) {
            if (a.item.material != b.item.material)
                return std::less<const Material*>()(a.item.material, b.item.material);
            return a.order < b.order;
        }
        auto color = [](const PassDraw& d) {
            return d.colorPerInstance ? std::tuple(0.0f, 0.0f, 0.0f, 0.0f)
                                      : std::tuple(d.color.r, d.color.g, d.color.b, d.color.a);
        };
        return std::tuple(a.materialKey, a.colorPerInstance, color(a), StateTuple(a.state), a.mergeable,
                          a.meshKey, a.order) < std::tuple(b.materialKey, b.colorPerInstance, color(b),
                                                           StateTuple(b.state), b.mergeable, b.meshKey,
                                                           b.order);
    });
    std::sort(transparent.begin(), transparent.end(), [](const PassDraw& a, const PassDraw& b) {
        return a.sortKey != b.sortKey ? a.sortKey < b.sortKey : a.order < b.order;
    });
    if (!grouping) {
        for (const auto* list : {&opaque, &transparent})
            for (const PassDraw& d : *list)
                device.Draw(*d.item.mesh, *d.item.material, *d.pass, d.state, d.item.objectToWorld, frame);
        return;
    }
    // Opaque: runs of alike draws, which the sort made neighbours.
    next_.assign(opaque.size(), -1);
    for (std::size_t i = 0; i < opaque.size();) {
        Group g{static_cast<int>(i), static_cast<int>(i), 1};
        std::size_t j = i + 1;
        for (; j < opaque.size() && SameGroup(opaque[i], opaque[j]); ++j) {
            next_[static_cast<std::size_t>(g.last)] = static_cast<int>(j);
            g.last = static_cast<int>(j);
            ++g.count;
        }
        DrawGroup(device, opaque, g, frame);
        i = j;
    }
    GroupTransparent(transparent);
    for (const Group& g : groups_)
        DrawGroup(device, transparent, g, frame);
}

void DrawBatcher::GroupTransparent(const std::vector<PassDraw>& draws) {
    groups_.clear();
    next_.assign(draws.size(), -1);
    groupOf_.assign(draws.size(), -1);
    for (std::size_t i = 0; i < draws.size(); ++i) {
        const PassDraw& d = draws[i];
        int join = -1;
        for (int g = static_cast<int>(groups_.size()) - 1; g >= 0; --g) {
            if (!SameGroup(draws[static_cast<std::size_t>(groups_[static_cast<std::size_t>(g)].first)], d))
                continue;
            // Joining draws `d` where the group starts, before every draw in between that belongs
            // to a later group; each of those must not care.
            bool free = true;
            for (std::size_t j = static_cast<std::size_t>(groups_[static_cast<std::size_t>(g)].first) + 1;
                 j < i && free; ++j)
                free = groupOf_[j] <= g || Commute(draws[j], d);
            if (free)
                join = g;
            break;  // only the latest alike group is tried
        }
        if (join < 0) {
            groupOf_[i] = static_cast<int>(groups_.size());
            groups_.push_back({static_cast<int>(i), static_cast<int>(i), 1});
            continue;
        }
        Group& g = groups_[static_cast<std::size_t>(join)];
        next_[static_cast<std::size_t>(g.last)] = static_cast<int>(i);
        g.last = static_cast<int>(i);
        ++g.count;
        groupOf_[i] = join;
    }
}

void DrawBatcher::DrawGroup(GraphicsDevice& device, const std::vector<PassDraw>& draws, const Group& group,
                            const FrameUniforms& frame) {
    const PassDraw& d = draws[static_cast<std::size_t>(group.first)];
    if (group.count == 1) {
        device.Draw(*d.item.mesh, *d.item.material, *d.pass, d.state, d.item.objectToWorld, frame);
        return;
    }
    if (d.mergeable) {
        const InstanceData whole;  // the stream is in world space, its colours baked in
        device.DrawInstanced(Merge(draws, group), *d.item.material, *d.pass, d.state, &whole, 1,
                             d.colorPerInstance, frame);
        return;
    }
    instances_.clear();
    for (int i = group.first; i >= 0; i = next_[static_cast<std::size_t>(i)])
        instances_.push_back({draws[static_cast<std::size_t>(i)].item.objectToWorld,
                              InstanceColor(draws[static_cast<std::size_t>(i)])});
    device.DrawInstanced(*d.item.mesh, *d.item.material, *d.pass, d.state, instances_.data(), group.count,
                         d.colorPerInstance, frame);
}

const Mesh& DrawBatcher::Merge(const std::vector<PassDraw>& draws, const Group& group) {
    if (mergedUsed_ == merged_.size()) {
        merged_.push_back(std::make_unique<Mesh>());
        merged_.back()->SetDynamic(true);
    }
    Mesh& mesh = *merged_[mergedUsed_++];
    vertices_.clear();
    indices_.clear();
    for (int i = group.first; i >= 0; i = next_[static_cast<std::size_t>(i)]) {
        const PassDraw& d = draws[static_cast<std::size_t>(i)];
        const glm::mat4& toWorld = d.item.objectToWorld;
        const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(toWorld)));
        const auto base = static_cast<std::uint32_t>(vertices_.size());
        for (Vertex v : d.item.mesh->Vertices()) {
            v.position = glm::vec3(toWorld * glm::vec4(v.position, 1.0f));
            v.normal = normals * v.normal;
            v.color *= InstanceColor(d);
            vertices_.push_back(v);
        }
        for (std::uint32_t index : d.item.mesh->Indices())
            indices_.push_back(base + index);
    }
    mesh.SwapData(vertices_, indices_);
    return mesh;
}

}  // namespace Engine::Render
