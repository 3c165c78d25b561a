#pragma once

#include "Platform/Json.hpp"

#include <stdexcept>
#include <string>
#include <string_view>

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

} // namespace zentik::test_support
