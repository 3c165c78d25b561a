#include "Platform/Base64.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zentik {
namespace {

std::vector<std::uint8_t> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(Base64Test, EncodesAndDecodesKnownTexts) {
    struct Row {
        std::vector<std::uint8_t> bytes;
        std::string text;
    };
    const std::vector<Row> rows = {
        {{}, ""},
        {{0x00, 0xFF}, "AP8="},
        {bytesOf("f"), "Zg=="},
        {bytesOf("fo"), "Zm8="},
        {bytesOf("foo"), "Zm9v"},
        {bytesOf("foobar"), "Zm9vYmFy"},
        {{0xFB, 0xFF, 0xBF}, "+/+/"},
        {{0x00, 0x00, 0x00, 0x00}, "AAAAAA=="},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(base64Encode(row.bytes), row.text);
        EXPECT_EQ(base64Decode(row.text), row.bytes) << row.text;
    }
}

TEST(Base64Test, RoundTripsEveryByteValue) {
    std::vector<std::uint8_t> bytes;
    for (int value = 0; value < 256; ++value) {
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    for (std::size_t length = 0; length <= bytes.size(); length += 37) {
        const std::vector<std::uint8_t> prefix(bytes.begin(),
                                               bytes.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_EQ(base64Decode(base64Encode(prefix)), prefix) << "length " << length;
    }
    EXPECT_EQ(base64Decode(base64Encode(bytes)), bytes);
}

TEST(Base64Test, RefusesTextsTheEncoderNeverWrites) {
    const std::vector<std::string> rows = {
        "AP8",    // padding missing
        "AP8=\n", // trailing line break
        "A P8=",  // inner space
        "AP9=",   // unused bits set
        "=AP8",   // padding first
        "Zh==",   // unused bits set with two padding symbols
        "Zg=",    // padding cut short
        "Zg=A",   // data after padding
        "Z===",   // three padding symbols
        "====",
        "Zg==Zm9v", // padding before the last group
        "AP8=====",
        "-_8=", // URL-safe alphabet
        std::string("AP8\0", 4),
    };
    for (const auto& text : rows) {
        EXPECT_EQ(base64Decode(text), std::nullopt) << testing::PrintToString(text);
    }
}

TEST(Base64Test, FinalGroupsAcceptedAreExactlyTheEncodersOutputs) {
    // Over every "XY==" and "XYZ=" built from the alphabet, a text decodes exactly when it is the encoding of
    // what it decodes to, and there is one such text per possible byte string.
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::size_t oneByteAccepted = 0;
    std::size_t twoByteAccepted = 0;
    std::size_t mismatches = 0;
    std::string text = "XX==";
    for (const char first : alphabet) {
        for (const char second : alphabet) {
            text[0] = first;
            text[1] = second;
            text[2] = '=';
            if (const auto decoded = base64Decode(text)) {
                ++oneByteAccepted;
                mismatches += decoded->size() != 1 || base64Encode(*decoded) != text;
            }
            for (const char third : alphabet) {
                text[2] = third;
                if (const auto decoded = base64Decode(text)) {
                    ++twoByteAccepted;
                    mismatches += decoded->size() != 2 || base64Encode(*decoded) != text;
                }
            }
        }
    }
    EXPECT_EQ(oneByteAccepted, 256U);
    EXPECT_EQ(twoByteAccepted, 65536U);
    EXPECT_EQ(mismatches, 0U);
}

} // namespace
} // namespace zentik
