#include "Platform/Json.hpp"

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

std::string readErrorMessage(JsonReadErrorKind kind, const JsonPath& path,
                             const std::optional<std::string>& key, const std::string& explanation) {
    std::string where = " at " + jsonPathText(path) + ": " + explanation;
    switch (kind) {
    case JsonReadErrorKind::typeMismatch:
        return "Type mismatch" + where;
    case JsonReadErrorKind::missingValue:
        return "Missing value" + where;
    case JsonReadErrorKind::missingKey:
        return "Missing key '" + key.value_or("") + "'" + where;
    case JsonReadErrorKind::dataCorrupted:
        return "Data corrupted" + where;
    }
    return "Data corrupted" + where;
}

} // namespace

JsonReadError::JsonReadError(JsonReadErrorKind kind, JsonPath path, std::optional<std::string> key,
                             std::string explanation)
    : Error(readErrorMessage(kind, path, key, explanation)), kind_(kind), path_(std::move(path)),
      key_(std::move(key)), explanation_(std::move(explanation)) {}

JsonWriteError::JsonWriteError(JsonPath path, std::string explanation)
    : Error("Invalid value at " + jsonPathText(path) + ": " + explanation), path_(std::move(path)),
      explanation_(std::move(explanation)) {}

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

// Builds the value from the parser's events, as nlohmann's own builder does, and refuses an object that names
// a member twice: nlohmann would keep only the last of two identical names, and a table keyed by canonically
// equivalent texts would later collapse two equivalent ones, either way losing data silently.
// (nlohmann's parser callback could see the names too, but its builder rescans the parent container after
// every nested container ends, which makes a long array of objects quadratic.)
class DocumentBuilder : public nlohmann::json_sax<Json> {
  public:
    Json take() { return std::move(root_); }

    bool null() override { return addValue(nullptr); }
    bool boolean(bool value) override { return addValue(value); }
    bool number_integer(number_integer_t value) override { return addValue(value); }
    bool number_unsigned(number_unsigned_t value) override { return addValue(value); }
    bool number_float(number_float_t value, const string_t& /*text*/) override { return addValue(value); }
    bool string(string_t& value) override { return addValue(std::move(value)); }
    bool binary(binary_t& value) override { return addValue(Json::binary(std::move(value))); }

    bool start_object(std::size_t /*elements*/) override { return open(Json::value_t::object); }
    bool start_array(std::size_t /*elements*/) override { return open(Json::value_t::array); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t& name) override {
        OpenContainer& object = open_.back();
        if (!object.canonicalNames.insert(canonicalForm(name)).second) {
            throw JsonReadError(JsonReadErrorKind::dataCorrupted, pathOfInnermost(), std::nullopt,
                                "The member name \"" + name + "\" appears more than once in one object.");
        }
        object.memberSlot = &(*object.value)[name];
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
        Json* value;
        Json* memberSlot = nullptr;           // objects: the value of the member being read
        std::string currentName;              // objects: that member's name
        std::set<std::string> canonicalNames; // objects: canonical forms of the names seen so far
    };

    // Stores a new value where the parser stands and returns it. Containers on the open stack are never
    // moved: only the innermost one grows.
    template <class Value> Json* place(Value&& value) {
        if (open_.empty()) {
            root_ = Json(std::forward<Value>(value));
            return &root_;
        }
        OpenContainer& parent = open_.back();
        if (parent.value->is_array()) {
            auto& elements = parent.value->get_ref<Json::array_t&>();
            elements.emplace_back(std::forward<Value>(value));
            return &elements.back();
        }
        *parent.memberSlot = Json(std::forward<Value>(value));
        return parent.memberSlot;
    }

    template <class Value> bool addValue(Value&& value) {
        place(std::forward<Value>(value));
        return true;
    }

    bool open(Json::value_t type) {
        open_.push_back(OpenContainer{place(type), nullptr, {}, {}});
        return true;
    }

    bool close() {
        open_.pop_back();
        return true;
    }

    // The path of the innermost open container: each enclosing container's current member or element.
    JsonPath pathOfInnermost() const {
        JsonPath path;
        for (std::size_t index = 0; index + 1 < open_.size(); ++index) {
            const OpenContainer& container = open_[index];
            if (container.value->is_object()) {
                path.emplace_back(container.currentName);
            } else {
                path.emplace_back(container.value->size() - 1);
            }
        }
        return path;
    }

    Json root_;
    std::vector<OpenContainer> open_;
};

} // namespace

JsonDocument JsonDocument::parse(std::string_view text) {
    DocumentBuilder builder;
    Json::sax_parse(text.data(), text.data() + text.size(), &builder);
    return JsonDocument(builder.take());
}

// ---------------------------------------------------------------------------------------------------------------
// Reading

// One step of a reader's path; children share their parent's steps instead of copying the whole path.
struct JsonReader::PathNode {
    PathNode(std::shared_ptr<const PathNode> parentNode, JsonPathElement step)
        : parent(std::move(parentNode)), element(std::move(step)) {}
    PathNode(const PathNode&) = delete;
    PathNode& operator=(const PathNode&) = delete;

    // Releases a long chain of ancestors one at a time: a recursive release could overflow the stack.
    ~PathNode() {
        std::shared_ptr<const PathNode> next = std::move(parent);
        while (next && next.use_count() == 1) {
            std::shared_ptr<const PathNode> after = std::move(next->parent);
            next = std::move(after);
        }
    }

    mutable std::shared_ptr<const PathNode> parent; // mutable only so the destructor can unlink the chain
    JsonPathElement element;
};

