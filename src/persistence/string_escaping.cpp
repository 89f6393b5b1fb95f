#include "persistence/string_escaping.h"

#include "persistence/persistence_errors.h"

namespace PersistenceSystem::Core {

namespace {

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

bool StringEscaping::NeedsEscaping(std::string_view value) {
    if (value.find_first_of(",\n\"") != std::string_view::npos)
        return true;
    if (!value.empty() && (value.front() == '{' || value.front() == '['))
        return true;
    return !Balanced(value, '{', '}') || !Balanced(value, '[', ']');
}

void StringEscaping::AppendSaved(std::string& out, std::string_view value) {
    if (!NeedsEscaping(value)) {
        out += value;
        return;
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += '"';
    for (char c : value) {
        switch (c) {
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
                out += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
                out += kHex[static_cast<unsigned char>(c) & 0xF];
                break;
            default:
                out += c;
        }
    }
}

std::string StringEscaping::Restore(std::string_view text) {
    if (text.empty() || text.front() != '"')
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 1; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        if (i + 1 >= text.size())
            throw FormatError("Escaped string ends inside an escape: " + std::string(text));
        char kind = text[++i];
        if (kind == '\\') {
            out += '\\';
        } else if (kind == 'x' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
                   HexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            throw FormatError("Unknown escape \"\\" + std::string(1, kind) +
                              "\" in string value: " + std::string(text));
        }
    }
    return out;
}

}  // namespace PersistenceSystem::Core
