/*
 * Decides whether a draft may be posted, leaving the test to isBlank.
 */
#include "DesignUI/Canvas/CommentDraft.hpp"

#include "Platform/Text.hpp"

namespace zentik {

bool canPost(std::string_view draftBody) {
    return !isBlank(draftBody);
}

} // namespace zentik
