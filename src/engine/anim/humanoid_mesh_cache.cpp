/*
 * Looks meshes up by key and runs the maker only on a miss; a null result is stored and returned
 * too.
 */
#include "engine/anim/humanoid_mesh_cache.h"

#include "engine/render/mesh.h"

namespace Engine::Anim {

std::shared_ptr<const Render::Mesh> HumanoidMeshCache::Get(
    const Key& key, const std::function<std::shared_ptr<Render::Mesh>()>& make) {
    auto it = meshes_.find(key);
    if (it == meshes_.end())
        it = meshes_.emplace(key, make()).first;
    return it->second;
}

}  // namespace Engine::Anim
