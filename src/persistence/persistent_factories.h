#pragma once

#include "persistence/type_registry.h"
#include "persistence/value.h"

namespace PersistenceSystem::Core {

class PersistenceReader;

/// Base of the factories that make engine objects a parameterless constructor cannot
/// (data assets, templates). Factories are authored content: the facade lists them
/// without owning them.
class PersistentEngineObjectFactory {
  public:
    virtual ~PersistentEngineObjectFactory() = default;
    /// The type of the objects it makes.
    virtual const TypeInfo& FactoryType() const = 0;
};

/// Makes the data asset for a node being loaded. `GetDataAsset` runs while the asset's node
/// is the reader's processed node (`PersistenceReader::GetNode`/`GetObject` find its
/// entries) and returns a view of the asset, which lives in the content catalog.
class PersistentDataAssetFactory : public PersistentEngineObjectFactory {
  public:
    virtual Value GetDataAsset(PersistenceReader& reader) = 0;
};

/// A data-asset factory for T (the generic `PersistentDataAssetFactory<T>`).
template <class T>
class PersistentDataAssetFactoryOf : public PersistentDataAssetFactory {
  public:
    const TypeInfo& FactoryType() const override { return TypeRegistry::Global().Get<T>(); }
};

/// Base of template factories; no operation of the system uses them.
class PersistentTemplateFactory : public PersistentEngineObjectFactory {};

/// A template factory for T (the generic `PersistentTemplateFactory<T>`).
template <class T>
class PersistentTemplateFactoryOf : public PersistentTemplateFactory {
  public:
    const TypeInfo& FactoryType() const override { return TypeRegistry::Global().Get<T>(); }
    virtual T* GetTemplate(PersistenceReader& reader) = 0;
};

}  // namespace PersistenceSystem::Core
