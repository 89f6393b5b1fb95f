#pragma once

#include "persistence/writer_provider.h"

namespace PersistenceSystem::Core {

/// Writes the indented, JSON-like save format: every entry introduced by its quoted name,
/// objects in braces, collections in brackets, one entry per line, a comma after every
/// entry, four-space indents, line feeds. String values are written unquoted unless they
/// would not read back whole (see `StringEscaping`).
class JsonWriter : public IWriterProvider {
  public:
    JsonWriter() : stringWriter_("    ") {}

    ReadWriteProviderType ProviderType() const override { return ReadWriteProviderType::Json; }
    StringWriter& GetStringWriter() override { return stringWriter_; }
    const std::string& CurrentString() const override { return stringWriter_.CurrentString(); }

    /// The value text of the first entry `name`: for an object the block from the quote
    /// before the name through its closing brace, otherwise the text up to the next comma.
    std::string GetObject(std::string_view name) override;
    std::string GetObject(std::string_view name, std::ptrdiff_t startIndex, std::ptrdiff_t& pointer) override;
    /// The value texts of every entry `name`, in order.
    std::vector<std::string> GetObjects(std::string_view name) override;

    /// The keyed writes are not offered: each fails with `NotImplementedError`.
    void Write(std::int32_t value, std::string_view name) override;
    void Write(float value, std::string_view name) override;
    void Write(bool value, std::string_view name) override;
    void Write(std::string_view value, std::string_view name) override;
    void Write(const Value& obj, std::int8_t name) override;

    void WriteValue(std::int32_t value) override;
    void WriteValue(std::uint32_t value) override;
    void WriteValue(std::int64_t value) override;
    void WriteValue(std::uint64_t value) override;
    void WriteValue(float value) override;
    void WriteValue(bool value) override;
    void WriteValue(std::string_view value) override;
    /// The object's default text form.
    void WriteValue(const Value& obj) override;

    void WriteObjectPrefix(std::string_view name) override;
    void WriteObjectSuffix(std::string_view name) override;
    void WriteLeafPrefix(std::string_view name) override;
    void WriteLeafSuffix(std::string_view name) override;
    void WriteCollectionPrefix(std::string_view name) override;
    void WriteCollectionSuffix(std::string_view name) override;

    void Clear() override { stringWriter_.Clear(); }

  private:
    StringWriter stringWriter_;
};

}  // namespace PersistenceSystem::Core
