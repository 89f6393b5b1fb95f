#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace PersistenceSystem::Core {

/// How string values are kept whole in the saved text.
///
/// The text cuts a leaf value at its first comma or line feed, takes double quotes for the
/// bounds of names, and counts every brace and bracket when it looks for the end of a block,
/// so such characters in a string would cut or corrupt it. A string that is safe as it is
/// (no comma, line feed or double quote, not starting with "{" or "[", and every brace and
/// bracket balanced) is written exactly as it is. Any other string is written escaped and
/// enclosed in double quotes: its characters with a backslash written "\\" and each of line
/// feed , " { } [ ] as "\x" and two upper-case hexadecimal digits ("\x0A" for the line feed,
/// "\x2C" for the comma), between an opening and a closing double quote.
///
/// The enclosed form is unambiguous: a value text that starts and ends with a double quote
/// and holds no other never loaded before escaping existed (the reader took the text between
/// the quotes for a name and ran past the end of the value), so no older file can hold one.
///
/// Files written before the closing quote was added hold the open form: an opening quote and
/// the escaped characters, no closing quote. A value text in that form is decoded only when it
/// is exactly what that writer produced for some string; any other text, whatever it looks
/// like, reads back as it is, so strings saved unescaped (such as one starting with a double
/// quote) come back unchanged. Reading never fails on a string.
class StringEscaping {
  public:
    /// Whether `value` must be escaped to survive a save and load.
    static bool NeedsEscaping(std::string_view value);
    /// Appends the saved form of `value` (as it is, or escaped and enclosed).
    static void AppendSaved(std::string& out, std::string_view value);
    /// The string a value text stands for: the decoded string when the text is an escaped form
    /// this writer (or its earlier open form) produced, else the text itself.
    static std::string Restore(std::string_view text);
    /// Whether a piece of text is a value enclosed in one pair of double quotes (and holds no
    /// other): such a piece is a string value, never a list of entries.
    static bool IsEnclosed(std::string_view text);

  private:
    static void AppendEscaped(std::string& out, std::string_view value);
    /// The characters an escaped body stands for; nothing when it holds a malformed escape.
    static std::optional<std::string> Decode(std::string_view body);
};

}  // namespace PersistenceSystem::Core
