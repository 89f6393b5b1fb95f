#pragma once

#include <functional>
#include <map>
#include <memory>
#include <tuple>

#include "engine/core/scene_system.h"

namespace Engine {
class Scene;
}
namespace Engine::Render {
class Mesh;
}

namespace Engine::Anim {

/// The body-part meshes of a scene's humanoids, shared by every humanoid built with the same
/// proportions: unit shapes are shared by all, bevelled boxes (made to size) by each build.
/// Part meshes are never changed once built, so a crowd of one skin holds one copy of each,
/// and its renderers all draw the same meshes.
class HumanoidMeshCache : public SceneSystem {
  public:
    /// The kind of primitive and its measures, as the primitive takes them.
    using Key = std::tuple<int, float, float, float, float, int>;

    explicit HumanoidMeshCache(Scene&) {}

    /// The mesh for `key`, made by `make` the first time.
    std::shared_ptr<const Render::Mesh> Get(const Key& key,
                                            const std::function<std::shared_ptr<Render::Mesh>()>& make);

    /// How many meshes are held.
    std::size_t Size() const { return meshes_.size(); }

  private:
    std::map<Key, std::shared_ptr<const Render::Mesh>> meshes_;
};

}  // namespace Engine::Anim
