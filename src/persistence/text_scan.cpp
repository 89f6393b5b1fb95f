#include "persistence/text_scan.h"

#include "persistence/persistence_errors.h"

namespace PersistenceSystem::Core {

namespace {

[[noreturn]] void ThrowOutside(std::string_view what, TextScan::Pos pos, std::size_t length,
                               std::string_view entry) {
    throw ArgumentOutOfRangeError(std::string(what) + " " + std::to_string(pos) +
                                  " is outside the text (length " + std::to_string(length) +
                                  ") while reading entry \"" + std::string(entry) + "\"");
}

}  // namespace

char TextScan::CharAt(std::string_view text, Pos pos, std::string_view entry) {
    if (pos < 0 || static_cast<std::size_t>(pos) >= text.size())
        ThrowOutside("Index", pos, text.size(), entry);
    return text[static_cast<std::size_t>(pos)];
}

std::string_view TextScan::Piece(std::string_view text, Pos start, Pos end, std::string_view entry) {
    if (start < 0 || static_cast<std::size_t>(start) > text.size())
        ThrowOutside("Start", start, text.size(), entry);
    if (end < start || static_cast<std::size_t>(end) > text.size())
        ThrowOutside("End", end, text.size(), entry);
    return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

TextScan::Pos TextScan::Find(std::string_view text, std::string_view what, Pos start) {
    if (start < 0 || static_cast<std::size_t>(start) > text.size())
        return -1;
    const auto found = text.find(what, static_cast<std::size_t>(start));
    return found == std::string_view::npos ? -1 : static_cast<Pos>(found);
}

TextScan::Pos TextScan::Find(std::string_view text, char what, Pos start) {
    if (start < 0 || static_cast<std::size_t>(start) > text.size())
        return -1;
    const auto found = text.find(what, static_cast<std::size_t>(start));
    return found == std::string_view::npos ? -1 : static_cast<Pos>(found);
}

TextScan::Pos TextScan::AfterMatchingClose(std::string_view text, Pos from, char open, char close) {
    int depth = 1;
    for (auto i = static_cast<std::size_t>(from); i < text.size(); ++i) {
        if (text[i] == open)
            ++depth;
        if (text[i] == close && --depth == 0)
            return static_cast<Pos>(i + 1);
    }
    return static_cast<Pos>(text.size());
}

}  // namespace PersistenceSystem::Core
