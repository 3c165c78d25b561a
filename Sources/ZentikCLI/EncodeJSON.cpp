/*
 * Writes JSON values as text through one shared set of options, so the indented and the
 * single-line form differ only in layout.
 */
#include "ZentikCLI/EncodeJSON.hpp"

namespace zentik::cli {

namespace {

// An option changed here reaches both public functions, which choose nothing but the pretty
// setting.
std::string encodeCommandLineJSON(const Json& value, bool pretty) {
    return writeJSON(value, JsonWriteOptions{.pretty = pretty,
                                             .escapeSlashes = true,
                                             .shortestNumbers = true,
                                             .omitNullMembers = true,
                                             .replaceInvalidUTF8 = true});
}

} // namespace

std::string encodeJSON(const Json& value) {
    return encodeCommandLineJSON(value, true);
}

std::string encodeJSONLine(const Json& value) {
    return encodeCommandLineJSON(value, false);
}

} // namespace zentik::cli
