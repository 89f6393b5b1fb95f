/*
 * Turns the text of a single leaf into a new value of a requested type. `Convert` picks a parser
 * by the type's kind and, for primitives, by its type code; the parser checks the text and `Make`
 * stores the result in a fresh instance. Malformed text, numbers out of range and types that have
 * no text form fail with three different errors, so a caller can tell them apart. Enumerations
 * reuse the integer parser of their underlying type when the text is numeric.
 */
#include "persistence/persistence_converter.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "persistence/persistence_errors.h"
#include "persistence/string_escaping.h"

namespace PersistenceSystem::Core {

namespace {

// Returns a view into the caller's text, empty when there is nothing but white space.
std::string_view Trim(std::string_view s) {
    constexpr std::string_view kSpace = " \t\n\v\f\r";
    const auto first = s.find_first_not_of(kSpace);
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

[[noreturn]] void ThrowFormat(std::string_view text, const TypeInfo& type) {
    throw FormatError("Input string was not in a correct format: \"" + std::string(text) + "\" as " +
                      type.Name());
}

[[noreturn]] void ThrowOverflow(std::string_view text, const TypeInfo& type) {
    throw OverflowError("Value was either too large or too small for " + type.Name() + ": \"" +
                        std::string(text) + "\"");
}

template <class I>
I ParseInteger(std::string_view text, const TypeInfo& type) {
    // `from_chars` accepts neither leading white space nor a plus sign, so both are removed first.
    // Error messages still quote the untrimmed text.
    std::string_view s = Trim(text);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    if (s.empty() || s.front() == '+')
        ThrowFormat(text, type);
    // For unsigned types `from_chars` takes no minus sign and would call "-5" malformed. This
    // branch sorts the cases itself: "-0" gives 0, "-5" overflows and "-x" is a format error.
    if constexpr (std::is_unsigned_v<I>) {
        // "-0" is zero; any other negative number is out of range.
        if (s.front() == '-') {
            std::string_view rest = s.substr(1);
            if (rest.empty() || rest.find_first_not_of("0123456789") != std::string_view::npos)
                ThrowFormat(text, type);
            if (rest.find_first_not_of('0') == std::string_view::npos)
                return 0;
            ThrowOverflow(text, type);
        }
    }
    I value{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // As a Byte, "300" overflows, while "300x" also stops with a range error after its digits but
    // is reported as malformed.
    if (ec == std::errc::result_out_of_range) {
        // Out of range only if the whole text is a number; otherwise it is malformed.
        std::string_view digits = s.front() == '-' ? s.substr(1) : s;
        if (digits.find_first_not_of("0123456789") != std::string_view::npos)
            ThrowFormat(text, type);
        ThrowOverflow(text, type);
    }
    // `from_chars` succeeds on a leading number alone: "12x" gives 12 with `end` on the x, so the
    // end must be checked as well.
    if (ec != std::errc() || end != s.data() + s.size())
        ThrowFormat(text, type);
    return value;
}

template <class F>
F ParseFloating(std::string_view text, const TypeInfo& type) {
    std::string_view s = Trim(text);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    if (s.empty() || s.front() == '+')
        ThrowFormat(text, type);
    F value{};
    // Reads fixed and exponent notation with a point as the decimal separator, whatever the
    // locale; hexadecimal floats are not accepted.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    if (end != s.data() + s.size() && ec != std::errc::result_out_of_range)
        ThrowFormat(text, type);
    if (ec == std::errc::invalid_argument)
        ThrowFormat(text, type);
    if (ec == std::errc::result_out_of_range) {
        // Too small numbers read as zero of their sign; too large ones fail.
        double wide = 0;
        // The range error does not tell too large from too small, so the text is read again as a
        // double. For a float, "1e50" gives a wide value above 1 and overflows, while "1e-50"
        // gives one below 1 and becomes zero. Values outside float's range lie far from 1 on
        // either side, so 1 is a sufficient dividing line.
        auto [wideEnd, wideEc] =
            std::from_chars(s.data(), s.data() + s.size(), wide, std::chars_format::general);
        (void)wideEnd;
        bool huge;
        if (wideEc == std::errc()) {
            huge = std::fabs(wide) > 1;
        } else {
            // A double has no wider type to fall back on here, so the sign of the exponent
            // decides: "1e400" overflows and "1e-400" becomes zero.
            const auto e = s.find_first_of("eE");
            huge = e != std::string_view::npos && e + 1 < s.size() && s[e + 1] != '-';
        }
        if (huge)
            ThrowOverflow(text, type);
        return s.front() == '-' ? -F(0) : F(0);
    }
    return value;
}

bool ParseBoolean(std::string_view text, const TypeInfo& type) {
    std::string_view s = Trim(text);
    // Only `a` is lowered, so `b` must be given in lower case. With the trimming, " TRUE " is
    // accepted; "1" is not.
    auto equalsIgnoreCase = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            char c = a[i];
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
            if (c != b[i])
                return false;
        }
        return true;
    };
    if (equalsIgnoreCase(s, "true"))
        return true;
    if (equalsIgnoreCase(s, "false"))
        return false;
    throw FormatError("String \"" + std::string(text) + "\" was not recognized as a valid Boolean (" +
                      type.Name() + ")");
}

// The text is not trimmed, because a single space is itself a valid character. The length is
// tested before any byte is read, so empty text reaches the error without touching `b`.
char16_t ParseChar(std::string_view text, const TypeInfo& type) {
    // Exactly one character, given as one UTF-8 sequence of a code point below U+10000.
    const auto* b = reinterpret_cast<const unsigned char*>(text.data());
    if (text.size() == 1 && b[0] < 0x80)
        return b[0];
    // The bytes C3 A9 give (3 << 6) | 0x29 = 0xE9.
    if (text.size() == 2 && (b[0] & 0xE0) == 0xC0 && (b[1] & 0xC0) == 0x80)
        return static_cast<char16_t>(((b[0] & 0x1F) << 6) | (b[1] & 0x3F));
    // The bytes E2 82 AC give 0x2000 | 0x80 | 0x2C = 0x20AC. Longer sequences encode code points
    // that do not fit in one `char16_t` and fail below.
    if (text.size() == 3 && (b[0] & 0xF0) == 0xE0 && (b[1] & 0xC0) == 0x80 && (b[2] & 0xC0) == 0x80)
        return static_cast<char16_t>(((b[0] & 0x0F) << 12) | ((b[1] & 0x3F) << 6) | (b[2] & 0x3F));
    throw FormatError("String must be exactly one character long: \"" + std::string(text) + "\" as " +
                      type.Name());
}

// Accepts either a number or a comma-separated list of enumerator names. A number is checked
// against the range of the underlying type only, so it need not match an enumerator.
std::int64_t ParseEnumValue(std::string_view text, const TypeInfo& type) {
    std::string_view s = Trim(text);
    if (s.empty())
        throw FormatError("Must specify valid information for parsing in the string (" + type.Name() + ")");
    const char first = s.front();
    if ((first >= '0' && first <= '9') || first == '-' || first == '+') {
        // Dereferenced unchecked: an enumeration's `TypeInfo` must have an underlying type.
        const TypeInfo& underlying = *type.UnderlyingType();
        switch (underlying.Code()) {
            case TypeCode::SByte:
                return ParseInteger<std::int8_t>(s, underlying);
            case TypeCode::Byte:
                return ParseInteger<std::uint8_t>(s, underlying);
            case TypeCode::Int16:
                return ParseInteger<std::int16_t>(s, underlying);
            case TypeCode::UInt16:
                return ParseInteger<std::uint16_t>(s, underlying);
            case TypeCode::Int32:
                return ParseInteger<std::int32_t>(s, underlying);
            case TypeCode::UInt32:
                return ParseInteger<std::uint32_t>(s, underlying);
            case TypeCode::Int64:
                return ParseInteger<std::int64_t>(s, underlying);
            case TypeCode::UInt64:
                // Values above the signed maximum keep their bits but turn negative:
                // 18446744073709551615 is returned as -1.
                return static_cast<std::int64_t>(ParseInteger<std::uint64_t>(s, underlying));
            default:
                ThrowFormat(text, type);
        }
    }
    // Names are combined bit by bit: with A = 1 and C = 4, "A, C" gives 1 | 4 = 5. One unknown
    // name fails the whole text.
    std::int64_t result = 0;
    while (true) {
        const auto comma = s.find(',');
        std::string_view name = Trim(s.substr(0, comma));
        bool found = false;
        // The comparison is exact, including case; the first enumerator of that name counts.
        for (const auto& e : type.Enumerators())
            if (e.name == name) {
                result |= e.value;
                found = true;
                break;
            }
        if (!found)
            throw FormatError("Requested value '" + std::string(name) + "' was not found in " + type.Name());
        if (comma == std::string_view::npos)
            break;
        s = s.substr(comma + 1);
    }
    return result;
}

// The cast is unchecked, so `T` must be exactly the type that an instance of `type` stores. In
// `Convert` the type code selects the matching parser, whose result type becomes `T`.
template <class T>
Value Make(const TypeInfo& type, T value) {
    Value v = type.CreateInstance();
    *static_cast<T*>(v.Get()) = value;
    return v;
}

}  // namespace

// Strings are handled first and go to `Restore` untrimmed, so that white space at their ends is
// not dropped here.
Value PersistenceConverter::Convert(std::string_view text, const TypeInfo& type) {
    if (type.Kind() == TypeKind::String)
        return Make<std::string>(type, StringEscaping::Restore(text));
    if (type.Kind() == TypeKind::Enumeration) {
        Value v = type.CreateInstance();
        type.EnumFromInt(v.Get(), ParseEnumValue(text, type));
        return v;
    }
    // Kinds other than string, enumeration and primitive have no conversion from a single text.
    if (type.Kind() != TypeKind::Primitive)
        throw InvalidCastError("Invalid cast from text to " + type.FullName() + ": \"" + std::string(text) +
                               "\"");
    switch (type.Code()) {
        case TypeCode::Boolean:
            return Make<bool>(type, ParseBoolean(text, type));
        case TypeCode::Char:
            return Make<char16_t>(type, ParseChar(text, type));
        case TypeCode::SByte:
            return Make(type, ParseInteger<std::int8_t>(text, type));
        case TypeCode::Byte:
            return Make(type, ParseInteger<std::uint8_t>(text, type));
        case TypeCode::Int16:
            return Make(type, ParseInteger<std::int16_t>(text, type));
        case TypeCode::UInt16:
            return Make(type, ParseInteger<std::uint16_t>(text, type));
        case TypeCode::Int32:
            return Make(type, ParseInteger<std::int32_t>(text, type));
        case TypeCode::UInt32:
            return Make(type, ParseInteger<std::uint32_t>(text, type));
        case TypeCode::Int64:
            return Make(type, ParseInteger<std::int64_t>(text, type));
        case TypeCode::UInt64:
            return Make(type, ParseInteger<std::uint64_t>(text, type));
        case TypeCode::Single:
            return Make(type, ParseFloating<float>(text, type));
        case TypeCode::Double:
            return Make(type, ParseFloating<double>(text, type));
        default:
            break;
    }
    // Reached by a primitive whose type code has no case above.
    throw InvalidCastError("Invalid cast from text to " + type.FullName());
}

}  // namespace PersistenceSystem::Core
