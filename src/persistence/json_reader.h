#pragma once

#include "persistence/reader_provider.h"
#include "persistence/text_scan.h"

namespace PersistenceSystem::Core {

/// Reads the save format of `JsonWriter` by string search (next double quote, next
/// occurrence of a name, matching brace or bracket, next line feed, next comma). Text that
/// does not follow the format fails with `ArgumentOutOfRangeError` or yields fewer entries.
class JsonReader : public IReaderProvider {
  public:
    ReadWriteProviderType ProviderType() const override { return ReadWriteProviderType::Json; }

    const std::string& RawData() const { return rawData_; }
    const std::string& ObservableSubData() const { return observableSubData_; }

    void SetRawData(std::string rawData) override;
    void SetObservableData(std::string observableData) override {
        observableSubData_ = std::move(observableData);
    }
    /// Not offered: each fails with `NotImplementedError`.
    void Read(std::string_view name, int defaultValue) override;
    void Read(int defaultValue) override;
    void ReadNext() override;

    std::pair<std::string, std::string> ReadObject() override;
    /// The entry starting at or after `startIndex`; `pointer` ends after its value.
    std::pair<std::string, std::string> ReadObject(TextScan::Pos startIndex, TextScan::Pos& pointer);
    std::pair<std::vector<std::string>, std::vector<std::string>> ReadObjects() override;
    void ReadEntries(std::string_view piece, std::vector<Entry>& entries) override;
    Entry ReadFirstEntry(std::string_view piece) override {
        TextScan::Pos pointer = 0;
        return ReadEntry(piece, 0, pointer);
    }

    /// The steps, on any piece of text.
    static Entry ReadEntry(std::string_view piece, TextScan::Pos startIndex, TextScan::Pos& pointer);
    static std::string_view GetName(std::string_view parent, TextScan::Pos startIndex,
                                    TextScan::Pos& pointer);
    static std::string_view GetObject(std::string_view parent, std::string_view name,
                                      TextScan::Pos startIndex, TextScan::Pos& pointer);

  private:
    std::string rawData_;
    std::string observableSubData_;
};

}  // namespace PersistenceSystem::Core
