#pragma once

#include "Platform/EnumText.hpp"
#include "Platform/Json.hpp"
#include "Platform/Text.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace zentik {

// Takes one JSON value as a stream of events. Each record is encoded once, by its
// `void toJSON(JsonEncoder&, const Record&)`, and the encoder behind it decides what comes out: a Json tree
// (the record's `Json toJSON(const Record&)`, through jsonTree) or the text itself (writeJSON), which then
// never builds the tree.
//
// Object members must come in ascending bytewise order of their names, the order in which the written text
// lists them; a member out of order or named twice fails with a JsonWriteError at the object's path.
class JsonEncoder {
  public:
    JsonEncoder() = default;
    JsonEncoder(const JsonEncoder&) = delete;
    JsonEncoder& operator=(const JsonEncoder&) = delete;
    virtual ~JsonEncoder() = default;

    void beginObject() {
        beginValue();
        openObject();
        open(true);
    }
    void endObject() {
        --depth_;
        closeObject();
    }
    void beginArray() {
        beginValue();
        openArray();
        open(false);
    }
    void endArray() {
        --depth_;
        closeArray();
    }

    // The name of the next member; its value follows.
    void key(std::string_view name);

    void null() {
        beginValue();
        writeNull();
    }
    void boolean(bool value) {
        beginValue();
        writeBoolean(value);
    }
    void number(double value) {
        beginValue();
        writeNumber(value);
    }
    void integer(std::int64_t value) {
        beginValue();
        writeInteger(value);
    }
    void unsignedInteger(std::uint64_t value) {
        beginValue();
        writeUnsignedInteger(value);
    }
    void string(std::string_view text) {
        beginValue();
        writeString(text);
    }
    // A value already built as a tree, such as a record whose module builds its JSON that way.
    void value(const Json& tree);

    // One member, its value written by the value's toJSON.
    template <class T> void member(std::string_view name, const T& value);
    // An absent optional member is left out.
    template <class T> void member(std::string_view name, const std::optional<T>& value) {
        if (value) {
            member(name, *value);
        }
    }

  protected:
    // Each is called after the value has been counted in its container and before a container it opens is
    // entered, so depth() and path() there describe the place of the value itself.
    virtual void openObject() = 0;
    virtual void closeObject() = 0;
    virtual void openArray() = 0;
    virtual void closeArray() = 0;
    virtual void writeNull() = 0;
    virtual void writeBoolean(bool value) = 0;
    virtual void writeNumber(double value) = 0;
    virtual void writeInteger(std::int64_t value) = 0;
    virtual void writeUnsignedInteger(std::uint64_t value) = 0;
    virtual void writeString(std::string_view text) = 0;
    // Tree values with no JSON text of their own (binary data).
    virtual void writeOther(const Json& leaf) = 0;

    // Open containers around the current value.
    std::size_t depth() const noexcept { return depth_; }
    bool inObject() const noexcept { return depth_ > 0 && open_[depth_ - 1].isObject; }
    // The name of the member being written in the innermost object.
    const std::string& memberName() const noexcept { return open_[depth_ - 1].name; }
    // The path of the value being written at `depth` (0 = the root): each enclosing container's current
    // member name or element index.
    JsonPath path(std::size_t depth) const;
    JsonPath path() const { return path(depth_); }

  private:
    struct OpenContainer {
        bool isObject = false;
        std::size_t count = 0; // values begun in it, a member left out of the text included
        std::string name;      // objects: the current member's name
    };

    void beginValue() noexcept {
        if (depth_ > 0) {
            ++open_[depth_ - 1].count;
        }
    }
    void writeLeaf(const Json& leaf);
    void open(bool isObject);

    // Entries past depth_ are kept for reuse, so member names keep their storage from one object to the next.
    std::vector<OpenContainer> open_;
    std::size_t depth_ = 0;
};

// Builds the Json tree of the events.
class JsonTreeBuilder final : public JsonEncoder {
  public:
    Json take() { return std::move(root_); }

