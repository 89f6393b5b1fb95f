/*
 * Turns string values into text the saved format can hold, and back. AppendSaved asks
 * NeedsEscaping, then copies the value or puts the output of AppendEscaped between quotes. Restore
 * decodes and then encodes again to prove where the text came from, so the rules of NeedsEscaping,
 * AppendEscaped and Decode must change together.
 */
#include "persistence/string_escaping.h"

namespace PersistenceSystem::Core {

namespace {

// Order matters as well as number: "}{" has one of each but fails, because depth drops below 0 at
// the first character.
bool Balanced(std::string_view value, char open, char close) {
    int depth = 0;
    for (char c : value) {
        if (c == open)
            ++depth;
        if (c == close && --depth < 0)
            return false;
    }
    return depth == 0;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

}  // namespace

// A backslash alone does not count: `a\b` is saved as it is, and Restore decodes only text that
// starts with a double quote.
bool StringEscaping::NeedsEscaping(std::string_view value) {
    if (value.find_first_of(",\n\"") != std::string_view::npos)
        return true;
    if (!value.empty() && (value.front() == '{' || value.front() == '['))
        return true;
    return !Balanced(value, '{', '}') || !Balanced(value, '[', ']');
}

void StringEscaping::AppendEscaped(std::string& out, std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (char c : value) {
        switch (c) {
            // Doubled so that Decode can tell a real backslash from the start of an escape.
            case '\\':
                out += "\\\\";
                break;
            case '\n':
            case ',':
            case '"':
            case '{':
            case '}':
            case '[':
            case ']':
                out += "\\x";
                // High half first, then low: a comma is 0x2C, giving '2' and 'C'.
                out += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
                out += kHex[static_cast<unsigned char>(c) & 0xF];
                break;
            default:
                out += c;
        }
    }
}

void StringEscaping::AppendSaved(std::string& out, std::string_view value) {
    if (!NeedsEscaping(value)) {
        out += value;
        return;
    }
    out += '"';
    AppendEscaped(out, value);
    out += '"';
}

std::optional<std::string> StringEscaping::Decode(std::string_view body) {
    std::string out;
    out.reserve(body.size());
    for (std::size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        if (i + 1 < body.size() && body[i + 1] == '\\') {
            out += '\\';
            // Steps over the second character of the pair; the loop's own ++i passes the first.
            ++i;
        } else if (i + 3 < body.size() && body[i + 1] == 'x' && HexDigit(body[i + 2]) >= 0 &&
                   HexDigit(body[i + 3]) >= 0) {
            // For "\x2C" this is 2 * 16 + 12 = 44, the comma.
            out += static_cast<char>(HexDigit(body[i + 2]) * 16 + HexDigit(body[i + 3]));
            i += 3;
        } else {
            return std::nullopt;
        }
    }
    return out;
}

bool StringEscaping::IsEnclosed(std::string_view text) {
    // The first quote after the opening one must be the last character. The size test keeps a lone
    // quote from serving as both ends.
    return text.size() >= 2 && text.front() == '"' && text.back() == '"' &&
           text.find('"', 1) == text.size() - 1;
}

std::string StringEscaping::Restore(std::string_view text) {
    if (text.empty() || text.front() != '"')
        return std::string(text);
    // Enclosed form, or the earlier open form. Either is decoded only when writing the decoded
    // string again gives the very same text: that is the only way this writer made it.
    const bool enclosed = IsEnclosed(text);
    const std::string_view body = text.substr(1, text.size() - (enclosed ? 2 : 1));
    std::optional<std::string> decoded = Decode(body);
    // Text such as `"abc"` decodes to abc, which would have been saved without quotes, so the
    // quotes belong to the string and stay.
    if (!decoded || !NeedsEscaping(*decoded))
        return std::string(text);
    std::string again;
    again.reserve(text.size());
    again += '"';
    AppendEscaped(again, *decoded);
    if (enclosed)
        again += '"';
    // Decode also accepts lower-case digits, but the writer emits upper case, so text holding
    // "\x2c" differs here and is returned undecoded.
    return again == text ? std::move(*decoded) : std::string(text);
}

}  // namespace PersistenceSystem::Core
