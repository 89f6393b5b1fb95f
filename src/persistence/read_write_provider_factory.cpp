/*
 * Maps each format to its providers, both as one shared instance and as a function that makes new
 * ones. The maps are filled once, when Providers() first runs, and the lookups afterwards only
 * read them, so finding an entry needs no lock. Using the shared writer does, which is what
 * SharedWriterMutex is for. Just the Json kinds are registered, so asking for XML ends in an
 * InvalidCastError.
 */
#include "persistence/read_write_provider_factory.h"

#include <functional>
#include <map>

#include "persistence/json_reader.h"
#include "persistence/json_writer.h"
#include "persistence/persistence_errors.h"

namespace PersistenceSystem::Core {

std::string ToString(ReadWriteProviderType type) {
    switch (type) {
        case ReadWriteProviderType::Json:
            return "Json";
        case ReadWriteProviderType::XML:
            return "XML";
    }
    // Keeps error messages usable for a value outside the enumerators: 7 gives "7".
    return std::to_string(static_cast<int>(type));
}

namespace {

struct Registry {
    std::map<ReadWriteProviderType, std::function<std::unique_ptr<IWriterProvider>()>> writerCreators;
    std::map<ReadWriteProviderType, std::function<std::unique_ptr<IReaderProvider>()>> readerCreators;
    std::map<ReadWriteProviderType, std::unique_ptr<IWriterProvider>> writerProvidersDictionary;
    std::map<ReadWriteProviderType, std::unique_ptr<IReaderProvider>> readerProvidersDictionary;

    // Registers P under the kind that P itself reports, in the shared map and the creator map
    // alike, so the two hold the same keys.
    template <class P, class Map, class Creators>
    static void Add(Map& shared, Creators& creators) {
        auto instance = std::make_unique<P>();
        const ReadWriteProviderType kind = instance->ProviderType();
        // An explicit test is needed because emplace on a map silently keeps the old entry for a
        // key already present.
        if (shared.count(kind) != 0)
            throw DuplicateKeyError("An item with the same key has already been added. Key: " +
                                    ToString(kind));
        shared.emplace(kind, std::move(instance));
        creators.emplace(kind, [] { return std::make_unique<P>(); });
    }

    // If this throws, the static in Providers() stays uninitialised and the next call tries again.
    Registry() {
        Add<JsonWriter>(writerProvidersDictionary, writerCreators);
        Add<JsonReader>(readerProvidersDictionary, readerCreators);
    }
};

// Built on first use; the initialisation of a function-local static is thread-safe, so a
// first use from a worker thread is safe too.
Registry& Providers() {
    static Registry registry;
    return registry;
}

// Being noreturn, it lets callers dereference the iterator right after their end() test.
[[noreturn]] void NoWriter(ReadWriteProviderType type) {
    throw InvalidCastError("No writer provider of type " + ToString(type) + " found in project");
}
[[noreturn]] void NoReader(ReadWriteProviderType type) {
    throw InvalidCastError("No reader of type " + ToString(type) + " found in project");
}

}  // namespace

IWriterProvider& ReadWriteProviderFactory::GetWriterProvider(ReadWriteProviderType providerType) {
    auto& map = Providers().writerProvidersDictionary;
    // Uses find and not operator[], which would insert an empty entry for an unknown kind and so
    // modify a map that other threads may be reading.
    auto it = map.find(providerType);
    if (it == map.end())
        NoWriter(providerType);
    return *it->second;
}

IReaderProvider& ReadWriteProviderFactory::GetReaderProvider(ReadWriteProviderType providerType) {
    auto& map = Providers().readerProvidersDictionary;
    auto it = map.find(providerType);
    if (it == map.end())
        NoReader(providerType);
    return *it->second;
}

std::unique_ptr<IWriterProvider> ReadWriteProviderFactory::CreateWriterProvider(
    ReadWriteProviderType providerType) {
    auto& map = Providers().writerCreators;
    auto it = map.find(providerType);
    if (it == map.end())
        NoWriter(providerType);
    // Runs the stored creator, so each call gives a separate provider.
    return it->second();
}

std::unique_ptr<IReaderProvider> ReadWriteProviderFactory::CreateReaderProvider(
    ReadWriteProviderType providerType) {
    auto& map = Providers().readerCreators;
    auto it = map.find(providerType);
    if (it == map.end())
        NoReader(providerType);
    return it->second();
}

// One mutex serves the shared writers of every format, and callers have to lock it themselves, as
// GetWriterProvider does not.
std::mutex& ReadWriteProviderFactory::SharedWriterMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace PersistenceSystem::Core
