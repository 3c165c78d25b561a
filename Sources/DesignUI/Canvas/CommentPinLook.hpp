#pragma once

#include "DesignDocument/Comments.hpp"
#include "DesignUI/Theme/DesignEditorTheme.hpp"

#include <string_view>

namespace zentik {

// How a comment's status shows on its pin and in its thread: the colour, the pin's symbol and the title.
SRGBColor commentStatusColor(CommentStatus status) noexcept;
std::string_view commentStatusSymbol(CommentStatus status) noexcept;
std::string_view commentStatusTitle(CommentStatus status) noexcept;

// The draft's pin: orange, with a bubble and a plus.
inline constexpr SRGBColor commentDraftColor = named_colors::orange;
inline constexpr std::string_view commentDraftSymbol = "plus.bubble.fill";

} // namespace zentik
