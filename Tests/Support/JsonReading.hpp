#pragma once

#include "Platform/Json.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zentik::test_support {

// A T read from JSON text through Platform's reader, as a record is read from its file.
template <class T> T readJSON(std::string_view text) {
    const JsonDocument document = JsonDocument::parse(text);
    return JsonReader(document).decode<T>();
}

// The error reading a T from `text` fails with. A read that succeeds throws, which fails the test with the
// text.
template <class T> JsonReadError readErrorOf(std::string_view text) {
    try {
        (void)readJSON<T>(text);
    } catch (const JsonReadError& error) {
        return error;
    }
    throw std::logic_error("reading succeeded but should have failed: " + std::string(text));
}

// A JSON value whose reading must fail, and the case, path text and missing key its JsonReadError names.
struct RefusedRead {
    std::string label;
    Json json;
    JsonReadErrorKind kind;
    std::string path;
    std::optional<std::string> key;
};

// Reads each row's JSON with `read` and expects the row's JsonReadError.
template <class Read> void expectRefusedReads(const std::vector<RefusedRead>& rows, Read read) {
    for (const RefusedRead& row : rows) {
        SCOPED_TRACE(row.label);
        try {
            read(row.json);
            ADD_FAILURE() << "read";
        } catch (const JsonReadError& error) {
            EXPECT_EQ(error.errorCase(), row.kind);
            EXPECT_EQ(jsonPathText(error.path()), row.path);
            EXPECT_EQ(error.key(), row.key);
        }
    }
}

} // namespace zentik::test_support
