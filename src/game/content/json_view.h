#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "game/content/content_problems.h"

namespace Game::Content {

/// A read-only view of one JSON value in a content file that records a problem (with the
/// value's JSON pointer) for every missing field or wrong type, and answers with a default
/// so reading can go on. Only game/content sees nlohmann-json.
class JsonView {
  public:
    JsonView(const nlohmann::json* value, std::string pointer, const std::string& file,
             ContentProblems& problems)
        : value_(value), pointer_(std::move(pointer)), file_(&file), problems_(&problems) {}

    bool IsNull() const { return !value_ || value_->is_null(); }
    bool IsObject() const { return value_ && value_->is_object(); }
    const std::string& Pointer() const { return pointer_; }
    const std::string& File() const { return *file_; }
    bool Has(const char* key) const { return IsObject() && value_->contains(key); }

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
    /// Records a problem for every member not in `known` (misspelt fields are caught).
    void AllowOnly(std::initializer_list<const char*> known) const;

  private:
    JsonView Member(const char* key) const;
    std::optional<glm::vec4> ParseVector(const JsonView& v, std::size_t minSize, std::size_t maxSize) const;
    static std::string TypeName(const nlohmann::json& v);

    const nlohmann::json* value_;
    std::string pointer_;
    const std::string* file_;
    ContentProblems* problems_;
};

}  // namespace Game::Content
