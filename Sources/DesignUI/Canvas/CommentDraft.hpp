#pragma once

#include "DesignDocument/Comments.hpp"

#include <string>
#include <string_view>

namespace zentik {

// The comment the comment tool is writing: where it will be pinned and the text typed so far.
struct CommentDraft {
    CommentAnchor anchor;
    std::string body;

    friend bool operator==(const CommentDraft&, const CommentDraft&) = default;
};

// Whether a draft with this text can be posted: something besides white space and line breaks.
bool canPost(std::string_view draftBody);

} // namespace zentik
