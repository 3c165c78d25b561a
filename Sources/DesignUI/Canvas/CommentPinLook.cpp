/*
 * Maps a comment's status to its colour, symbol and title through three switches of the same
 * shape. The `open` case leaves the switch for the return below it, so a value outside the three
 * names also shows as open. The string views point at literals, so they stay valid for the whole
 * run.
 */
#include "DesignUI/Canvas/CommentPinLook.hpp"

namespace zentik {

SRGBColor commentStatusColor(CommentStatus status) noexcept {
    switch (status) {
    case CommentStatus::addressed:
        return named_colors::blue;
    case CommentStatus::resolved:
        return named_colors::green;
    case CommentStatus::open:
        break;
    }
    return named_colors::orange;
}

std::string_view commentStatusSymbol(CommentStatus status) noexcept {
    switch (status) {
    case CommentStatus::addressed:
        return "text.bubble";
    case CommentStatus::resolved:
        return "seal.fill";
    case CommentStatus::open:
        break;
    }
    return "text.bubble.fill";
}

std::string_view commentStatusTitle(CommentStatus status) noexcept {
    switch (status) {
    case CommentStatus::addressed:
        return "Addressed";
    case CommentStatus::resolved:
        return "Resolved";
    case CommentStatus::open:
        break;
    }
    return "Open";
}

} // namespace zentik
