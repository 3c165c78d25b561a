#pragma once

#include "Platform/EnumText.hpp"
#include "Platform/Error.hpp"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace zentik {

// The JSON value that writers build. nlohmann::json keeps object keys sorted (bytewise).
using Json = nlohmann::json;

// One step of a coding path: a member name or an array index.
using JsonPathElement = std::variant<std::string, std::size_t>;
using JsonPath = std::vector<JsonPathElement>;

// "a.b[2].c" style text of a path; the empty path (the root) is written "<root>".
std::string jsonPathText(const JsonPath& path);

enum class JsonReadErrorKind {
    typeMismatch,  // the value has another JSON type than the one expected
    missingValue,  // null where a value is required
    missingKey,    // a required member is absent; the path is that of the object lacking it
    dataCorrupted, // not JSON, a number out of range, invalid UTF-8, an unknown enumeration text, bad Base64,
                   // repeated member names
};

// Where a read failed and why.
struct JsonReadErrorPayload {
    JsonPath path;
    // The missing member's name (missingKey only).
    std::optional<std::string> key;
    std::string explanation;

    friend bool operator==(const JsonReadErrorPayload&, const JsonReadErrorPayload&) = default;
};

// The reader's own error. Message texts built from it belong to the project codec; the fields stay
// accessible.
class JsonReadError : public CaseError<JsonReadErrorKind, JsonReadErrorPayload> {
  public:
    JsonReadError(JsonReadErrorKind kind, JsonPath path, std::optional<std::string> key,
                  std::string explanation);

    const JsonPath& path() const noexcept { return payload().path; }
    const std::optional<std::string>& key() const noexcept { return payload().key; }
    const std::string& explanation() const noexcept { return payload().explanation; }
};

namespace json_tape {
struct Tape;
}

// A parsed JSON text. Parsing reads the whole text and rejects what is not JSON, bytes after the value (a NUL
// included), numbers that overflow a double, invalid UTF-8, nesting deeper than 512 levels and objects
// holding two members whose names are equal or canonically equivalent, all as dataCorrupted.
class JsonDocument {
  public:
    // Parses a copy of the text.
    static JsonDocument parse(std::string_view text);
    // Parses the text where it lies, without a copy: the text must outlive the document and its readers.
    static JsonDocument parseInPlace(std::string_view text);
    explicit JsonDocument(const Json& value);

    // The parsed value as a tree, built on each call.
    Json value() const;

  private:
    explicit JsonDocument(std::shared_ptr<const json_tape::Tape> tape) : tape_(std::move(tape)) {}
    friend class JsonReader;

    std::shared_ptr<const json_tape::Tape> tape_;
};

class JsonReader;

// Each record specialises this: `template <> Point fromJSON<Point>(const JsonReader&);`
template <class T> T fromJSON(const JsonReader& reader);

// Reads one JSON value while tracking its coding path. A reader refers into a JsonDocument that must outlive
// it; a reader made from a Json value holds its own parsed copy, which its members and elements share.
// Readers are small values: taking a member copies no text and allocates nothing.
class JsonReader {
  public:
    explicit JsonReader(const JsonDocument& document, JsonPath rootPath = {});
    explicit JsonReader(const Json& value, JsonPath rootPath = {});
    // A reader only refers to its document: reading a temporary would leave it dangling.
    JsonReader(JsonDocument&&, JsonPath = {}) = delete;
    JsonReader(Json&&, JsonPath = {}) = delete;

    JsonPath path() const;

    bool isNull() const noexcept;
    bool isObject() const noexcept;
    bool isArray() const noexcept;
    bool isString() const noexcept;
    bool isNumber() const noexcept;
    bool isBool() const noexcept;

    // Scalars: typeMismatch for another JSON type, missingValue for null.
    std::string string() const;
    double number() const;      // any JSON number, integers included
    std::int64_t int64() const; // an integral number within Int64 (600, 600.0, 6e2); else typeMismatch
    bool boolean() const;

    // An enumeration's text: dataCorrupted when it matches no case.
    template <class E> E enumeration() const {
        std::string text = string();
        if (auto value = fromText<E>(text)) {
            return *value;
        }
        fail(JsonReadErrorKind::dataCorrupted, "Cannot initialize from invalid value " + text);
    }

