#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/content/content_problems.h"

namespace Game::Content {

/// Parses a content file's whole text. A syntax error or a number too large for any type is
/// one problem naming the file, the JSON pointer of the value being read and the line.
std::optional<nlohmann::json> ParseJsonDocument(const std::string& text, const std::string& file,
                                                ContentProblems& problems);

}  // namespace Game::Content
