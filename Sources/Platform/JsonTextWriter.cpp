#include "Platform/JsonEncoder.hpp"
#include "Platform/NumberText.hpp"
#include "Platform/Text.hpp"

#include <array>
#include <charconv>
#include <cmath>

namespace zentik {
namespace {

// Writes the text as the events come, byte for byte as nlohmann's dump() writes the same value (spacing,
// escapes, number texts, members in key order), and refuses the first number or text that cannot be written,
// naming its path.
class JsonTextWriter final : public JsonEncoder {
  public:
    explicit JsonTextWriter(JsonWriteOptions options) : options_(options) {
        text_.reserve(options.reserveBytes);
    }

    std::string take() { return std::move(text_); }

  private:
    void openObject() override { openContainer('{'); }
    void closeObject() override { closeContainer('}'); }
    void openArray() override { openContainer('['); }
    void closeArray() override { closeContainer(']'); }

    void writeNull() override {
        if (startValue(true)) {
            text_ += "null";
        }
    }

    void writeBoolean(bool value) override {
        startValue(false);
        text_ += value ? "true" : "false";
    }

    void writeNumber(double value) override {
        startValue(false);
        if (!std::isfinite(value)) {
            throw JsonWriteError(path(), "Unable to encode " + nonFiniteName(value) + " directly in JSON.");
        }
        if (options_.shortestNumbers) {
            text_ += wholeOrShortestText(value);
            return;
        }
        // nlohmann's own formatter, so the text is exactly dump()'s (".0" on whole numbers, "e+NN").
        std::array<char, 64> buffer{};
        char* end = nlohmann::detail::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
        text_.append(buffer.data(), end);
    }

    void writeInteger(std::int64_t value) override { writeDigits(value); }
    void writeUnsignedInteger(std::uint64_t value) override { writeDigits(value); }

    void writeString(std::string_view text) override {
        startValue(false);
        const bool isValid = isValidUTF8(text);
        if (!isValid && !options_.replaceInvalidUTF8) {
            throw JsonWriteError(path(), "The text is not valid UTF-8.");
        }
        writeQuoted(text, isValid);
    }

    // Binary data: nlohmann's compact text of it.
    void writeOther(const Json& leaf) override {
        startValue(false);
        text_ += leaf.dump();
    }

    void openContainer(char opening) {
        startValue(false);
        text_ += opening;
        written_.push_back(0);
    }

    // An empty container (or one whose members were all left out) closes on the same line: "{}", "[]".
    void closeContainer(char closing) {
        const std::size_t written = written_.back();
        written_.pop_back();
        if (written > 0) {
            newlineAndIndent(depth());
        }
        text_ += closing;
    }

    // Writes what comes before a value: the separator, line break and indentation, and the member's name in
    // an object. False for a null member that the options leave out.
    bool startValue(bool isNull) {
        if (depth() == 0) {
            return true;
        }
        const bool isMember = inObject();
        if (isMember && isNull && options_.omitNullMembers) {
            return false;
        }
        std::size_t& written = written_.back();
        if (written > 0) {
            text_ += ',';
        }
        ++written;
        newlineAndIndent(depth());
        if (isMember) {
            const std::string& name = memberName();
            const bool isValid = isValidUTF8(name);
            if (!isValid && !options_.replaceInvalidUTF8) {
                throw JsonWriteError(path(depth() - 1), "A member name is not valid UTF-8.");
            }
            writeQuoted(name, isValid);
            text_ += options_.pretty ? ": " : ":";
        }
        return true;
    }

    template <class Integer> void writeDigits(Integer value) {
        startValue(false);
        std::array<char, 24> buffer{};
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
        text_.append(buffer.data(), result.ptr);
    }

    void newlineAndIndent(std::size_t depth) {
        if (options_.pretty) {
            text_ += '\n';
            text_.append(2 * depth, ' ');
        }
    }

    // A quoted, escaped text, with nlohmann's escapes: the short forms, "\u00XX" (lower-case hex) for other
    // control characters, everything else as it is. Texts that are not UTF-8 get their bytes replaced.
    void writeQuoted(std::string_view text, bool validUTF8) {
        if (!validUTF8) {
            writeQuotedReplacingInvalidUTF8(text);
            return;
        }
        text_ += '"';
        std::size_t plainStart = 0;
        for (std::size_t index = 0; index < text.size(); ++index) {
            const auto byte = static_cast<unsigned char>(text[index]);
            if (byte >= 0x20 && byte != '"' && byte != '\\' && !(byte == '/' && options_.escapeSlashes)) {
                continue;
            }
            text_.append(text, plainStart, index - plainStart);
            writeEscape(byte);
            plainStart = index + 1;
        }
        text_.append(text, plainStart);
        text_ += '"';
    }

    void writeEscape(unsigned char byte) {
        switch (byte) {
        case '"':
            text_ += "\\\"";
            return;
        case '\\':
            text_ += "\\\\";
            return;
        case '/':
            text_ += "\\/";
            return;
        case '\b':
            text_ += "\\b";
            return;
        case '\f':
            text_ += "\\f";
            return;
        case '\n':
            text_ += "\\n";
            return;
        case '\r':
            text_ += "\\r";
            return;
        case '\t':
            text_ += "\\t";
            return;
        default: {
            constexpr std::string_view hexDigits = "0123456789abcdef";
            text_ += "\\u00";
            text_ += hexDigits[byte >> 4];
            text_ += hexDigits[byte & 0x0F];
            return;
        }
        }
    }

    // Bytes that are not UTF-8 become U+FFFD, as nlohmann's replacing dump decides them.
    void writeQuotedReplacingInvalidUTF8(std::string_view text) {
        const std::string quoted =
            Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
        if (!options_.escapeSlashes) {
            text_ += quoted;
            return;
        }
        for (char byte : quoted) {
            if (byte == '/') {
                text_ += "\\/";
            } else {
                text_ += byte;
            }
        }
    }

    static std::string nonFiniteName(double number) {
        if (std::isnan(number)) {
            return "nan";
        }
        return number > 0 ? "inf" : "-inf";
    }

    JsonWriteOptions options_;
    std::string text_;
    std::vector<std::size_t> written_; // per open container: the values written into it so far
};

} // namespace

void checkWritable(const Json& value) {
    (void)writeJSON(value, JsonWriteOptions{.pretty = false});
}

std::string writeJSON(const Json& value, JsonWriteOptions options) {
    JsonTextWriter writer(options);
    writer.value(value);
    return writer.take();
}

std::string writeJSON(const JsonEncodable& value, JsonWriteOptions options) {
    JsonTextWriter writer(options);
    value.encode(writer);
    return writer.take();
}

} // namespace zentik