    // Objects. The receiver must be an object (typeMismatch otherwise, missingValue for null).
    bool contains(std::string_view key) const;
    // missingKey when absent, missingValue when null.
    JsonReader required(std::string_view key) const;
    // None when absent or null.
    std::optional<JsonReader> optional(std::string_view key) const;
    // Every member, in key order (bytewise), whatever the order of the text.
    std::vector<std::pair<std::string, JsonReader>> members() const;

    // Arrays. The receiver must be an array.
    std::size_t size() const;
    std::vector<JsonReader> elements() const;

    template <class T> T decode() const { return fromJSON<T>(*this); }
    template <class T> T decode(std::string_view key) const { return fromJSON<T>(required(key)); }
    template <class T> std::optional<T> decodeIfPresent(std::string_view key) const {
        if (auto member = optional(key)) {
            return fromJSON<T>(*member);
        }
        return std::nullopt;
    }
    template <class T> std::vector<T> decodeArray() const {
        std::vector<T> result;
        result.reserve(size());
        for (const JsonReader& element : elements()) {
            result.push_back(fromJSON<T>(element));
        }
        return result;
    }

    // Throws a JsonReadError at this reader's path.
    [[noreturn]] void fail(JsonReadErrorKind kind, std::string explanation) const;

  private:
    // What a reader made from a Json value owns, and the path outside the text that every path starts with.
    struct Origin;
    JsonReader(const json_tape::Tape* tape, std::uint32_t index, std::shared_ptr<const Origin> origin)
        : tape_(tape), index_(index), origin_(std::move(origin)) {}
    JsonReader at(std::uint32_t index) const { return JsonReader(tape_, index, origin_); }
    // The index of the named member's value, if the object has one.
    std::optional<std::uint32_t> find(std::string_view key) const;
    void requireObject() const;
    void requireArray() const;
    [[noreturn]] void failType(std::string_view expected) const;

    const json_tape::Tape* tape_;
    std::uint32_t index_;
    std::shared_ptr<const Origin> origin_; // null for a reader of a document's text from its top
};

template <> std::string fromJSON<std::string>(const JsonReader& reader);
template <> double fromJSON<double>(const JsonReader& reader);
template <> std::int64_t fromJSON<std::int64_t>(const JsonReader& reader);
template <> bool fromJSON<bool>(const JsonReader& reader);

enum class JsonWriteErrorKind {
    invalidValue, // a non-finite number or a text that is not UTF-8
};

// Where a value could not be written and why.
struct JsonWriteErrorPayload {
    JsonPath path;
    std::string explanation;

    friend bool operator==(const JsonWriteErrorPayload&, const JsonWriteErrorPayload&) = default;
};

// A value that cannot be written: a non-finite number or a text that is not UTF-8.
class JsonWriteError : public CaseError<JsonWriteErrorKind, JsonWriteErrorPayload> {
  public:
    JsonWriteError(JsonPath path, std::string explanation);

    const JsonPath& path() const noexcept { return payload().path; }
    const std::string& explanation() const noexcept { return payload().explanation; }
};

struct JsonWriteOptions {
    bool pretty = true;         // two-space indentation
    bool escapeSlashes = false; // "/" written as "\/" (the command-line tool's output)
    // The command-line tool's output form: floating-point numbers as whole-or-shortest texts ("10", "20.5",
    // "1e+300"), object members holding null left out, and bytes that are not UTF-8 shown as U+FFFD instead
    // of failing the write.
    bool shortestNumbers = false;
    bool omitNullMembers = false;
    bool replaceInvalidUTF8 = false;
    // Room taken for the text before it is written. A caller that can tell the length roughly spares the
    // copies of a growing text and the fresh pages each larger copy faults in; pages reserved past the end of
    // the text are never touched.
    std::size_t reserveBytes = 0;
};

// Throws JsonWriteError when the value holds a non-finite number or invalid UTF-8, naming the path of the
// first one in key order.
void checkWritable(const Json& value);
// The text of the value, keys sorted; fails as checkWritable does. (Records write their text without a tree
// through JsonEncoder.hpp.)
std::string writeJSON(const Json& value, JsonWriteOptions options = {});

} // namespace zentik