namespace {

std::string describeFound(const Json& value) {
    switch (value.type()) {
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
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return "a number";
    case Json::value_t::binary:
        return "binary data";
    case Json::value_t::discarded:
        break;
    }
    return "a discarded value";
}

} // namespace

JsonReader::JsonReader(const JsonDocument& document, JsonPath rootPath)
    : JsonReader(document.value(), std::move(rootPath)) {}

JsonReader::JsonReader(const Json& value, JsonPath rootPath) : value_(&value) {
    for (JsonPathElement& element : rootPath) {
        path_ = std::make_shared<const PathNode>(std::move(path_), std::move(element));
    }
}

JsonReader::JsonReader(const Json* value, std::shared_ptr<const PathNode> path)
    : value_(value), path_(std::move(path)) {}

JsonPath JsonReader::path() const {
    JsonPath path;
    for (const PathNode* node = path_.get(); node != nullptr; node = node->parent.get()) {
        path.push_back(node->element);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

bool JsonReader::isNull() const noexcept {
    return value_->is_null();
}
bool JsonReader::isObject() const noexcept {
    return value_->is_object();
}
bool JsonReader::isArray() const noexcept {
    return value_->is_array();
}
bool JsonReader::isString() const noexcept {
    return value_->is_string();
}
bool JsonReader::isNumber() const noexcept {
    return value_->is_number();
}
bool JsonReader::isBool() const noexcept {
    return value_->is_boolean();
}

std::string JsonReader::string() const {
    if (!value_->is_string()) {
        failType("String");
    }
    return value_->get_ref<const std::string&>();
}

double JsonReader::number() const {
    if (!value_->is_number()) {
        failType("Double");
    }
    return value_->get<double>();
}

std::int64_t JsonReader::int64() const {
    switch (value_->type()) {
    case Json::value_t::number_integer:
        return value_->get<std::int64_t>();
    case Json::value_t::number_unsigned:
        if (value_->get<std::uint64_t>() <=
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return static_cast<std::int64_t>(value_->get<std::uint64_t>());
        }
        break;
    case Json::value_t::number_float: {
        // A whole number written with a point or an exponent (600.0, 6e2). The lower bound is open on
        // purpose: the parser holds integer texts below -2^63 as doubles, and those down to about -2^63-1024
        // round to exactly -2^63, so accepting that double would turn an out-of-range number into a wrong
        // one.
        constexpr double twoTo63 = 9223372036854775808.0;
        double value = value_->get<double>();
        if (std::isfinite(value) && value == std::trunc(value) && value > -twoTo63 && value < twoTo63) {
            return static_cast<std::int64_t>(value);
        }
        break;
    }
    default:
        failType("Int64");
    }
    fail(JsonReadErrorKind::typeMismatch,
         "Parsed JSON number <" + value_->dump() + "> does not fit in Int64.");
}

bool JsonReader::boolean() const {
    if (!value_->is_boolean()) {
        failType("Bool");
    }
    return value_->get<bool>();
}

bool JsonReader::contains(std::string_view key) const {
    requireObject();
    return value_->find(key) != value_->end();
}

JsonReader JsonReader::required(std::string_view key) const {
    requireObject();
    auto member = value_->find(key);
    if (member == value_->end()) {
        throw JsonReadError(JsonReadErrorKind::missingKey, path(), std::string(key),
                            "No value associated with key \"" + std::string(key) + "\".");
    }
    JsonReader child(&*member, std::make_shared<const PathNode>(path_, std::string(key)));
    if (member->is_null()) {
        child.fail(JsonReadErrorKind::missingValue,
                   "Expected a value for key \"" + std::string(key) + "\" but found null instead.");
    }
    return child;
}

std::optional<JsonReader> JsonReader::optional(std::string_view key) const {
    requireObject();
    auto member = value_->find(key);
    if (member == value_->end() || member->is_null()) {
        return std::nullopt;
    }
    return JsonReader(&*member, std::make_shared<const PathNode>(path_, std::string(key)));
}

std::vector<std::pair<std::string, JsonReader>> JsonReader::members() const {
    requireObject();
    std::vector<std::pair<std::string, JsonReader>> result;
    result.reserve(value_->size());
    for (auto member = value_->begin(); member != value_->end(); ++member) {
        result.emplace_back(
            member.key(), JsonReader(&member.value(), std::make_shared<const PathNode>(path_, member.key())));
    }
    return result;
}

std::size_t JsonReader::size() const {
    requireArray();
    return value_->size();
}

std::vector<JsonReader> JsonReader::elements() const {
    requireArray();
    std::vector<JsonReader> result;
    result.reserve(value_->size());
    std::size_t index = 0;
    for (const Json& element : *value_) {
        result.push_back(JsonReader(&element, std::make_shared<const PathNode>(path_, index)));
        ++index;
    }
    return result;
}

void JsonReader::fail(JsonReadErrorKind kind, std::string explanation) const {
    throw JsonReadError(kind, path(), std::nullopt, std::move(explanation));
}

void JsonReader::requireObject() const {
    if (!value_->is_object()) {
        failType("Object");
    }
}

void JsonReader::requireArray() const {
    if (!value_->is_array()) {
        failType("Array");
    }
}

void JsonReader::failType(std::string_view expected) const {
    if (value_->is_null()) {
        fail(JsonReadErrorKind::missingValue,
             "Expected " + std::string(expected) + " value but found null instead.");
    }
    fail(JsonReadErrorKind::typeMismatch, "Expected to decode " + std::string(expected) + " but found " +
                                              describeFound(*value_) + " instead.");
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
