#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace PersistenceSystem::Core {

/// Position arithmetic on saved text, shared by the text queries and the reader. Positions
/// are signed: -1 stands for "not found". Reading outside the text fails loudly with
/// `ArgumentOutOfRangeError`, naming the position, the text length and the entry.
class TextScan {
  public:
    using Pos = std::ptrdiff_t;

    /// The character at `pos`.
    static char CharAt(std::string_view text, Pos pos, std::string_view entry);
    /// The text from `start` up to `end` (exclusive).
    static std::string_view Piece(std::string_view text, Pos start, Pos end, std::string_view entry);
    /// First occurrence of `what` at or after `start`; -1 when there is none.
    static Pos Find(std::string_view text, std::string_view what, Pos start);
    static Pos Find(std::string_view text, char what, Pos start);
    /// Scans from `from` with depth 1 (`open` adds one, `close` takes one away) and returns
    /// the position after the character that brings the depth to 0, or the text's length.
    static Pos AfterMatchingClose(std::string_view text, Pos from, char open, char close);
};

}  // namespace PersistenceSystem::Core
