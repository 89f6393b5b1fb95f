#pragma once

#include <string>

namespace PersistenceSystem::Core {

/// The saved text of a single-precision number: general format with at most seven
/// significant digits and no trailing zeros, exponent form ("1E+07", "1.234568E+07",
/// "1E-06": mantissa, E, sign, at least two digits) when the decimal exponent is 7 or more
/// or below -5; a full stop as decimal separator and a hyphen-minus as sign whatever the
/// locale. Negative zero is "-0", not-a-number "NaN", infinities "Infinity" and "-Infinity",
/// so every text reads back (`PersistenceConverter`).
std::string FormatSingle(float value);

/// Appends `FormatSingle(value)` to `out` without a temporary string.
void AppendSingle(std::string& out, float value);

}  // namespace PersistenceSystem::Core
