#include "Platform/Json.hpp"

#include "Platform/JsonTape.hpp"
#include "Platform/Text.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace zentik {

// ---------------------------------------------------------------------------------------------------------------
// Paths and errors

std::string jsonPathText(const JsonPath& path) {
    if (path.empty()) {
        return "<root>";
    }
    std::string text;
    for (const JsonPathElement& element : path) {
        if (const auto* key = std::get_if<std::string>(&element)) {
            if (!text.empty()) {
                text += '.';
            }
            text += *key;
        } else {
            text += '[' + std::to_string(std::get<std::size_t>(element)) + ']';
        }
    }
    return text;
}

namespace {

std::string readErrorDescription(JsonReadErrorKind kind, const JsonReadErrorPayload& payload) {
    std::string where = " at " + jsonPathText(payload.path) + ": " + payload.explanation;
    switch (kind) {
    case JsonReadErrorKind::typeMismatch:
        return "Type mismatch" + where;
    case JsonReadErrorKind::missingValue:
        return "Missing value" + where;
    case JsonReadErrorKind::missingKey:
        return "Missing key '" + payload.key.value_or("") + "'" + where;
    case JsonReadErrorKind::dataCorrupted:
        return "Data corrupted" + where;
    }
    return "Data corrupted" + where;
}

std::string writeErrorDescription(JsonWriteErrorKind, const JsonWriteErrorPayload& payload) {
    return "Invalid value at " + jsonPathText(payload.path) + ": " + payload.explanation;
}

} // namespace

JsonReadError::JsonReadError(JsonReadErrorKind kind, JsonPath path, std::optional<std::string> key,
                             std::string explanation)
    : CaseError(kind, {std::move(path), std::move(key), std::move(explanation)}, readErrorDescription) {}

JsonWriteError::JsonWriteError(JsonPath path, std::string explanation)
    : CaseError(JsonWriteErrorKind::invalidValue, {std::move(path), std::move(explanation)},
                writeErrorDescription) {}

// ---------------------------------------------------------------------------------------------------------------
// Parsing

namespace {

// nlohmann's text without its "[json.exception...] " tag. The "last read" excerpt may hold the offending
// bytes (invalid UTF-8, or a whole long string); it is dropped then so the explanation stays short, printable
// text.
std::string parseFailureDetail(const nlohmann::json::exception& failure) {
    std::string detail = failure.what();
    if (detail.rfind("[json.exception.", 0) == 0) {
        if (std::size_t tagEnd = detail.find("] "); tagEnd != std::string::npos) {
            detail.erase(0, tagEnd + 2);
        }
    }
    constexpr std::size_t longestDetail = 200;
    if (detail.size() > longestDetail || !isValidUTF8(detail)) {
        detail = detail.substr(0, detail.find("; last read:"));
    }
    if (detail.size() > longestDetail || !isValidUTF8(detail)) {
        return "The given data was not valid JSON.";
    }
    return "The given data was not valid JSON: " + detail + ".";
}

// Finds why a text the fast scan refused is not a document, with the reference parser's wording: its own
// texts for what is not JSON (syntax, UTF-8, numbers beyond a double), and the reader's texts, with their
// paths, for a repeated member name or too deep a nesting. Runs only on refused texts, so it builds nothing
// and takes its time.
class FailureFinder : public nlohmann::json_sax<Json> {
  public:
    bool null() override { return value(); }
    bool boolean(bool /*value*/) override { return value(); }
    bool number_integer(number_integer_t /*value*/) override { return value(); }
    bool number_unsigned(number_unsigned_t /*value*/) override { return value(); }
    bool number_float(number_float_t /*value*/, const string_t& /*text*/) override { return value(); }
    bool string(string_t& /*value*/) override { return value(); }
    bool binary(binary_t& /*value*/) override { return value(); }

    bool start_object(std::size_t /*elements*/) override { return open(true); }
    bool start_array(std::size_t /*elements*/) override { return open(false); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t& name) override {
        OpenContainer& object = open_.back();
        if (!object.canonicalNames.insert(canonicalForm(name)).second) {
            throw JsonReadError(JsonReadErrorKind::dataCorrupted, pathThrough(open_.size() - 1), std::nullopt,
                                "The member name \"" + name + "\" appears more than once in one object.");
        }
        object.currentName = std::move(name);
        return true;
    }

