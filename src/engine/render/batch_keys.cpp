/*
 * Gives meshes and materials numeric ids that agree when their content agrees. `MeshKey` and
 * `MaterialKey` first look up the asset's address and reuse the cached id while its life and
 * version allow it; otherwise the content functions search a table grouped by hash and either find
 * an equal entry or issue a new id. Mesh and material ids come from the same counter. Pruning
 * follows a recomputed id, so lookups answered from the cache stay cheap.
 */
#include "engine/render/batch_keys.h"

#include <cstring>
#include <functional>
#include <string_view>
#include <unordered_set>

namespace Engine::Render {
namespace {

// Two weak pointers share an owner when neither orders before the other. This tells a new asset
// from a dead one that had the same address, which the pointer keys of the maps cannot do.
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
    // The comparison is of raw bytes, so 0.0f and -0.0f count as different. Empty vectors skip
    // `memcmp`, since their data pointer may be null.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

}  // namespace

std::uint32_t BatchKeys::MeshKey(const Mesh& mesh) {
    auto [it, added] = meshes_.try_emplace(&mesh);
    MeshEntry& e = it->second;
    const bool same = !added && SameLife(e.life, mesh.LifeToken());
    // A dynamic mesh keeps its id although its version moves on, which spares hashing its geometry
    // every frame.
    if (same && (e.version == mesh.Version() || mesh.IsDynamic()))
        return e.key;
    e.life = mesh.LifeToken();
    e.version = mesh.Version();
    e.key = mesh.IsDynamic() ? nextKey_++ : MeshContentKey(mesh);
    // `e` stays valid here: pruning removes only entries whose asset is dead, and erasing from an
    // unordered map leaves references to the others intact.
    PruneIfLarge();
    return e.key;
}

std::uint32_t BatchKeys::MaterialKey(const Material& material) {
    auto [it, added] = materials_.try_emplace(&material);
    MaterialEntry& e = it->second;
    if (!added && SameLife(e.life, material.LifeToken()) && e.version == material.Version())
        return e.key;
    e.life = material.LifeToken();
    e.version = material.Version();
    e.key = MaterialContentKey(material);
    // Has to come after the id is stored in `e`: pruning drops looks whose id no entry holds, and
    // would take the one just made.
    PruneIfLarge();
    return e.key;
}

std::uint32_t BatchKeys::MeshContentKey(const Mesh& mesh) {
    std::size_t hash = HashBytes(mesh.Vertices());
    Mix(hash, HashBytes(mesh.Indices()));
    auto [first, last] = meshContents_.equal_range(hash);
    for (auto it = first; it != last;) {
        const MeshExample& r = it->second;
        // The example may have died or changed since it was recorded. `Current` checks its life
        // before it touches the mesh pointer, so this test must precede the comparison below.
        if (!r.Current()) {
            it = meshContents_.erase(it);
            continue;
        }
        // Equal hashes only suggest equal geometry; the full comparison decides.
        if (SameBytes(r.mesh->Vertices(), mesh.Vertices()) && SameBytes(r.mesh->Indices(), mesh.Indices()))
            return r.key;
        ++it;
    }
    const std::uint32_t key = nextKey_++;
    meshContents_.emplace(hash, MeshExample{&mesh, mesh.LifeToken(), mesh.Version(), key});
    return key;
}

std::uint32_t BatchKeys::MaterialContentKey(const Material& material) {
    std::size_t hash = std::hash<const void*>()(material.GetShader());
    // The hash may be coarse: alpha is left out, and (3, 0, 0) and (0, 1, 0) both give 3. Such
    // materials share a hash and are told apart by the comparison below.
    for (const auto& [name, value] : material.Colors())
        if (name != "_Color")
            Mix(hash,
                std::hash<std::string>()(name) ^ std::hash<float>()(value.r + 3 * value.g + 7 * value.b));
    for (const auto& [name, value] : material.Floats())
        Mix(hash, std::hash<std::string>()(name) ^ std::hash<float>()(value));
    for (const auto& [name, texture] : material.Textures())
        Mix(hash, std::hash<const void*>()(texture.get()));
    auto [first, last] = materialLooks_.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        const MaterialLook& look = it->second;
        // The stored look leaves out `_Color`, so a material with three colours including it
        // matches a look with two. With the counts equal, checking the material's names against
        // the look is enough; the reverse check is not needed.
        bool same = look.shader == material.GetShader() && look.floats == material.Floats() &&
                    look.textures.size() == material.Textures().size() &&
                    look.colors.size() + material.Colors().count("_Color") == material.Colors().size();
        for (auto t = material.Textures().begin(); same && t != material.Textures().end(); ++t) {
            auto found = look.textures.find(t->first);
            same = found != look.textures.end() && found->second == t->second.get();
        }
        for (auto c = material.Colors().begin(); same && c != material.Colors().end(); ++c) {
            if (c->first == "_Color")
                continue;
            auto found = look.colors.find(c->first);
            same = found != look.colors.end() && found->second == c->second;
        }
        if (same)
            return look.key;
    }
    MaterialLook look{material.GetShader(), {}, material.Floats(), {}, nextKey_++};
    for (const auto& [name, value] : material.Colors())
        if (name != "_Color")
            look.colors.emplace(name, value);
    for (const auto& [name, texture] : material.Textures())
        look.textures.emplace(name, texture.get());
    return materialLooks_.emplace(hash, std::move(look))->second.key;
}

void BatchKeys::PruneIfLarge() {
    if (meshes_.size() + materials_.size() + meshContents_.size() + materialLooks_.size() < pruneAt_)
        return;
    std::erase_if(meshes_, [](const auto& e) { return e.second.life.expired(); });
    std::erase_if(materials_, [](const auto& e) { return e.second.life.expired(); });
    std::erase_if(meshContents_, [](const auto& e) { return !e.second.Current(); });
    // Looks that no live material has any more.
    std::unordered_set<std::uint32_t> used;
    // Dead materials are already gone from `materials_` at this point, so their ids no longer keep
    // a look alive.
    for (const auto& [material, e] : materials_)
        used.insert(e.key);
    std::erase_if(materialLooks_, [&](const auto& e) { return !used.count(e.second.key); });
    // The limit grows with what survived, so that a large set of live assets does not cause a full
    // sweep on each new id: 300 remaining entries put the next one at 856.
    pruneAt_ = 2 * (meshes_.size() + materials_.size() + meshContents_.size() + materialLooks_.size()) + 256;
}

}  // namespace Engine::Render
