#pragma once

#include <memory>
#include <mutex>

#include "persistence/reader_provider.h"
#include "persistence/writer_provider.h"

namespace PersistenceSystem::Core {

/// The registry of writer and reader providers, one kind of each per format (`Json` →
/// `JsonWriter`, `JsonReader`), built once on first use.
///
/// It keeps one shared instance per kind for the text queries of the facade
/// (`Persistence::GetObject`), guarded by `SharedWriterMutex()`. Every writer and reader
/// gets a provider of its own (`CreateWriterProvider`), so saves and loads running at the
/// same time never share a text.
class ReadWriteProviderFactory {
  public:
    /// The shared writer provider of a kind; fails with `InvalidCastError`
    /// "No writer provider of type {0} found in project" when there is none.
    static IWriterProvider& GetWriterProvider(ReadWriteProviderType providerType);
    /// The shared reader provider of a kind; fails with `InvalidCastError`
    /// "No reader of type {0} found in project" when there is none.
    static IReaderProvider& GetReaderProvider(ReadWriteProviderType providerType);
    /// A new writer provider of a kind, owned by the caller (same failure as above).
    static std::unique_ptr<IWriterProvider> CreateWriterProvider(ReadWriteProviderType providerType);
    /// A new reader provider of a kind, owned by the caller (same failure as above).
    static std::unique_ptr<IReaderProvider> CreateReaderProvider(ReadWriteProviderType providerType);
    /// Held while using the shared writer provider.
    static std::mutex& SharedWriterMutex();
};

}  // namespace PersistenceSystem::Core