    bool parse_error(std::size_t /*position*/, const std::string& /*lastToken*/,
                     const Json::exception& failure) override {
        // Syntax errors, invalid UTF-8 and numbers beyond a double (out_of_range 406) all end here.
        throw JsonReadError(JsonReadErrorKind::dataCorrupted, {}, std::nullopt, parseFailureDetail(failure));
    }

  private:
    struct OpenContainer {
        bool object;
        std::size_t elements = 0;             // arrays: elements begun so far
        std::string currentName;              // objects: the member being read
        std::set<std::string> canonicalNames; // objects: canonical forms of the names seen so far
    };

    bool value() {
        if (!open_.empty() && !open_.back().object) {
            ++open_.back().elements;
        }
        return true;
    }

    bool open(bool object) {
        value();
        if (open_.size() == json_tape::maximumDepth) {
            throw JsonReadError(JsonReadErrorKind::dataCorrupted, pathThrough(open_.size()), std::nullopt,
                                "The given data was not valid JSON: it nests deeper than " +
                                    std::to_string(json_tape::maximumDepth) + " levels.");
        }
        open_.push_back(OpenContainer{object});
        return true;
    }

    bool close() {
        open_.pop_back();
        return true;
    }

    // The path through the outermost `count` open containers: each one's current member or element.
    JsonPath pathThrough(std::size_t count) const {
        JsonPath path;
        for (std::size_t index = 0; index < count; ++index) {
            const OpenContainer& container = open_[index];
            if (container.object) {
                path.emplace_back(container.currentName);
            } else {
                path.emplace_back(container.elements - 1);
            }
        }
        return path;
    }

