/*
 * Does bounds-checked reading and searching in saved text. CharAt and Piece throw through
 * ThrowOutside on a bad position, while Find and AfterMatchingClose report through their return
 * value, so a -1 from Find that is passed on unchecked fails loudly in CharAt or Piece.
 */
#include "persistence/text_scan.h"

#include <cstdint>
#include <cstring>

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

// `entry` serves only the error message. The position equal to the length is already outside.
char TextScan::CharAt(std::string_view text, Pos pos, std::string_view entry) {
    if (pos < 0 || static_cast<std::size_t>(pos) >= text.size())
        ThrowOutside("Index", pos, text.size(), entry);
    return text[static_cast<std::size_t>(pos)];
}

// Here `start` may equal the length, which gives an empty piece. An `end` before `start` throws
// instead of wrapping round to a huge unsigned length.
std::string_view TextScan::Piece(std::string_view text, Pos start, Pos end, std::string_view entry) {
    if (start < 0 || static_cast<std::size_t>(start) > text.size())
        ThrowOutside("Start", start, text.size(), entry);
    if (end < start || static_cast<std::size_t>(end) > text.size())
        ThrowOutside("End", end, text.size(), entry);
    return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

// A start outside the text counts as "not found" and does not throw.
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

// `from` belongs just after the opening character, which the starting depth of 1 accounts for. In
// "{a{b}c}d" from 1, depth goes to 2 at position 2, back to 1 at 4 and to 0 at 6, so the result is
// 7. Without a match the result is the length, the same as for a match on the last character.
TextScan::Pos TextScan::AfterMatchingClose(std::string_view text, Pos from, char open, char close) {
    int depth = 1;
    const char* const data = text.data();
    const std::size_t size = text.size();
    std::size_t i = from < 0 ? 0 : static_cast<std::size_t>(from);
    // Eight characters at a time: words holding neither character are skipped whole.
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHighs = 0x8080808080808080ull;
    // Repeats the character in all eight bytes. The unsigned cast keeps a negative char from
    // spreading its sign into the upper bits.
    const std::uint64_t openBytes = kOnes * static_cast<unsigned char>(open);
    const std::uint64_t closeBytes = kOnes * static_cast<unsigned char>(close);
    // Nonzero exactly when some byte of the word is 0. XOR with the repeated character turns
    // matching bytes into 0, and byte order does not matter because only presence is asked.
    auto hasZeroByte = [](std::uint64_t w) { return ((w - kOnes) & ~w & kHighs) != 0; };
    while (i < size) {
        // Keeps the eight-byte read inside the text; the last few characters go one at a time.
        if (i + 8 <= size) {
            std::uint64_t word;
            // memcpy allows a read at any address, with no alignment requirement.
            std::memcpy(&word, data + i, 8);
            if (!hasZeroByte(word ^ openBytes) && !hasZeroByte(word ^ closeBytes)) {
                i += 8;
                continue;
            }
        }
        const char c = data[i];
        if (c == open)
            ++depth;
        if (c == close && --depth == 0)
            return static_cast<Pos>(i + 1);
        ++i;
    }
    return static_cast<Pos>(size);
}

}  // namespace PersistenceSystem::Core
