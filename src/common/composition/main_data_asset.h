#pragma once

#include "common/composition/component_group.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace Common::Entities::ComponentableObjects {

/// Non-generic base of every component of a main data asset.
class ADataAssetComponent : public Engine::Object {};

/// A data asset with a group of component assets; lookups walk the list (no dictionary).
/// The asset refers to its components; whoever holds the assets (the content catalog) owns them.
template <class TMainType, class TComponentType>
class MainDataAsset : public Engine::Object {
  public:
    class BehaviourComponentGroup : public ComponentGroup<TComponentType> {
      protected:
        bool UseDictionary() const override { return false; }
    };

    BehaviourComponentGroup& Components() { return components; }

    /// The first component of exactly type S, or null.
    template <class S>
    S* Component() {
        return components.template Get<S>();
    }

    auto begin() const { return components.begin(); }
    auto end() const { return components.end(); }

  private:
    BehaviourComponentGroup components;
};

/// Base of a main data asset's components; the link is set by whoever builds the asset.
template <class TMainType, class TComponentType>
class DataAssetComponent : public ADataAssetComponent {
  public:
    TMainType* MainDataAsset() const { return mainDataAsset.Get(); }
    void SetMainDataAsset(TMainType* main) { mainDataAsset = Engine::Ref<TMainType>(main); }

  private:
    Engine::Ref<TMainType> mainDataAsset;
};

}  // namespace Common::Entities::ComponentableObjects
