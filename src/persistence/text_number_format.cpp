/*
 * Formats single-precision numbers as saved text, independent of the locale. AppendSingle deals
 * with the special values first, then takes the digits and exponent from the scientific form and
 * lays them out again in plain or exponent form.
 */
#include "persistence/text_number_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace PersistenceSystem::Core {

void AppendSingle(std::string& out, float value) {
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-Infinity" : "Infinity";
        return;
    }
    // Negative zero compares equal to 0, so only the sign bit tells the two apart.
    if (value == 0.0f) {
        out += std::signbit(value) ? "-0" : "0";
        return;
    }
    // Seven significant digits, correctly rounded, in scientific form "-d.dddddde+XX";
    // to_chars never uses the locale.
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 6);
    *result.ptr = '\0';
    const char* p = buffer;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    // One digit before the point and six after it fill the array exactly; a higher precision above
    // needs a larger array.
    char digits[7];
    int count = 0;
    for (; *p != 'e' && *p != '\0'; ++p)
        if (*p >= '0' && *p <= '9')
            digits[count++] = *p;
    // Skips the 'e'. atoi needs the terminator written above, since to_chars adds none.
    const int exponent = std::atoi(p + 1);
    while (count > 1 && digits[count - 1] == '0')
        --count;  // no trailing zeros

    if (negative)
        out += '-';
    if (exponent >= 7 || exponent < -5) {
        out += digits[0];
        if (count > 1) {
            out += '.';
            out.append(digits + 1, static_cast<std::size_t>(count - 1));
        }
        out += 'E';
        out += exponent < 0 ? '-' : '+';
        const int magnitude = std::abs(exponent);
        if (magnitude < 10)
            out += '0';
        out += std::to_string(magnitude);
    } else if (exponent >= 0) {
        const int integerDigits = exponent + 1;
        // Places beyond the kept digits are filled with zeros: 1200 has digits "12" and exponent
        // 3, so two zeros follow.
        for (int i = 0; i < integerDigits; ++i)
            out += i < count ? digits[i] : '0';
        if (count > integerDigits) {
            out += '.';
            out.append(digits + integerDigits, static_cast<std::size_t>(count - integerDigits));
        }
    } else {
        out += "0.";
        // 0.00012 has digits "12" and exponent -4, so three zeros come between the point and the
        // digits.
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out.append(digits, static_cast<std::size_t>(count));
    }
}

std::string FormatSingle(float value) {
    std::string out;
    AppendSingle(out, value);
    return out;
}

}  // namespace PersistenceSystem::Core
