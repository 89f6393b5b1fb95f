#pragma once

#include <memory>
#include <vector>

#include "common/composition/component_group.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace Common::Entities::ComponentableObjects {

/// Non-generic base of every component of a main scene object.
class ABehaviourComponent : public Engine::Behaviour {};

/// A main scene object with an authored, ordered list of its components and, once
/// `InitComponents` ran, a dictionary group over them for lookups by exact type.
///
/// TMainType is the concrete main class, TComponentType the base of its components. The main
/// object refers to its components; it owns none of them (they are components of objects below it).
template <class TMainType, class TComponentType>
class MainBehaviour : public Engine::Behaviour {
  public:
    class BehaviourComponentGroup : public ComponentGroup<TComponentType> {
      protected:
        bool UseDictionary() const override { return true; }
    };

    /// The run-time group; null until `InitComponents`.
    BehaviourComponentGroup* Components() const { return Components_.get(); }

    /// The component whose exact run-time type is S; a missing type raises `MissingComponentError`.
    /// Valid only after `InitComponents`.
    template <class S>
    S& Component() {
        if (!Components_)
            throw std::logic_error("components asked for before InitComponents");
        S* found = Components_->template Get<S>();
        if (!found)
            throw std::logic_error("component " + TypeDisplayName(typeid(S)) + " was destroyed");
        return *found;
    }

    /// Refills the authored list with every TComponentType on this object and the active
    /// objects below it, this object first, then depth-first.
    void CollectComponents() {
        components.clear();
        for (TComponentType* c : gameObject().template GetComponentsInChildren<TComponentType>(false))
            components.push_back(Engine::Ref<TComponentType>(c));
    }

    /// The authored list, in hook order (templates fill it when they build the object).
    std::vector<Engine::Ref<TComponentType>>& AuthoredComponents() { return components; }

  protected:
    /// Makes a new group and adds every authored component to it, in order (the dictionary is
    /// built by the first lookup).
    void InitComponents() {
        Components_ = std::make_unique<BehaviourComponentGroup>();
        for (auto& entry : components)
            Components_->template Add<TComponentType>(entry.Get());
    }

    std::vector<Engine::Ref<TComponentType>> components;

  private:
    std::unique_ptr<BehaviourComponentGroup> Components_;
};

/// Base of the components of a main object; links back to the main object.
template <class TMainType, class TComponentType>
class BehaviourComponent : public ABehaviourComponent {
  public:
    TMainType* MainBehaviour() const { return mainBehaviour.Get(); }
    void SetMainBehaviour(TMainType* main) { mainBehaviour = Engine::Ref<TMainType>(main); }

    /// Authoring check: an empty link is set to the main object on the direct parent object.
    /// A link already set is kept.
    void OnValidate() {
        if (mainBehaviour)
            return;
        Engine::GameObject* parent = gameObject().Parent();
        if (parent)
            mainBehaviour = Engine::Ref<TMainType>(parent->template GetComponent<TMainType>());
    }

  protected:
    Engine::Ref<TMainType> mainBehaviour;
};

}  // namespace Common::Entities::ComponentableObjects
