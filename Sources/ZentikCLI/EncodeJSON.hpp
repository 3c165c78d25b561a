#pragma once

#include "Platform/Json.hpp"

#include <string>

namespace zentik::cli {

// The text of the tool's JSON output, printed by the handler with one line feed after it.
// - Pretty-printed as nlohmann's dump(2) (two-space indent, "key": value), keys sorted bytewise at every
//   level, arrays in order; members whose value is null are left out (absent optionals never show as null).
// - Numbers follow the tool's one rule for number texts (wholeOrShortestText): a whole double within
//   [-2^63, 2^63) is written as an integer ("10", "0" for -0.0), any other as the shortest round-trip text
//   ("20.5", "1e+300").
// - Every "/" is written "\/"; bytes that are not UTF-8 (a Latin-1 file name) become U+FFFD, so the output
//   stays valid and complete.
// Throws JsonWriteError, naming the path, for a non-finite number: the command then fails instead of
// printing an incomplete or empty result.
std::string encodeJSON(const Json& value);

// The same text on one line: no indentation and no spaces between tokens.
std::string encodeJSONLine(const Json& value);

} // namespace zentik::cli
