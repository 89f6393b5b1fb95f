/*
 * Declares the abstract interface through which nodes become text, so callers need not know the
 * format. Prefix and suffix calls bracket a node, the WriteValue overloads supply its content, and
 * the Write overloads take value and name together. The text gathers in one accumulator, which can
 * be read back or queried by name.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/read_write_provider_type.h"
#include "persistence/string_writer.h"
#include "persistence/value.h"

namespace PersistenceSystem::Core {

/// Writes one text format: the serializer asks it, for every node, for an opening, a value
/// and a closing. Positions in text queries count characters (bytes) from 0.
class IWriterProvider {
  public:
    virtual ~IWriterProvider() = default;

    virtual ReadWriteProviderType ProviderType() const = 0;
    /// The accumulator.
    virtual StringWriter& GetStringWriter() = 0;
    virtual const std::string& CurrentString() const = 0;

    virtual std::string GetObject(std::string_view name) = 0;
    virtual std::string GetObject(std::string_view name, std::ptrdiff_t startIndex,
                                  std::ptrdiff_t& pointer) = 0;
    virtual std::vector<std::string> GetObjects(std::string_view name) = 0;

    // These overloads have no 64-bit or unsigned form: such an argument converts to int32, float
    // and bool equally well, so the call is ambiguous and does not compile.
    virtual void Write(std::int32_t value, std::string_view name) = 0;
    virtual void Write(float value, std::string_view name) = 0;
    virtual void Write(bool value, std::string_view name) = 0;
    virtual void Write(std::string_view value, std::string_view name) = 0;
    virtual void Write(const Value& obj, std::int8_t name) = 0;

    virtual void WriteValue(std::int32_t value) = 0;
    virtual void WriteValue(std::uint32_t value) = 0;
    virtual void WriteValue(std::int64_t value) = 0;
    virtual void WriteValue(std::uint64_t value) = 0;
    virtual void WriteValue(float value) = 0;
    virtual void WriteValue(bool value) = 0;
    // Text must arrive as a string_view or std::string: a bare string literal prefers the
    // conversion to bool and picks that overload.
    virtual void WriteValue(std::string_view value) = 0;
    virtual void WriteValue(const Value& obj) = 0;

    // Both halves take the name, so a closing can repeat it without a stack of open names.
    virtual void WriteObjectPrefix(std::string_view name) = 0;
    virtual void WriteObjectSuffix(std::string_view name) = 0;
    virtual void WriteLeafPrefix(std::string_view name) = 0;
    virtual void WriteLeafSuffix(std::string_view name) = 0;
    virtual void WriteCollectionPrefix(std::string_view name) = 0;
    virtual void WriteCollectionSuffix(std::string_view name) = 0;

    virtual void Clear() = 0;
};

}  // namespace PersistenceSystem::Core
