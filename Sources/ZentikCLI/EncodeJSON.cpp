#include "ZentikCLI/EncodeJSON.hpp"

namespace zentik {

std::string encodeJSON(const Json& value) {
    return writeJSON(value, JsonWriteOptions{.pretty = true,
                                             .escapeSlashes = true,
                                             .shortestNumbers = true,
                                             .omitNullMembers = true,
                                             .replaceInvalidUTF8 = true});
}

} // namespace zentik
