#pragma once

// Small helpers shared by the readers of patch records.

#include "DesignDocument/Comments.hpp"
#include "Platform/Json.hpp"

#include <string>
#include <string_view>

namespace zentik::patchjson {

// A `commentId` member: a plain string, or else the {"rawValue": …} object. When both readings fail the
// object form's error is the one reported.
CommentID readLenientCommentId(const JsonReader& operation, std::string_view key);

// A text member that may be absent or null, in which case `fallback` is used.
std::string readOperationName(const JsonReader& operation, std::string_view fallback);

} // namespace zentik::patchjson
