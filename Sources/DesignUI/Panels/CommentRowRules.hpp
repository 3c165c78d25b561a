#pragma once

#include <string_view>

namespace zentik::comment_row {

// Save is offered for a draft with text in it that differs from the stored body; the stored body is compared
// as stored, so a body read from a file with a trailing space can be saved trimmed.
bool canSave(std::string_view draftBody, std::string_view storedBody);

// A reply needs text beyond white space and line breaks.
bool canReply(std::string_view replyBody);

} // namespace zentik::comment_row
