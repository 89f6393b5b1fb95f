/*
 * Reads typed values out of a parsed JSON tree, recording a problem and going on with a default
 * where the content does not fit. The getters find a member through Required or Optional, both
 * built on Member, which notes the key as asked for and returns a child view with a longer
 * pointer. A null view stands for a missing value and passes through the getters without a second
 * problem. Views derived from one root share the problem list and the record of asked keys.
 * RejectUnread compares that record with the members present, so it must run after an object's
 * fields have been read.
 */
#include "game/authoring/json_view.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

namespace Game::Authoring {
namespace {

using Json = nlohmann::json;

// The library's value behind a view's handle.
const Json& J(const void* value) {
    // There is no null check here: callers must first make sure that the view has a value.
    return *static_cast<const Json*>(value);
}

// A JSON pointer token: "~" and "/" are escaped as the pointer syntax requires.
std::string Escape(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string TypeName(const Json& v) {
    switch (v.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "a boolean";
        // All number kinds share one name, so Int given 1.5 reports "expected a whole number,
        // found a number".
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "a number";
        default:
            return "an unsupported value";
    }
}

}  // namespace

bool JsonView::IsNull() const {
    // An absent member and a written null look the same here, so a field set to null takes its
    // fallback or counts as missing.
    return !value_ || J(value_).is_null();
}

bool JsonView::IsObject() const {
    return value_ && J(value_).is_object();
}

void JsonView::Problem(const std::string& reason) const {
    problems_->Add(*file_, pointer_, reason);
}

void JsonView::Problem(const char* key, const std::string& reason) const {
    problems_->Add(*file_, pointer_ + "/" + Escape(key), reason);
}

void JsonView::MarkAsked(const char* key) const {
    // The record is keyed by the object's address, so separate views of one object from the same
    // root add to one entry.
    if (IsObject())
        (*asked_)[value_].insert(key);
}

bool JsonView::Has(const char* key) const {
    MarkAsked(key);
    // Unlike IsNull, this counts a member written as null as present.
    return IsObject() && J(value_).contains(key);
}

JsonView JsonView::Member(const char* key) const {
    MarkAsked(key);
    const std::string p = pointer_ + "/" + Escape(key);
    // The child still carries its full pointer, so a problem recorded on it names the place where
    // the member would be.
    if (!IsObject())
        return JsonView(nullptr, p, *this);
    auto it = J(value_).find(key);
    return JsonView(it == J(value_).end() ? nullptr : &*it, p, *this);
}

JsonView JsonView::Required(const char* key) const {
    JsonView v = Member(key);
    // A parent that is absent stays silent, so required fields inside a left-out optional object
    // report nothing. A parent written as null does hold a value and is reported as "found null".
    if (value_ && !IsObject()) {
        Problem("expected an object, found " + TypeName(J(value_)));
    } else if (value_ && v.IsNull()) {
        Problem(key, "missing field '" + std::string(key) + "'");
    }
    return v;
}

JsonView JsonView::Optional(const char* key) const {
    return Member(key);
}

std::vector<JsonView> JsonView::Array(const char* key, bool required) const {
    JsonView v = required ? Required(key) : Member(key);
    std::vector<JsonView> out;
    // If the member was required, Required has already recorded the problem.
    if (v.IsNull())
        return out;
    if (!J(v.value_).is_array()) {
        v.Problem("expected an array, found " + TypeName(J(v.value_)));
        return out;
    }
    for (std::size_t i = 0; i < J(v.value_).size(); ++i)
        out.push_back(JsonView(&J(v.value_)[i], v.pointer_ + "/" + std::to_string(i), *this));
    return out;
}

std::vector<std::pair<std::string, JsonView>> JsonView::Members(const char* key, bool required) const {
    JsonView v = required ? Required(key) : Member(key);
    std::vector<std::pair<std::string, JsonView>> out;
    if (v.IsNull())
        return out;
    if (!J(v.value_).is_object()) {
        v.Problem("expected an object, found " + TypeName(J(v.value_)));
        return out;
    }
    for (auto it = J(v.value_).begin(); it != J(v.value_).end(); ++it)
        out.emplace_back(it.key(), JsonView(&it.value(), v.pointer_ + "/" + Escape(it.key()), *this));
    return out;
}

std::optional<std::string> JsonView::AsString() const {
    if (IsNull())
        return std::nullopt;
    if (!J(value_).is_string()) {
        Problem("expected a string, found " + TypeName(J(value_)));
        return std::nullopt;
    }
    return J(value_).get<std::string>();
}

std::optional<float> JsonView::AsNumber() const {
    if (IsNull())
        return std::nullopt;
    if (!J(value_).is_number()) {
        Problem("expected a number, found " + TypeName(J(value_)));
        return std::nullopt;
    }
    const double d = J(value_).get<double>();
    if (!std::isfinite(d)) {
        Problem("expected a finite number");
        return std::nullopt;
    }
    // A double such as 1e39 is finite but lies beyond the largest float, about 3.4e38, so the cast
    // below could not represent it.
    if (std::abs(d) > std::numeric_limits<float>::max()) {
        Problem(J(value_).dump() + " is too large for a single-precision number");
        return std::nullopt;
    }
    return static_cast<float>(d);
}

std::string JsonView::String(const char* key) const {
    // A missing field is reported by Required and a wrong type by AsString, which is silent on
    // null, so one field gives one problem. Either way the result is the empty string.
    return Required(key).AsString().value_or("");
}

std::string JsonView::String(const char* key, const std::string& fallback) const {
    return Optional(key).AsString().value_or(fallback);
}

float JsonView::Number(const char* key) const {
    return Required(key).AsNumber().value_or(0.0f);
}

float JsonView::Number(const char* key, float fallback) const {
    return Optional(key).AsNumber().value_or(fallback);
}

int JsonView::Int(const char* key) const {
    JsonView v = Required(key);
    if (v.IsNull())
        return 0;
    // The test goes by how the number was written: 3 passes, while 3.0 is stored as floating point
    // and is refused.
    if (!J(v.value_).is_number_integer()) {
        v.Problem("expected a whole number, found " + TypeName(J(v.value_)));
        return 0;
    }
    // Unsigned values are compared as unsigned, because 18446744073709551615 read as a signed
    // 64-bit number would turn into -1 and seem to fit. The largest value accepted is 2147483647.
    const bool fits = J(v.value_).is_number_unsigned()
                          ? J(v.value_).get<std::uint64_t>() <= std::uint64_t{std::numeric_limits<int>::max()}
                          : J(v.value_).get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                J(v.value_).get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) {
        v.Problem(J(v.value_).dump() + " does not fit a 32-bit whole number");
        return 0;
    }
    return J(v.value_).get<int>();
}

int JsonView::Int(const char* key, int fallback) const {
    // The fallback covers only an absent or null member. Anything else goes through the required
    // form, which gives 0 for a wrong type or range.
    if (Optional(key).IsNull())
        return fallback;
    return Int(key);
}

bool JsonView::Bool(const char* key, bool fallback) const {
    JsonView v = Optional(key);
    if (v.IsNull())
        return fallback;
    if (!J(v.value_).is_boolean()) {
        v.Problem("expected true or false, found " + TypeName(J(v.value_)));
        return fallback;
    }
    return J(v.value_).get<bool>();
}

std::optional<glm::vec4> JsonView::ParseVector(const JsonView& v, std::size_t minSize,
                                               std::size_t maxSize) const {
    if (v.IsNull())
        return std::nullopt;
    // The size is checked before the copy. The callers pass a maximum of at most 4, which keeps
    // the index below inside the vec4.
    if (!J(v.value_).is_array() || J(v.value_).size() < minSize || J(v.value_).size() > maxSize) {
        v.Problem(minSize == maxSize ? "expected an array of " + std::to_string(minSize) + " numbers"
                                     : "expected an array of " + std::to_string(minSize) + " to " +
                                           std::to_string(maxSize) + " numbers");
        return std::nullopt;
    }
    // The fourth component starts at 1 so that a colour of three numbers comes out opaque: [0.5,
    // 0, 0] gives (0.5, 0, 0, 1). Vec2 and Vec3 drop it.
    glm::vec4 out(0.0f, 0.0f, 0.0f, 1.0f);
    for (std::size_t i = 0; i < J(v.value_).size(); ++i) {
        const auto& e = J(v.value_)[i];
        auto n = JsonView(&e, v.pointer_ + "/" + std::to_string(i), *this).AsNumber();
        // One unusable element discards the whole vector, and later elements are not looked at.
        if (!n)
            return std::nullopt;
        out[static_cast<int>(i)] = *n;
    }
    return out;
}

glm::vec2 JsonView::Vec2(const char* key) const {
    auto v = ParseVector(Required(key), 2, 2);
    return v ? glm::vec2(v->x, v->y) : glm::vec2(0.0f);
}

glm::vec3 JsonView::Vec3(const char* key) const {
    auto v = ParseVector(Required(key), 3, 3);
    return v ? glm::vec3(*v) : glm::vec3(0.0f);
}

glm::vec3 JsonView::Vec3(const char* key, const glm::vec3& fallback) const {
    auto v = ParseVector(Optional(key), 3, 3);
    return v ? glm::vec3(*v) : fallback;
}

glm::vec4 JsonView::Color(const char* key, const glm::vec4& fallback) const {
    JsonView v = Optional(key);
    if (v.IsNull())
        return fallback;
    if (J(v.value_).is_string()) {
        const std::string s = J(v.value_).get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        // The length picks the form and refuses trailing characters, which sscanf would ignore.
        // "#ff8000" reads as 255, 128, 0 with alpha left at 255, giving about (1, 0.5, 0, 1) after
        // the division.
        const bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) ||
                        (s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4);
        if (!ok) {
            v.Problem("expected a colour like \"#rrggbb\", found \"" + s + "\"");
            return fallback;
        }
        return glm::vec4(r, g, b, a) / 255.0f;
    }
    auto c = ParseVector(v, 3, 4);
    if (!c)
        return fallback;
    // Alpha is checked too; for three numbers it is the preset 1 and passes.
    for (int i = 0; i < 4; ++i) {
        if ((*c)[i] < 0.0f || (*c)[i] > 1.0f) {
            v.Problem("colour components must be between 0 and 1");
            return fallback;
        }
    }
    return *c;
}

std::vector<std::string> JsonView::Strings(const char* key) const {
    std::vector<std::string> out;
    // Elements that are not strings are left out, so the result can be shorter than the array and
    // its positions need not match.
    for (const JsonView& e : Array(key))
        if (auto s = e.AsString())
            out.push_back(*s);
    return out;
}

void JsonView::MarkAllRead() const {
    if (!IsObject())
        return;
    // Marks direct members only; nested objects keep their own entries.
    for (auto it = J(value_).begin(); it != J(value_).end(); ++it)
        (*asked_)[value_].insert(it.key());
}

void JsonView::RejectUnread() const {
    if (!IsObject())
        return;
    // With no entry, nobody asked this object for a key, and every member is reported. Nested
    // objects are not visited, so each needs its own call.
    const auto asked = asked_->find(value_);
    for (auto it = J(value_).begin(); it != J(value_).end(); ++it)
        if (asked == asked_->end() || !asked->second.contains(it.key()))
            Problem(it.key().c_str(), "unknown field '" + it.key() + "'");
}

}  // namespace Game::Authoring
