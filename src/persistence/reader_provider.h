#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "persistence/read_write_provider_type.h"

namespace PersistenceSystem::Core {

/// Cuts saved text of one format into named pieces: given a piece of text, the name and raw
/// text of each entry at its top level. It does not interpret values.
class IReaderProvider {
  public:
    using Entry = std::pair<std::string_view, std::string_view>;

    virtual ~IReaderProvider() = default;

    virtual ReadWriteProviderType ProviderType() const = 0;
    /// The whole text to read; also the piece the next read works on.
    virtual void SetRawData(std::string rawData) = 0;
    /// The piece the next `ReadObject`/`ReadObjects` works on.
    virtual void SetObservableData(std::string observableData) = 0;
    virtual void Read(std::string_view name, int defaultValue) = 0;
    virtual void Read(int defaultValue) = 0;
    virtual void ReadNext() = 0;
    /// The first entry of the piece: (name, raw text).
    virtual std::pair<std::string, std::string> ReadObject() = 0;
    /// Every entry of the piece: (names, raw texts), in text order.
    virtual std::pair<std::vector<std::string>, std::vector<std::string>> ReadObjects() = 0;

    /// `ReadObject` on `piece` without copying: the views point into `piece`.
    virtual Entry ReadFirstEntry(std::string_view piece) = 0;
    /// `ReadObjects` on `piece` without copying: the views point into `piece`. `entries` is
    /// cleared first.
    virtual void ReadEntries(std::string_view piece, std::vector<Entry>& entries) = 0;
};

}  // namespace PersistenceSystem::Core
