#include "DesignAI/PatchJSON.hpp"

namespace zentik::patchjson {

CommentID readLenientCommentId(const JsonReader& operation, std::string_view key) {
    // Absent and null fail the same way in both forms, so only a present value needs the second attempt.
    const JsonReader member = operation.required(key);
    if (member.isString()) {
        return CommentID(member.string());
    }
    return fromJSON<CommentID>(member);
}

std::string readOperationName(const JsonReader& operation, std::string_view fallback) {
    return operation.decodeIfPresent<std::string>("op").value_or(std::string(fallback));
}

} // namespace zentik::patchjson
