#pragma once

#include <functional>
#include <string>

namespace Engine {

class GameObject;

/// A template: a named builder that makes a fresh hierarchy under the root it is given.
///
/// "A copy of the template" is "build it again": the builder creates the children and
/// components and wires the references inside the copy. `Scene::Instantiate` runs `Awake` and
/// `OnEnable` of everything the builder made only after the builder has returned.
class Prefab {
  public:
    using Builder = std::function<void(GameObject& root)>;

    Prefab() = default;
    Prefab(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}

    const std::string& Name() const { return name_; }
    bool IsEmpty() const { return !builder_; }
    void Build(GameObject& root) const { builder_(root); }

  private:
    std::string name_;
    Builder builder_;
};

}  // namespace Engine
