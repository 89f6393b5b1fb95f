#pragma once

#include <string>
#include <string_view>

namespace PersistenceSystem::Core {

/// An indenting text accumulator.
class StringWriter {
  public:
    /// `indentValue` is the text of one indent step.
    explicit StringWriter(std::string indentValue) : indentString_(std::move(indentValue)) {}

    /// The text written so far.
    const std::string& CurrentString() const { return currentString_; }
    /// Replaces the text (the facade's text queries load foreign text this way).
    void SetCurrentString(std::string text) { currentString_ = std::move(text); }
    /// Direct access to the text for appending.
    std::string& Buffer() { return currentString_; }
    int CurrentIndentLevel() const { return currentIndentLevel_; }

    void Append(std::string_view str) { currentString_ += str; }
    /// Appends one line feed (never a carriage return).
    void ChangeLine() { currentString_ += '\n'; }
    void AppendAndChangeLine(std::string_view str) {
        Append(str);
        ChangeLine();
    }
    /// Changes the indent level by `indentChange`, never below 0.
    void ChangeIndent(int indentChange) {
        currentIndentLevel_ += indentChange;
        if (currentIndentLevel_ < 0)
            currentIndentLevel_ = 0;
    }
    /// Appends the current indent: the indent step repeated once per level.
    void ApplyIndent() {
        for (int i = 0; i < currentIndentLevel_; ++i)
            currentString_ += indentString_;
    }
    void ApplyIndent(int indentChange) {
        ChangeIndent(indentChange);
        ApplyIndent();
    }
    /// Empties the text; the indent level stays as it is.
    void Clear() { currentString_.clear(); }

  private:
    std::string currentString_;
    int currentIndentLevel_ = 0;
    std::string indentString_;
};

}  // namespace PersistenceSystem::Core
