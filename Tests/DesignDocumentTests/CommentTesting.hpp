#pragma once

#include "DesignDocument/DesignDocument.hpp"

#include <string>
#include <utility>

namespace zentik {

inline DesignComment makeComment(const std::string& id, std::string body, CommentAnchor anchor) {
    DesignComment comment;
    comment.id = CommentID(id);
    comment.body = std::move(body);
    comment.anchor = std::move(anchor);
    return comment;
}

// Stores the comment under its id as given, checking nothing.
inline void storeComment(DesignDocument& document, DesignComment comment) {
    const CanonicalText key = comment.id.text();
    document.comments.insertOrAssign(key, std::move(comment));
}

} // namespace zentik
