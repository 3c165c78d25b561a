#include "ZezezeZA/ZezezeZAError.hpp"

#include <type_traits>
#include <utility>

namespace zentik {

namespace {

std::string description(const ZezezeZAError::Payload& payload) {
    return std::visit(
        [](const auto& value) -> std::string {
            using Value = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, ZezezeZAError::Parse>) {
                return "ZezezeZA parse error: " + value.message;
            } else if constexpr (std::is_same_v<Value, ZezezeZAError::UnsupportedTag>) {
                return "Unsupported ZezezeZA tag '" + value.tag +
                       "'. Use one of: Page, Frame, Row, Column, Group, Text, Rect, Ellipse, Image, Button, "
                       "Card.";
            } else if constexpr (std::is_same_v<Value, ZezezeZAError::InvalidRoot>) {
                return "Invalid ZezezeZA root '" + value.tag + "'. The MVP root must be Page.";
            } else if constexpr (std::is_same_v<Value, ZezezeZAError::MissingRequiredAttribute>) {
                return "Tag '" + value.tag + "' is missing required attribute '" + value.attribute + "'.";
            } else if constexpr (std::is_same_v<Value, ZezezeZAError::InvalidAttribute>) {
                return "Tag '" + value.tag + "' has invalid attribute '" + value.attribute +
                       "' with value '" + value.value + "': " + value.reason + ".";
            } else if constexpr (std::is_same_v<Value, ZezezeZAError::InvalidTextNode>) {
                return "Text node '" + value.name +
                       "' must contain non-empty text and cannot contain visual children.";
            } else {
                static_assert(std::is_same_v<Value, ZezezeZAError::DuplicateID>);
                return "Duplicate ZezezeZA id '" + value.id + "'. IDs must be unique.";
            }
        },
        payload);
}

} // namespace

ZezezeZAError::ZezezeZAError(Payload payload) : Error(description(payload)), payload_(std::move(payload)) {}

ZezezeZAError ZezezeZAError::parse(std::string message) {
    return ZezezeZAError(Parse{std::move(message)});
}

ZezezeZAError ZezezeZAError::unsupportedTag(std::string tag) {
    return ZezezeZAError(UnsupportedTag{std::move(tag)});
}

ZezezeZAError ZezezeZAError::invalidRoot(std::string tag) {
    return ZezezeZAError(InvalidRoot{std::move(tag)});
}

ZezezeZAError ZezezeZAError::missingRequiredAttribute(std::string tag, std::string attribute) {
    return ZezezeZAError(MissingRequiredAttribute{std::move(tag), std::move(attribute)});
}

ZezezeZAError ZezezeZAError::invalidAttribute(std::string tag, std::string attribute, std::string value,
                                              std::string reason) {
    return ZezezeZAError(
        InvalidAttribute{std::move(tag), std::move(attribute), std::move(value), std::move(reason)});
}

ZezezeZAError ZezezeZAError::invalidTextNode(std::string name) {
    return ZezezeZAError(InvalidTextNode{std::move(name)});
}

ZezezeZAError ZezezeZAError::duplicateID(std::string id) {
    return ZezezeZAError(DuplicateID{std::move(id)});
}

} // namespace zentik
