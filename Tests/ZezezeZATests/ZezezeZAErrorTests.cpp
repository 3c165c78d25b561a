/*
 * Fixes the wording and the equality of the errors raised for bad markup. The first test builds
 * one error per row through its factory function and compares its case and its complete text. The
 * second shows that two errors are equal when both case and payload agree. Because texts are
 * compared whole, a changed quote or full stop is enough to fail.
 */
#include "ZezezeZA/ZezezeZAError.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentik {
namespace {

TEST(ZezezeZAErrorTest, EveryCaseHasItsFixedText) {
    struct Row {
        ZezezeZAError error;
        ZezezeZAError::Case errorCase;
        std::string text;
    };
    const std::vector<Row> rows = {
        {ZezezeZAError::parse("Input is empty."), ZezezeZAError::Case::parse,
         "ZezezeZA parse error: Input is empty."},
        {ZezezeZAError::unsupportedTag("Circle"), ZezezeZAError::Case::unsupportedTag,
         "Unsupported ZezezeZA tag 'Circle'. Use one of: Page, Frame, Row, Column, Group, Text, Rect, "
         "Ellipse, "
         "Image, Button, Card."},
        {ZezezeZAError::invalidRoot("Frame"), ZezezeZAError::Case::invalidRoot,
         "Invalid ZezezeZA root 'Frame'. The MVP root must be Page."},
        {ZezezeZAError::missingRequiredAttribute("Image", "assetId or src"),
         ZezezeZAError::Case::missingRequiredAttribute,
         "Tag 'Image' is missing required attribute 'assetId or src'."},
        {ZezezeZAError::invalidAttribute("Rect", "x", "abc", "expected a number"),
         ZezezeZAError::Case::invalidAttribute,
         "Tag 'Rect' has invalid attribute 'x' with value 'abc': expected a number."},
        {ZezezeZAError::invalidTextNode("Title"), ZezezeZAError::Case::invalidTextNode,
         "Text node 'Title' must contain non-empty text and cannot contain visual children."},
        {ZezezeZAError::duplicateID("hero"), ZezezeZAError::Case::duplicateID,
         "Duplicate ZezezeZA id 'hero'. IDs must be unique."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(row.error.errorCase(), row.errorCase);
        // Compares characters, because what() returns a C string and an ordinary comparison would
        // look at the two addresses.
        EXPECT_STREQ(row.error.what(), row.text.c_str());
    }
}

TEST(ZezezeZAErrorTest, EqualByCaseAndPayload) {
    EXPECT_EQ(ZezezeZAError::unsupportedTag("Frame"), ZezezeZAError::unsupportedTag("Frame"));
    // Both payloads are Frame, so the case alone has to make the difference.
    EXPECT_NE(ZezezeZAError::unsupportedTag("Frame"), ZezezeZAError::invalidRoot("Frame"));
    // Tag, value and reason agree; the attribute name, x against y, is the one part that differs.
    EXPECT_NE(ZezezeZAError::invalidAttribute("Rect", "x", "a", "r"),
              ZezezeZAError::invalidAttribute("Rect", "y", "a", "r"));
}

} // namespace
} // namespace zentik
