#include "engine/render/batch_keys.h"

#include <cstring>
#include <functional>
#include <string_view>

namespace Engine::Render {
namespace {

bool SameLife(const std::weak_ptr<const void>& a, const std::weak_ptr<const void>& b) {
    return !a.expired() && !a.owner_before(b) && !b.owner_before(a);
}

void Mix(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

template <class T>
std::size_t HashBytes(const std::vector<T>& v) {
    return std::hash<std::string_view>()(
        std::string_view(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(T)));
}

template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

bool SameColors(const Material& a, const Material& b, bool withColor) {
    if (withColor)
        return a.Colors() == b.Colors();
    auto skip = [](auto it, auto end) { return it != end && it->first == "_Color" ? std::next(it) : it; };
    auto i = skip(a.Colors().begin(), a.Colors().end()), j = skip(b.Colors().begin(), b.Colors().end());
    while (i != a.Colors().end() && j != b.Colors().end()) {
        if (i->first != j->first || i->second != j->second)
            return false;
        i = skip(std::next(i), a.Colors().end());
        j = skip(std::next(j), b.Colors().end());
    }
    return i == a.Colors().end() && j == b.Colors().end();
}

bool SameProperties(const Material& a, const Material& b, bool withColor) {
    return a.GetShader() == b.GetShader() && a.Floats() == b.Floats() && a.Textures() == b.Textures() &&
           SameColors(a, b, withColor);
}

}  // namespace

std::uint32_t BatchKeys::MeshKey(const Mesh& mesh) {
    auto [it, added] = meshes_.try_emplace(&mesh);
    MeshEntry& e = it->second;
    const bool same = !added && SameLife(e.life, mesh.LifeToken());
    if (same && (e.version == mesh.Version() || mesh.IsDynamic()))
        return e.key;
    e.life = mesh.LifeToken();
    e.version = mesh.Version();
    e.key = mesh.IsDynamic() ? nextKey_++ : MeshContentKey(mesh);
    if (added)
        PruneIfLarge();
    return e.key;
}

BatchKeys::MaterialKeys BatchKeys::MaterialKey(const Material& material) {
    auto [it, added] = materials_.try_emplace(&material);
    MaterialEntry& e = it->second;
    if (!added && SameLife(e.life, material.LifeToken()) && e.version == material.Version())
        return e.keys;
    e.life = material.LifeToken();
    e.version = material.Version();
    e.keys = {MaterialContentKey(material, true), MaterialContentKey(material, false)};
    if (added)
        PruneIfLarge();
    return e.keys;
}

std::uint32_t BatchKeys::MeshContentKey(const Mesh& mesh) {
    std::size_t hash = HashBytes(mesh.Vertices());
    Mix(hash, HashBytes(mesh.Indices()));
    auto [first, last] = meshContents_.equal_range(hash);
    for (auto it = first; it != last;) {
        const Representative<Mesh>& r = it->second;
        if (!r.Current()) {
            it = meshContents_.erase(it);
            continue;
        }
        if (SameBytes(r.asset->Vertices(), mesh.Vertices()) && SameBytes(r.asset->Indices(), mesh.Indices()))
            return r.key;
        ++it;
    }
    const std::uint32_t key = nextKey_++;
    meshContents_.emplace(hash, Representative<Mesh>{&mesh, mesh.LifeToken(), mesh.Version(), key});
    return key;
}

std::uint32_t BatchKeys::MaterialContentKey(const Material& material, bool withColor) {
    std::size_t hash = std::hash<const void*>()(material.GetShader());
    Mix(hash, withColor);
    for (const auto& [name, value] : material.Colors())
        if (withColor || name != "_Color")
            Mix(hash, std::hash<std::string>()(name) ^ std::hash<float>()(value.r + 3 * value.g + 7 * value.b));
    for (const auto& [name, value] : material.Floats())
        Mix(hash, std::hash<std::string>()(name) ^ std::hash<float>()(value));
    for (const auto& [name, texture] : material.Textures())
        Mix(hash, std::hash<const void*>()(texture.get()));
    auto [first, last] = materialContents_.equal_range(hash);
    for (auto it = first; it != last;) {
        const Representative<Material>& r = it->second;
        if (!r.Current()) {
            it = materialContents_.erase(it);
            continue;
        }
        if (SameProperties(*r.asset, material, withColor))
            return r.key;
        ++it;
    }
    const std::uint32_t key = nextKey_++;
    materialContents_.emplace(hash, Representative<Material>{&material, material.LifeToken(), material.Version(), key});
    return key;
}

void BatchKeys::PruneIfLarge() {
    if (meshes_.size() + materials_.size() < pruneAt_)
        return;
    std::erase_if(meshes_, [](const auto& e) { return e.second.life.expired(); });
    std::erase_if(materials_, [](const auto& e) { return e.second.life.expired(); });
    std::erase_if(meshContents_, [](const auto& e) { return !e.second.Current(); });
    std::erase_if(materialContents_, [](const auto& e) { return !e.second.Current(); });
    pruneAt_ = 2 * (meshes_.size() + materials_.size()) + 256;
}

}  // namespace Engine::Render
