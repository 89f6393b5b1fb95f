/*
 * Builds the save text entry by entry in one string buffer, and searches that same buffer for
 * entries by name. A caller brackets the content of an entry with a matching prefix and suffix
 * call: the prefix writes indent, quoted name and opening, `WriteValue` appends the bare value,
 * and the suffix adds the closing with its comma. Object and collection prefixes deepen the indent
 * and their suffixes restore it, so these calls must nest in pairs.
 */
#include "persistence/json_writer.h"

#include <charconv>

#include "persistence/persistence_errors.h"
#include "persistence/string_escaping.h"
#include "persistence/text_number_format.h"
#include "persistence/text_scan.h"
#include "persistence/type_info.h"

namespace PersistenceSystem::Core {

namespace {

// Each opening starts with the quote that ends the name, then one colon and one space. `GetObject`
// skips exactly these three characters to reach the value, so the constants and that offset must
// change together.
constexpr std::string_view kObjectOpening = "\": { ";
constexpr std::string_view kObjectClosing = "},\n";
constexpr std::string_view kLeafOpening = "\": ";
constexpr std::string_view kLeafClosing = ",";
constexpr std::string_view kCollectionOpening = "\": [";
constexpr std::string_view kCollectionClosing = "],\n";

template <class I>
void AppendInteger(std::string& out, I value) {
    // The longest 64-bit values, such as -9223372036854775808, take 20 characters, so `to_chars`
    // cannot run out of room and its error code can be ignored.
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)ec;
    out.append(buffer, end);
}

[[noreturn]] void NotImplemented(const char* what) {
    throw NotImplementedError(std::string("JsonWriter does not implement the keyed ") + what);
}

}  // namespace

void JsonWriter::Write(std::int32_t, std::string_view) {
    NotImplemented("Write(int, name)");
}
void JsonWriter::Write(float, std::string_view) {
    NotImplemented("Write(float, name)");
}
void JsonWriter::Write(bool, std::string_view) {
    NotImplemented("Write(bool, name)");
}
void JsonWriter::Write(std::string_view, std::string_view) {
    NotImplemented("Write(string, name)");
}
void JsonWriter::Write(const Value&, std::int8_t) {
    NotImplemented("Write(object, name)");
}

void JsonWriter::WriteValue(std::int32_t value) {
    AppendInteger(stringWriter_.Buffer(), value);
}
void JsonWriter::WriteValue(std::uint32_t value) {
    AppendInteger(stringWriter_.Buffer(), value);
}
void JsonWriter::WriteValue(std::int64_t value) {
    AppendInteger(stringWriter_.Buffer(), value);
}
void JsonWriter::WriteValue(std::uint64_t value) {
    AppendInteger(stringWriter_.Buffer(), value);
}
void JsonWriter::WriteValue(float value) {
    AppendSingle(stringWriter_.Buffer(), value);
}
void JsonWriter::WriteValue(bool value) {
    stringWriter_.Append(value ? "true" : "false");
}
void JsonWriter::WriteValue(std::string_view value) {
    StringEscaping::AppendSaved(stringWriter_.Buffer(), value);
}
void JsonWriter::WriteValue(const Value& obj) {
    if (obj.IsNull()) {
        stringWriter_.Append("null");
        return;
    }
    stringWriter_.Append(obj.Type()->ToText(obj.Get()));
}

void JsonWriter::WriteObjectPrefix(std::string_view name) {
    stringWriter_.ApplyIndent();
    std::string& out = stringWriter_.Buffer();
    out += '"';
    out += name;
    out += kObjectOpening;
    stringWriter_.ChangeLine();
    // Raised only after the name's own line is indented, so the content stands one level deeper;
    // the suffix lowers it again before it indents the closing brace.
    stringWriter_.ChangeIndent(1);
}

void JsonWriter::WriteObjectSuffix(std::string_view) {
    stringWriter_.ChangeIndent(-1);
    stringWriter_.ApplyIndent();
    stringWriter_.Append(kObjectClosing);
}

// Leaves the line open: the value must be appended next, then the suffix.
void JsonWriter::WriteLeafPrefix(std::string_view name) {
    stringWriter_.ApplyIndent();
    std::string& out = stringWriter_.Buffer();
    out += '"';
    out += name;
    out += kLeafOpening;
}

void JsonWriter::WriteLeafSuffix(std::string_view) {
    // `GetObject` ends a leaf's value at this comma, so the last entry of a block needs it too.
    stringWriter_.Append(kLeafClosing);
    stringWriter_.ChangeLine();
}

void JsonWriter::WriteCollectionPrefix(std::string_view name) {
    stringWriter_.ApplyIndent();
    std::string& out = stringWriter_.Buffer();
    out += '"';
    out += name;
    out += kCollectionOpening;
    stringWriter_.ChangeLine();
    stringWriter_.ChangeIndent(1);
}

void JsonWriter::WriteCollectionSuffix(std::string_view) {
    stringWriter_.ChangeIndent(-1);
    stringWriter_.ApplyIndent();
    stringWriter_.Append(kCollectionClosing);
}

std::string JsonWriter::GetObject(std::string_view name) {
    std::ptrdiff_t pointer = 0;
    return GetObject(name, 0, pointer);
}

// For the text `"hp": 10,` and the name hp, the match is at 1, the closing quote at 3 and the
// value at 1 + 2 + 3 = 6; the result is "10" and `pointer` ends at 8, on the comma.
std::string JsonWriter::GetObject(std::string_view name, std::ptrdiff_t startIndex, std::ptrdiff_t& pointer) {
    using Pos = TextScan::Pos;
    const std::string_view s = stringWriter_.CurrentString();
    const auto length = static_cast<Pos>(name.size());
    const Pos i = TextScan::Find(s, name, startIndex);
    const Pos q = i - 1;  // where the opening quote of the name should stand
    // The name can also match inside other text. Without a quote right after it the result is
    // empty, and `pointer` moves on so that a caller can continue the search.
    if (TextScan::CharAt(s, i + length, name) != '"') {
        pointer = length + (q > 0 ? q : startIndex);
        return {};
    }
    const Pos v = i + length + 3;
    const char c = TextScan::CharAt(s, v, name);
    // No opening quote can stand before this match; the end position stops the loop in
    // `GetObjects`.
    if (q < 0) {
        pointer = static_cast<Pos>(s.size());
        return {};
    }
    if (c == '{') {
        pointer = TextScan::AfterMatchingClose(s, v + 1, '{', '}');
        return std::string(TextScan::Piece(s, q, pointer, name));
    }
    // A value in brackets takes this path too, so a collection yields only its text up to the
    // first comma.
    std::string_view rest = TextScan::Piece(s, v, static_cast<Pos>(s.size()), name);
    rest = rest.substr(0, rest.find(','));
    pointer = v + static_cast<Pos>(rest.size());
    return std::string(rest);
}

std::vector<std::string> JsonWriter::GetObjects(std::string_view name) {
    std::vector<std::string> found;
    if (name.empty())
        return found;
    const auto length = static_cast<std::ptrdiff_t>(CurrentString().size());
    std::ptrdiff_t start = 0;
    while (start < length) {
        std::ptrdiff_t pointer = 0;
        std::string r = GetObject(name, start, pointer);
        if (!r.empty())
            found.push_back(std::move(r));
        // Advances by at least one character, so the loop ends even when `pointer` stays behind.
        // After an object it resumes behind the closing brace, so entries of the same name nested
        // inside are not listed separately.
        start = pointer > start + 1 ? pointer : start + 1;
    }
    return found;
}

}  // namespace PersistenceSystem::Core
