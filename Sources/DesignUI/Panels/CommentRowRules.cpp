/*
 * Checks on typed text that decide whether a draft can be saved or a reply posted.
 */
#include "DesignUI/Panels/CommentRowRules.hpp"

#include "Platform/Text.hpp"

#include <string>

namespace zentik::comment_row {

bool canSave(std::string_view draftBody, std::string_view storedBody) {
    const std::string trimmedDraft = trimmed(draftBody);
    // Draft "a " over stored "a" trims to equal text, so it cannot be saved.
    return !trimmedDraft.empty() && trimmedDraft != storedBody;
}

bool canReply(std::string_view replyBody) {
    return !isBlank(replyBody);
}

} // namespace zentik::comment_row
