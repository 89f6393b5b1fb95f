#pragma once

#include <string>
#include <string_view>

namespace PersistenceSystem::Core {

/// How string values are kept whole in the saved text.
///
/// The text cuts a leaf value at its first comma or line feed, takes double quotes for the
/// bounds of names, and counts every brace and bracket when it looks for the end of a block,
/// so such characters in a string would cut or corrupt it. A string that is safe as it is
/// (no comma, line feed or double quote, not starting with "{" or "[", and every brace and
/// bracket balanced) is written exactly as it is. Any other string is written escaped: a
/// double quote, then its characters with a backslash written "\\" and each of line feed
/// , " { } [ ] as "\x" and two upper-case hexadecimal digits ("\x0A" for the line feed,
/// "\x2C" for the comma). A plain string never holds a double quote, so a value text that
/// starts with one is always an escaped string. An escaped text holds at least one
/// four-character escape, so it is never shorter than five characters: shorter texts after
/// a quote would make the reader look past their end.
class StringEscaping {
  public:
    /// Whether `value` must be escaped to survive a save and load.
    static bool NeedsEscaping(std::string_view value);
    /// Appends the saved form of `value` (as it is, or escaped).
    static void AppendSaved(std::string& out, std::string_view value);
    /// The string a value text stands for. Fails with `FormatError` for a malformed escape.
    static std::string Restore(std::string_view text);
};

}  // namespace PersistenceSystem::Core
