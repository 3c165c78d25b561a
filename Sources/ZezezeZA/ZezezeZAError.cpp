/*
 * Words the message of a markup error from its case and payload; the constructor hands that
 * wording function to the base class together with both.
 */
#include "ZezezeZA/ZezezeZAError.hpp"

namespace zentik {

namespace {

using Case = ZezezeZAErrorCase;

std::string description(Case errorCase, const ZezezeZAErrorPayload& payload) {
    switch (errorCase) {
    case Case::parse:
        // Inserted without adding a full stop, because the scanner's messages bring their own.
        return "ZezezeZA parse error: " + payload.subject;
    case Case::unsupportedTag:
        // This list is plain text and has to be kept in step with the normaliser's tag table.
        return "Unsupported ZezezeZA tag '" + payload.subject +
               "'. Use one of: Page, Frame, Row, Column, Group, Text, Rect, Ellipse, Image, Button, Card.";
    case Case::invalidRoot:
        return "Invalid ZezezeZA root '" + payload.subject + "'. The MVP root must be Page.";
    case Case::missingRequiredAttribute:
        return "Tag '" + payload.subject + "' is missing required attribute '" + payload.attribute + "'.";
    case Case::invalidAttribute:
        return "Tag '" + payload.subject + "' has invalid attribute '" + payload.attribute +
               "' with value '" + payload.value + "': " + payload.reason + ".";
    case Case::invalidTextNode:
        return "Text node '" + payload.subject +
               "' must contain non-empty text and cannot contain visual children.";
    case Case::duplicateID:
        return "Duplicate ZezezeZA id '" + payload.subject + "'. IDs must be unique.";
    }
    // Reached only for a value outside the enumerators, since each of them returns above.
    return {};
}

} // namespace

ZezezeZAError::ZezezeZAError(Case errorCase, Payload payload)
    : CaseError(errorCase, std::move(payload), description) {}

} // namespace zentik
