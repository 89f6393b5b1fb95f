#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include "game/authoring/content_problems.h"

namespace Game::Authoring {

/// A read-only view of one JSON value in a content file that records a problem (with the
/// value's JSON pointer) for every missing field or wrong type, and answers with a default
/// so reading can go on. The JSON library stays behind this class: a view holds an opaque
/// handle to its value, which only json_view.cpp and json_document.cpp look into.
///
/// Views remember which members of each object were asked for (read, tested with `Has`, or
/// listed), so a reader names its keys once, by reading them, and `RejectUnread` reports
/// every other member as an unknown field.
class JsonView {
  public:
    bool IsNull() const;
    bool IsObject() const;
    const std::string& Pointer() const { return pointer_; }
    const std::string& File() const { return *file_; }
    ContentProblems& Problems() const { return *problems_; }
    /// Whether the member exists; the key counts as known.
    bool Has(const char* key) const;

    /// A required member; a missing one is a problem and gives a null view.
    JsonView Required(const char* key) const;
    /// An optional member (null view when absent).
    JsonView Optional(const char* key) const;
    /// The elements of an array member; a non-array is a problem. Missing: empty unless required.
    std::vector<JsonView> Array(const char* key, bool required = false) const;
    /// The members of an object member, in file order, as (name, view).
    std::vector<std::pair<std::string, JsonView>> Members(const char* key, bool required = false) const;

    // Typed members. Without a default the member is required.
    std::string String(const char* key) const;
    std::string String(const char* key, const std::string& fallback) const;
    float Number(const char* key) const;
    float Number(const char* key, float fallback) const;
    int Int(const char* key) const;
    int Int(const char* key, int fallback) const;
    bool Bool(const char* key, bool fallback) const;
    glm::vec2 Vec2(const char* key) const;
    glm::vec3 Vec3(const char* key) const;
    glm::vec3 Vec3(const char* key, const glm::vec3& fallback) const;
    /// A colour as [r, g, b] or [r, g, b, a] with components in 0..1, or "#rrggbb" / "#rrggbbaa".
    glm::vec4 Color(const char* key, const glm::vec4& fallback) const;
    std::vector<std::string> Strings(const char* key) const;

    // This value itself.
    std::optional<std::string> AsString() const;
    std::optional<float> AsNumber() const;

    /// Records a problem at this value (or at one of its members).
    void Problem(const std::string& reason) const;
    void Problem(const char* key, const std::string& reason) const;
    /// Records an "unknown field" problem for every member of this object that no reader
    /// asked for (misspelt fields are caught).
    void RejectUnread() const;
    /// Counts every member of this object as known (a value whose kind is unknown has its
    /// members reported no further).
    void MarkAllRead() const;

  private:
    friend class JsonDocument;
    // Per JSON object of the file, the member names readers asked for.
    using AskedKeys = std::map<const void*, std::set<std::string, std::less<>>>;

    // A view of a whole document's value, with its own reading record.
    JsonView(const void* value, std::string pointer, const std::string& file, ContentProblems& problems)
        : value_(value),
          pointer_(std::move(pointer)),
          file_(&file),
          problems_(&problems),
          asked_(std::make_shared<AskedKeys>()) {}
    JsonView(const void* value, std::string pointer, const JsonView& parent)
        : value_(value),
          pointer_(std::move(pointer)),
          file_(parent.file_),
          problems_(parent.problems_),
          asked_(parent.asked_) {}
    JsonView Member(const char* key) const;
    void MarkAsked(const char* key) const;
    std::optional<glm::vec4> ParseVector(const JsonView& v, std::size_t minSize, std::size_t maxSize) const;

    const void* value_;  ///< the library's value, or null
    std::string pointer_;
    const std::string* file_;
    ContentProblems* problems_;
    std::shared_ptr<AskedKeys> asked_;
};

}  // namespace Game::Authoring
