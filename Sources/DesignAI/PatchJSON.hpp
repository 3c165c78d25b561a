#pragma once

// Small helpers shared by the readers and writers of patch records.

#include "DesignDocument/Comments.hpp" // the object form of CommentID must be seen before any write of one
#include "Platform/Json.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace zentik::patchjson {

// The JSON form of a member value: numbers and texts as themselves, records through their toJSON.
template <class T> Json valueJSON(const T& value) {
    if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return Json(value);
    } else {
        return toJSON(value);
    }
}

// Optional members are left out when they hold nothing, never written as null.
template <class T> void putIfPresent(Json& object, std::string_view key, const std::optional<T>& value) {
    if (value) {
        object[std::string(key)] = valueJSON(*value);
    }
}

// A `commentId` member: a plain string, or else the {"rawValue": …} object. When both readings fail the
// object form's error is the one reported.
CommentID readLenientCommentId(const JsonReader& operation, std::string_view key);

// A text member that may be absent or null, in which case `fallback` is used.
std::string readOperationName(const JsonReader& operation, std::string_view fallback);

} // namespace zentik::patchjson
