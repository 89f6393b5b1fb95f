#pragma once

#include <string_view>

#include "persistence/value.h"

namespace PersistenceSystem::Core {

class TypeInfo;

/// Text-to-value conversion, independent of the device's language.
///
/// To a string: the text itself (an escaped string, see `StringEscaping`, is restored); to a
/// boolean: "true" or "false" in any letter case; to an integer: an optionally signed decimal
/// number within the type's range; to single or double: a decimal number with a full stop
/// (exponent form, "NaN", "Infinity" and "-Infinity" allowed); to a character: exactly one
/// character; to an enumeration: an enumerator name (case-sensitive), several joined by
/// commas, or a number. Surrounding white space is allowed for booleans, numbers and
/// enumerations. Failures: `FormatError`, `OverflowError`, `InvalidCastError`.
class PersistenceConverter {
  public:
    /// `text` converted to `type`, as an owned value.
    static Value Convert(std::string_view text, const TypeInfo& type);
    /// `text` converted to T (a registered primitive, string or enumeration type).
    template <class T>
    static T Convert(std::string_view text);
};

}  // namespace PersistenceSystem::Core

#include "persistence/type_registry.h"

namespace PersistenceSystem::Core {

template <class T>
T PersistenceConverter::Convert(std::string_view text) {
    Value v = Convert(text, TypeRegistry::Global().Get<T>());
    return std::move(*static_cast<T*>(v.Get()));
}

}  // namespace PersistenceSystem::Core
