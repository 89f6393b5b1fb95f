/*
 * Parses a content file's text into a JSON value, or records one problem saying where parsing
 * stopped. Parse feeds the library's events to PathTrackingSax, which passes them on to the
 * library's tree builder while it keeps a stack of the open containers. On a failure that stack
 * gives the JSON pointer and the character position gives the line. On success the value moves
 * into a JsonDocument, and the views from Root point into it.
 */
#include "game/authoring/json_document.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

namespace Game::Authoring {
namespace {

using Json = nlohmann::json;

// Builds the document like nlohmann's own parser and keeps the path to the value being read,
// so a failure can say where it happened.
class PathTrackingSax {
  public:
    explicit PathTrackingSax(Json& result) : dom_(result, false) {}

    bool null() { return Scalar(dom_.null()); }
    bool boolean(bool v) { return Scalar(dom_.boolean(v)); }
    bool number_integer(Json::number_integer_t v) { return Scalar(dom_.number_integer(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return Scalar(dom_.number_unsigned(v)); }
    bool number_float(Json::number_float_t v, const Json::string_t& s) {
        return Scalar(dom_.number_float(v, s));
    }
    bool string(Json::string_t& v) { return Scalar(dom_.string(v)); }
    bool binary(Json::binary_t& v) { return Scalar(dom_.binary(v)); }
    bool start_object(std::size_t n) {
        path_.push_back({true, {}, 0});
        return dom_.start_object(n);
    }
    bool key(Json::string_t& k) {
        path_.back().key = k;
        return dom_.key(k);
    }
    bool end_object() {
        // The closed container is itself a value of the one around it, so it is popped before
        // Scalar counts. In [[1, 2], x] the inner end moves the outer index to 1, and the failure
        // at x is reported at /1.
        path_.pop_back();
        return Scalar(dom_.end_object());
    }
    bool start_array(std::size_t n) {
        path_.push_back({false, {}, 0});
        return dom_.start_array(n);
    }
    bool end_array() {
        path_.pop_back();
        return Scalar(dom_.end_array());
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
        failedAt_ = position;
        message_ = e.what();
        // The pointer is built now, while the stack still shows the containers open at the
        // failure.
        pointer_ = Pointer();
        return false;
    }

    std::size_t FailedAt() const { return failedAt_; }
    const std::string& Message() const { return message_; }
    const std::string& FailedPointer() const { return pointer_; }

  private:
    struct Step {
        bool object = false;
        std::string key;
        std::size_t index = 0;
    };

    // A finished value moves its array's index on.
    bool Scalar(bool ok) {
        if (!path_.empty() && !path_.back().object)
            ++path_.back().index;
        return ok;
    }
    std::string Pointer() const {
        std::string p;
        for (const Step& s : path_) {
            p += '/';
            // Escaping goes character by character, so the "~" written for a "/" is not escaped
            // again: key "a/b" becomes "/a~1b".
            for (char c : s.object ? s.key : std::to_string(s.index))
                p += c == '~' ? std::string("~0") : c == '/' ? std::string("~1") : std::string(1, c);
        }
        return p;
    }

    nlohmann::detail::json_sax_dom_parser<Json> dom_;
    std::vector<Step> path_;
    std::size_t failedAt_ = 0;
    std::string message_;
    std::string pointer_;
};

}  // namespace

struct JsonDocument::Value {
    Json json;
};

JsonDocument::JsonDocument(std::unique_ptr<Value> value) : value_(std::move(value)) {}
// Defaulted here because destroying the unique_ptr's target needs Value to be a complete type,
// which it is not in the header.
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;
JsonDocument::~JsonDocument() = default;

JsonView JsonDocument::Root(const std::string& file, ContentProblems& problems) const {
    // The value sits on the heap, so moving the document does not change the address the views
    // hold. Each call starts a new record of asked keys, so reads through one root do not count
    // for another.
    return JsonView(&value_->json, "", file, problems);
}

std::optional<JsonDocument> JsonDocument::Parse(const std::string& text, const std::string& file,
                                                ContentProblems& problems) {
    auto value = std::make_unique<Value>();
    PathTrackingSax handler(value->json);
    // The last two arguments make text after the value an error and refuse comments.
    const bool ok = Json::sax_parse(text, &handler, Json::input_format_t::json, true, false);
    if (ok)
        return JsonDocument(std::move(value));
    const std::size_t at = std::min(handler.FailedAt(), text.size());
    const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
    problems.Add(file, handler.FailedPointer(),
                 "not valid JSON (line " + std::to_string(line) + "): " + handler.Message());
    return std::nullopt;
}

}  // namespace Game::Authoring