    std::vector<OpenContainer> open_;
};

std::string scanFailureExplanation(json_tape::ScanFailure failure) {
    switch (failure) {
    case json_tape::ScanFailure::trailingBytes:
        return "The given data was not valid JSON: bytes follow the end of the value.";
    case json_tape::ScanFailure::tooLarge:
        return "The given data is too large: the reader takes at most " +
               std::to_string(json_tape::maximumTextBytes >> 20) + " MiB.";
    case json_tape::ScanFailure::invalid:
        break;
    }
    return "The given data was not valid JSON.";
}

// Scans the tape's text; a refusal becomes the JsonReadError of the first fault in the text.
void scanOrThrow(json_tape::Tape& tape) {
    const std::optional<json_tape::ScanFailure> failure = json_tape::scan(tape);
    if (!failure) {
        return;
    }
    if (*failure != json_tape::ScanFailure::tooLarge) {
        FailureFinder finder;
        Json::sax_parse(tape.text.begin(), tape.text.end(), &finder);
    }
    // The reference parser takes a NUL for the end of the text, so it finds no fault in bytes after one.
    throw JsonReadError(JsonReadErrorKind::dataCorrupted, {}, std::nullopt, scanFailureExplanation(*failure));
}

std::shared_ptr<const json_tape::Tape> scannedCopy(std::string text) {
    auto tape = std::make_shared<json_tape::Tape>();
    tape->ownedText = std::move(text);
    tape->text = tape->ownedText;
    scanOrThrow(*tape);
    return tape;
}

// Every value the reader can read has a text: a Json value is written out first. (A non-finite number has
// none and reads as null; invalid UTF-8 is replaced.)
std::string textOf(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json treeOf(const json_tape::Tape& tape, std::uint32_t index) {
    using json_tape::Kind;
    switch (tape.kind(index)) {
    case Kind::string:
    case Kind::escapedString:
        return tape.string(index);
    case Kind::number:
        return std::visit([](auto number) { return Json(number); }, tape.number(index));
    case Kind::null:
        return nullptr;
    case Kind::trueValue:
        return true;
    case Kind::falseValue:
        return false;
    case Kind::array: {
        Json array = Json::array();
        for (std::uint32_t element = tape.firstChild(index); element < tape.after(index);
             element = tape.after(element)) {
            array.push_back(treeOf(tape, element));
        }
        return array;
    }
    case Kind::object:
        break;
    }
    Json object = Json::object();
    for (std::uint32_t name = tape.firstChild(index); name < tape.after(index); name = tape.after(name + 1)) {
        object[tape.string(name)] = treeOf(tape, name + 1);
    }
    return object;
}

} // namespace

JsonDocument JsonDocument::parse(std::string_view text) {
    return JsonDocument(scannedCopy(std::string(text)));
}

JsonDocument JsonDocument::parseInPlace(std::string_view text) {
    auto tape = std::make_shared<json_tape::Tape>();
    tape->text = text;
    scanOrThrow(*tape);
    return JsonDocument(std::move(tape));
}

JsonDocument::JsonDocument(const Json& value) : tape_(scannedCopy(textOf(value))) {}

Json JsonDocument::value() const {
    // Nesting is bounded by the scan, so the recursion is too.
    return treeOf(*tape_, 0);
}

// ---------------------------------------------------------------------------------------------------------------
// Reading

struct JsonReader::Origin {
    std::shared_ptr<const json_tape::Tape> ownTape; // a reader made from a Json value
    JsonPath path;
};

namespace {

std::string describeFound(json_tape::Kind kind) {
    using json_tape::Kind;
    switch (kind) {
    case Kind::null:
        return "null";
    case Kind::object:
        return "an object";
    case Kind::array:
        return "an array";
    case Kind::string:
    case Kind::escapedString:
        return "a string";
    case Kind::trueValue:
    case Kind::falseValue:
        return "a boolean";
    case Kind::number:
        break;
    }
    return "a number";
}

// A copy of `path` with `prefix` in front.
JsonPath prefixed(const JsonPath& prefix, JsonPath path) {
    path.insert(path.begin(), prefix.begin(), prefix.end());
    return path;
}

} // namespace

JsonReader::JsonReader(const JsonDocument& document, JsonPath rootPath)
    : JsonReader(document.tape_.get(), 0,
                 rootPath.empty() ? nullptr
                                  : std::make_shared<const Origin>(Origin{nullptr, std::move(rootPath)})) {}

JsonReader::JsonReader(const Json& value, JsonPath rootPath) : tape_(nullptr), index_(0) {
    auto origin = std::make_shared<Origin>();
    try {
        origin->ownTape = scannedCopy(textOf(value));
    } catch (const JsonReadError& failure) {
        throw JsonReadError(failure.errorCase(), prefixed(rootPath, failure.path()), failure.key(),
                            failure.explanation());
    }
    origin->path = std::move(rootPath);
    tape_ = origin->ownTape.get();
    origin_ = std::move(origin);
}

JsonPath JsonReader::path() const {
    // Readers keep no path: the way down from the top is found again, which only failures need.
    JsonPath path = origin_ ? origin_->path : JsonPath{};
    std::uint32_t container = 0;
    while (container != index_) {
        const bool object = tape_->kind(container) == json_tape::Kind::object;
        std::size_t position = 0;
        std::uint32_t entry = tape_->firstChild(container);
        for (;; ++position) {
            const std::uint32_t value = object ? entry + 1 : entry;
            const std::uint32_t next = tape_->after(value);
            if (index_ < next) {
                if (object) {
                    path.emplace_back(tape_->string(entry));
                } else {
                    path.emplace_back(position);
                }
                container = value;
                break;
            }
            entry = next;
        }
    }
    return path;
}

bool JsonReader::isNull() const noexcept {
    return tape_->kind(index_) == json_tape::Kind::null;
}
bool JsonReader::isObject() const noexcept {
    return tape_->kind(index_) == json_tape::Kind::object;
}
bool JsonReader::isArray() const noexcept {
    return tape_->kind(index_) == json_tape::Kind::array;
}
bool JsonReader::isString() const noexcept {
    const json_tape::Kind kind = tape_->kind(index_);
    return kind == json_tape::Kind::string || kind == json_tape::Kind::escapedString;
}
bool JsonReader::isNumber() const noexcept {
    return tape_->kind(index_) == json_tape::Kind::number;
}
bool JsonReader::isBool() const noexcept {
    const json_tape::Kind kind = tape_->kind(index_);
    return kind == json_tape::Kind::trueValue || kind == json_tape::Kind::falseValue;
}

std::string JsonReader::string() const {
    if (!isString()) {
        failType("String");
    }
    return tape_->string(index_);
}

double JsonReader::number() const {
    if (!isNumber()) {
        failType("Double");
    }
    return std::visit([](auto number) { return static_cast<double>(number); }, tape_->number(index_));
}

std::int64_t JsonReader::int64() const {
    if (!isNumber()) {
        failType("Int64");
    }
    const json_tape::Number number = tape_->number(index_);
    if (const auto* integer = std::get_if<std::int64_t>(&number)) {
        return *integer;
    }
    if (const auto* natural = std::get_if<std::uint64_t>(&number)) {
        if (*natural <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return static_cast<std::int64_t>(*natural);
        }
    } else {
        // A whole number written with a point or an exponent (600.0, 6e2). The lower bound is open on
        // purpose: integer texts below -2^63 are read as doubles, and those down to about -2^63-1024 round
        // to exactly -2^63, so accepting that double would turn an out-of-range number into a wrong one.
        constexpr double twoTo63 = 9223372036854775808.0;
        const double value = std::get<double>(number);
        if (std::isfinite(value) && value == std::trunc(value) && value > -twoTo63 && value < twoTo63) {
            return static_cast<std::int64_t>(value);
        }
    }
    const std::string shown = std::visit([](auto value) { return Json(value).dump(); }, number);
    fail(JsonReadErrorKind::typeMismatch, "Parsed JSON number <" + shown + "> does not fit in Int64.");
}

bool JsonReader::boolean() const {
    if (!isBool()) {
        failType("Bool");
    }
    return tape_->kind(index_) == json_tape::Kind::trueValue;
}

std::optional<std::uint32_t> JsonReader::find(std::string_view key) const {
    requireObject();
    return tape_->member(index_, key);
}

bool JsonReader::contains(std::string_view key) const {
    return find(key).has_value();
}

JsonReader JsonReader::required(std::string_view key) const {
    const std::optional<std::uint32_t> member = find(key);
    if (!member) {
        throw JsonReadError(JsonReadErrorKind::missingKey, path(), std::string(key),
                            "No value associated with key \"" + std::string(key) + "\".");
    }
    const JsonReader child = at(*member);
    if (child.isNull()) {
        child.fail(JsonReadErrorKind::missingValue,
                   "Expected a value for key \"" + std::string(key) + "\" but found null instead.");
    }
    return child;
}

std::optional<JsonReader> JsonReader::optional(std::string_view key) const {
    const std::optional<std::uint32_t> member = find(key);
    if (!member || tape_->kind(*member) == json_tape::Kind::null) {
        return std::nullopt;
    }
    return at(*member);
}

std::vector<std::pair<std::string, JsonReader>> JsonReader::members() const {
    requireObject();
    std::vector<std::pair<std::string, JsonReader>> result;
    result.reserve(tape_->count(index_));
    const std::uint32_t end = tape_->after(index_);
    for (std::uint32_t name = tape_->firstChild(index_); name < end; name = tape_->after(name + 1)) {
        result.emplace_back(tape_->string(name), at(name + 1));
    }
    // Files the system writes list members in this order already; names are distinct, so any sort will do.
    const auto byName = [](const auto& lhs, const auto& rhs) { return lhs.first < rhs.first; };
    if (!std::is_sorted(result.begin(), result.end(), byName)) {
        std::sort(result.begin(), result.end(), byName);
    }
    return result;
}

std::size_t JsonReader::size() const {
    requireArray();
    return tape_->count(index_);
}

std::vector<JsonReader> JsonReader::elements() const {
    requireArray();
    std::vector<JsonReader> result;
    result.reserve(tape_->count(index_));
    const std::uint32_t end = tape_->after(index_);
    for (std::uint32_t element = tape_->firstChild(index_); element < end; element = tape_->after(element)) {
        result.push_back(at(element));
    }
    return result;
}

void JsonReader::fail(JsonReadErrorKind kind, std::string explanation) const {
    throw JsonReadError(kind, path(), std::nullopt, std::move(explanation));
}

void JsonReader::requireObject() const {
    if (!isObject()) {
        failType("Object");
    }
}

void JsonReader::requireArray() const {
    if (!isArray()) {
        failType("Array");
    }
}

void JsonReader::failType(std::string_view expected) const {
    if (isNull()) {
        fail(JsonReadErrorKind::missingValue,
             "Expected " + std::string(expected) + " value but found null instead.");
    }
    fail(JsonReadErrorKind::typeMismatch, "Expected to decode " + std::string(expected) + " but found " +
                                              describeFound(tape_->kind(index_)) + " instead.");
}

template <> std::string fromJSON<std::string>(const JsonReader& reader) {
    return reader.string();
}
template <> double fromJSON<double>(const JsonReader& reader) {
    return reader.number();
}
template <> std::int64_t fromJSON<std::int64_t>(const JsonReader& reader) {
    return reader.int64();
}
template <> bool fromJSON<bool>(const JsonReader& reader) {
    return reader.boolean();
}

} // namespace zentik
