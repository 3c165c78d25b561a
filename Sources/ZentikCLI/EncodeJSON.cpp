#include "ZentikCLI/EncodeJSON.hpp"

#include "Platform/NumberText.hpp"

#include <cmath>
#include <iterator>
#include <string_view>
#include <vector>

namespace zentik {

namespace {

// Walks the value with an explicit stack, so a deeply nested value cannot overflow the call stack.
class OutputJsonWriter {
  public:
    std::string write(const Json& root) {
        begin(root);
        while (!open_.empty()) {
            Frame& frame = open_.back();
            if (frame.next == frame.container->end()) {
                end();
                continue;
            }
            const Json& child = *frame.next;
            const bool inObject = frame.container->is_object();
            if (inObject && child.is_null()) {
                ++frame.next;
                continue;
            }
            text_ += frame.written == 0 ? "\n" : ",\n";
            text_.append(indentWidth * open_.size(), ' ');
            if (inObject) {
                text_ += quoted(frame.next.key());
                text_ += ": ";
            }
            ++frame.next;
            ++frame.written;
            begin(child); // may grow the stack: `frame` is not used after this
        }
        return withEscapedSlashes(text_);
    }

  private:
    static constexpr std::size_t indentWidth = 2;

    struct Frame {
        const Json* container;
        Json::const_iterator next;
        std::size_t written;
    };

    void begin(const Json& value) {
        switch (value.type()) {
        case Json::value_t::object:
        case Json::value_t::array:
            text_ += value.is_object() ? '{' : '[';
            open_.push_back(Frame{&value, value.cbegin(), 0});
            return;
        case Json::value_t::string:
            text_ += quoted(value.get_ref<const std::string&>());
            return;
        case Json::value_t::number_float:
            text_ += numberText(value.get<double>());
            return;
        default: // null, booleans and integers: nlohmann's own text
            text_ += value.dump();
            return;
        }
    }

    void end() {
        const Frame frame = open_.back();
        open_.pop_back();
        if (frame.written > 0) {
            text_ += '\n';
            text_.append(indentWidth * open_.size(), ' ');
        }
        text_ += frame.container->is_object() ? '}' : ']';
    }

    std::string numberText(double number) const {
        if (!std::isfinite(number)) {
            const std::string name = std::isnan(number) ? "nan" : (number > 0 ? "inf" : "-inf");
            throw JsonWriteError(currentPath(), "Unable to encode " + name + " directly in JSON.");
        }
        return wholeOrShortestText(number);
    }

    // The path of the value being begun: the last step of each open container.
    JsonPath currentPath() const {
        JsonPath path;
        for (const Frame& frame : open_) {
            if (frame.container->is_object()) {
                path.emplace_back(std::prev(frame.next).key());
            } else {
                path.emplace_back(frame.written - 1);
            }
        }
        return path;
    }

    static std::string quoted(const std::string& text) {
        return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
    }

    // "/" occurs only inside strings in JSON text, and "\/" is a valid escape there.
    static std::string withEscapedSlashes(std::string_view text) {
        std::string escaped;
        escaped.reserve(text.size());
        for (const char c : text) {
            if (c == '/') {
                escaped += '\\';
            }
            escaped += c;
        }
        return escaped;
    }

    std::string text_;
    std::vector<Frame> open_;
};

} // namespace

std::string encodeJSON(const Json& value) {
    return OutputJsonWriter().write(value);
}

} // namespace zentik
