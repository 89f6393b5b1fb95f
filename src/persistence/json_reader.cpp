#include "persistence/json_reader.h"

#include "persistence/persistence_errors.h"
#include "persistence/string_escaping.h"

namespace PersistenceSystem::Core {

using Pos = TextScan::Pos;

void JsonReader::SetRawData(std::string rawData) {
    rawData_ = std::move(rawData);
    observableSubData_ = rawData_;
}

void JsonReader::Read(std::string_view, int) {
    throw NotImplementedError("JsonReader does not implement Read(name, default)");
}
void JsonReader::Read(int) {
    throw NotImplementedError("JsonReader does not implement Read(default)");
}
void JsonReader::ReadNext() {
    throw NotImplementedError("JsonReader does not implement ReadNext()");
}

std::string_view JsonReader::GetName(std::string_view parent, Pos startIndex, Pos& pointer) {
    const std::string_view t = TextScan::Piece(parent, startIndex, static_cast<Pos>(parent.size()), "");
    const Pos a = TextScan::Find(t, '"', 0) + 1;
    const Pos b = TextScan::Find(t, '"', a);
    pointer = b + 3;
    if (b < a)
        return {};
    return t.substr(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a));
}

std::string_view JsonReader::GetObject(std::string_view parent, std::string_view name, Pos startIndex,
                                       Pos& pointer) {
    const auto length = static_cast<Pos>(name.size());
    const Pos i = TextScan::Find(parent, name, startIndex);
    if (TextScan::CharAt(parent, i + length, name) != '"') {
        pointer = length + (i > 0 ? i : startIndex);
        return {};
    }
    const Pos v = i + length + 3;  // after the closing quote, the colon and the space
    const char c = TextScan::CharAt(parent, v, name);
    if (i < 1) {
        pointer = static_cast<Pos>(parent.size());
        return {};
    }
    if (c == '[' || c == '{') {
        pointer = TextScan::AfterMatchingClose(parent, v + 1, c, c == '[' ? ']' : '}');
        return TextScan::Piece(parent, v, pointer, name);
    }
    const Pos e = TextScan::Find(parent, '\n', v);
    std::string_view leaf = TextScan::Piece(parent, v, e, name);
    leaf = leaf.substr(0, leaf.find(','));
    pointer = v + static_cast<Pos>(leaf.size());
    return leaf;
}

IReaderProvider::Entry JsonReader::ReadEntry(std::string_view piece, Pos startIndex, Pos& pointer) {
    const std::string_view name = GetName(piece, startIndex, pointer);
    const std::string_view text = GetObject(piece, name, startIndex, pointer);
    return {name, text};
}

std::pair<std::string, std::string> JsonReader::ReadObject() {
    Pos pointer = 0;
    return ReadObject(0, pointer);
}

std::pair<std::string, std::string> JsonReader::ReadObject(Pos startIndex, Pos& pointer) {
    auto [name, text] = ReadEntry(observableSubData_, startIndex, pointer);
    return {std::string(name), std::string(text)};
}

void JsonReader::ReadEntries(std::string_view piece, std::vector<Entry>& entries) {
    entries.clear();
    // Without a double quote there is no name, so the first entry is empty and ends the list
    // (a leaf's text): the same result as the full walk, without it.
    if (piece.empty() || piece.find('"') == std::string_view::npos)
        return;
    // A string value written escaped, between a pair of quotes: a leaf, not a name. (Cut as
    // entries it would take the text for a name and read past its end.)
    if (StringEscaping::IsEnclosed(piece))
        return;
    const auto length = static_cast<Pos>(piece.size());
    Pos start = 0;
    do {
        Pos pointer = 0;
        Entry entry = ReadEntry(piece, start, pointer);
        if (entry.first.empty()) {
            pointer = length;  // an entry without a name ends the piece
        } else {
            entries.push_back(entry);
        }
        start = pointer;
    } while (start < length);
}

std::pair<std::vector<std::string>, std::vector<std::string>> JsonReader::ReadObjects() {
    std::vector<Entry> entries;
    ReadEntries(observableSubData_, entries);
    std::pair<std::vector<std::string>, std::vector<std::string>> result;
    for (const auto& [name, text] : entries) {
        result.first.emplace_back(name);
        result.second.emplace_back(text);
    }
    return result;
}

}  // namespace PersistenceSystem::Core
