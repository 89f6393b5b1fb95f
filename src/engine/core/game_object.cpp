/*
 * Carries out a scene node's changes of state: layer, components, activity, parent and sibling
 * order. Each node has its own flag, activeSelf_, and a cached activeInHierarchy_ that also
 * reflects its ancestors. SetActive and SetParent recompute the cached value, and PropagateActive
 * pushes a difference down the subtree. Components are woken, enabled and disabled through the
 * Scene, which also holds the list of root objects.
 */
#include "engine/core/game_object.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/scene.h"

namespace Engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Children first, then components; their life tokens clear as they go.
    children_.clear();
    components_.clear();
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= 32)
        throw std::out_of_range("layer " + std::to_string(layer) + " is not in 0..31");
    if (layer == layer_)
        return;
    layer_ = layer;
    ++scene_->layerChanges_;
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (auto& c : children_)
        c->SetLayerRecursively(layer);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    if (destroyed_)
        throw std::logic_error("cannot add a component to destroyed object '" + name_ + "'");
    component->owner_ = this;
    Component& c = *component;
    components_.push_back(std::move(component));
    if (auto* b = dynamic_cast<Behaviour*>(&c))
        b->RefreshUpdatable();
    // While the scene is building, waking is put off through a weak handle, which reads as empty
    // if the component is released first. On an inactive object nothing wakes here;
    // PropagateActive does it on the first activation.
    if (scene_->IsBuilding()) {
        scene_->pendingAwake_.push_back(Ref<Component>(&c));
    } else if (activeInHierarchy_) {
        scene_->WakeComponent(c);
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    // Under an inactive parent this stays false, so switching the own flag on runs no hooks until
    // the parent is activated.
    const bool now = active && ParentActive();
    if (now != activeInHierarchy_)
        PropagateActive(now);
}

void GameObject::PropagateActive(bool active) {
    activeInHierarchy_ = active;
    // Walk by index and re-read the sizes: hooks may add components or children.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroyed_)
            continue;
        if (active) {
            if (!c.awoken_) {
                if (!scene_->IsBuilding())
                    scene_->WakeComponent(c);
            } else if (auto* b = dynamic_cast<Behaviour*>(&c); b && b->enabled_) {
                scene_->EnableBehaviour(*b);
            }
        } else if (auto* b = dynamic_cast<Behaviour*>(&c)) {
            if (b->awoken_ && b->enabled_)
                scene_->DisableBehaviour(*b);
            // Routines stop for disabled behaviours too, not just those that get the disable call
            // above.
            scene_->routines().StopAll(b);
            b->RefreshUpdatable();
        }
        if (activeInHierarchy_ != active)
            return;  // a hook flipped us back; that call finished the job
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        GameObject& child = *children_[i];
        // A child switched off by its own flag keeps its whole subtree inactive, whatever happens
        // above it.
        if (!child.activeSelf_)
            continue;
        if (child.activeInHierarchy_ != active)
            child.PropagateActive(active);
    }
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_)
        return;
    // The walk starts at the new parent itself, so parenting an object to itself is refused too.
    // Both checks come before any change, so a throw leaves the tree as it was.
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this)
            throw std::invalid_argument("cannot parent '" + name_ + "' under its own descendant");
    if (parent && parent->scene_ != scene_)
        throw std::invalid_argument("cannot parent across scenes");
    // The world pose must be read before detaching, while it still depends on the old parent.
    const glm::vec3 pos = transform_.Position();
    const glm::quat rot = transform_.Rotation();
    const glm::vec3 scale = transform_.LossyScale();
    std::unique_ptr<GameObject> self = scene_->Detach(*this);
    scene_->AttachTo(std::move(self), parent);
    ++scene_->parentChanges_;
    if (worldPositionStays) {
        transform_.SetPositionAndRotation(pos, rot);
        const glm::vec3 parentScale = parent ? parent->transform_.LossyScale() : glm::vec3(1.0f);
        // World scale 2 under a parent of scale 4 gives local scale 0.5.
        transform_.SetLocalScale(scale / parentScale);
    } else {
        transform_.Invalidate();
    }
    const bool now = activeSelf_ && ParentActive();
    if (now != activeInHierarchy_ && !destroyed_)
        PropagateActive(now);
}

int GameObject::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this)
            return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    const int current = SiblingIndex();
    if (current < 0)
        return;
    std::unique_ptr<GameObject> self = std::move(list[static_cast<std::size_t>(current)]);
    list.erase(list.begin() + current);
    // Clamped after the removal, so the index is the final position: in A B C D, moving A to 2
    // gives B C A D, and 9 becomes 3, the end.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(self));
}

}  // namespace Engine
