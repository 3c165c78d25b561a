#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zentik::agent_guidance {

// The number in the first version comment: an optional sign and decimal digits within 64 bits, white space
// around them allowed. None for no text, no comment, an unclosed one or anything else.
std::optional<std::int64_t> guidanceVersion(const std::optional<std::string>& text);

// The user's lines outside the managed block (marker lines dropped), trimmed; none unless both markers are
// present with the start marker first.
std::optional<std::string> preservedNotes(std::string_view managedContent);

// The new file text with the old file's notes kept under the user-notes marker; an old file without markers
// is kept whole in a fenced block named after its relative path.
std::string mergedGuidanceContent(std::string_view newManagedContent, std::string_view oldContent,
                                  std::string_view relativePath);

} // namespace zentik::agent_guidance
