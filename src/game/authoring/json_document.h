#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/authoring/content_problems.h"
#include "game/authoring/json_view.h"

namespace Game::Authoring {

/// The parsed value of one content file, read through `JsonView`s.
class JsonDocument {
  public:
    /// Parses a content file's whole text. A syntax error or a number too large for any type is
    /// one problem naming the file, the JSON pointer of the value being read and the line.
    static std::optional<JsonDocument> Parse(const std::string& text, const std::string& file,
                                             ContentProblems& problems);

    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;
    ~JsonDocument();

    /// A view of the whole value whose problems name `file`; the document, `file` and `problems`
    /// outlive the views.
    JsonView Root(const std::string& file, ContentProblems& problems) const;

  private:
    struct Value;
    explicit JsonDocument(std::unique_ptr<Value> value);

    std::unique_ptr<Value> value_;
};

}  // namespace Game::Authoring