  private:
    void openObject() override { containers_.push_back(place(Json::value_t::object)); }
    void closeObject() override { containers_.pop_back(); }
    void openArray() override { containers_.push_back(place(Json::value_t::array)); }
    void closeArray() override { containers_.pop_back(); }
    void writeNull() override { place(nullptr); }
    void writeBoolean(bool value) override { place(value); }
    void writeNumber(double value) override { place(value); }
    void writeInteger(std::int64_t value) override { place(value); }
    void writeUnsignedInteger(std::uint64_t value) override { place(value); }
    void writeString(std::string_view text) override { place(std::string(text)); }
    void writeOther(const Json& leaf) override { place(leaf); }

    // Stores a value where the encoding stands and returns it. Open containers are never moved: only the
    // innermost one grows.
    template <class Value> Json* place(Value&& value);

    Json root_;
    std::vector<Json*> containers_;
};

template <class Value> Json* JsonTreeBuilder::place(Value&& value) {
    if (containers_.empty()) {
        root_ = Json(std::forward<Value>(value));
        return &root_;
    }
    Json& container = *containers_.back();
    if (container.is_array()) {
        auto& elements = container.get_ref<Json::array_t&>();
        elements.emplace_back(std::forward<Value>(value));
        return &elements.back();
    }
    // Members arrive in key order, so each one goes to the end.
    auto& members = container.get_ref<Json::object_t&>();
    return &members.emplace_hint(members.end(), memberName(), std::forward<Value>(value))->second;
}

// Encodings of plain values. Texts have one overload per spelling so that none converts to bool or to
// another record.
inline void toJSON(JsonEncoder& json, bool value) {
    json.boolean(value);
}
inline void toJSON(JsonEncoder& json, double value) {
    json.number(value);
}
inline void toJSON(JsonEncoder& json, std::int64_t value) {
    json.integer(value);
}
inline void toJSON(JsonEncoder& json, std::string_view text) {
    json.string(text);
}
inline void toJSON(JsonEncoder& json, const std::string& text) {
    json.string(text);
}
inline void toJSON(JsonEncoder& json, const char* text) {
    json.string(text);
}
inline void toJSON(JsonEncoder& json, const CanonicalText& text) {
    json.string(text.raw());
}

// A text-valued enumeration is written as its text.
template <class E>
requires std::is_enum_v<E> && requires {
    EnumTexts<E>::texts;
}
void toJSON(JsonEncoder& json, E value) {
    json.string(toText(value));
}

template <class T> void toJSON(JsonEncoder& json, const std::vector<T>& elements) {
    json.beginArray();
    for (const T& element : elements) {
        toJSON(json, element);
    }
    json.endArray();
}

template <class T> void JsonEncoder::member(std::string_view name, const T& value) {
    key(name);
    toJSON(*this, value);
}

// The Json tree of a value that has a toJSON(JsonEncoder&, ...).
template <class T> Json jsonTree(const T& value) {
    JsonTreeBuilder builder;
    toJSON(builder, value);
    return builder.take();
}

// A value's JSON, produced when it is used: writeJSON writes the text straight from the value, and converting
// to Json builds the tree. It holds its own copy of the value (records share their storage, so copies are
// cheap).
class JsonEncodable {
  public:
    template <class T>
    requires(!std::is_same_v<T, JsonEncodable>) explicit JsonEncodable(T value)
        : encode_([value = std::move(value)](JsonEncoder& encoder) { toJSON(encoder, value); }) {}

    void encode(JsonEncoder& encoder) const { encode_(encoder); }

    // Callers that work on the tree keep working.
    operator Json() const; // NOLINT(google-explicit-constructor)

  private:
    std::function<void(JsonEncoder&)> encode_;
};

// Writes the text of the value without building its tree; the same text, options and errors as writing the
// tree would give.
std::string writeJSON(const JsonEncodable& value, JsonWriteOptions options = {});

} // namespace zentik
