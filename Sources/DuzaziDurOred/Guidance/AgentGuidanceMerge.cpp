/*
 * Reads the version out of a guidance file and carries the user's own text over when the managed
 * text is renewed. mergedGuidanceContent asks preservedNotes for the text outside the managed
 * block; without a usable block it wraps the whole old file instead. The functions work on strings
 * alone and leave reading and writing to the caller.
 */
#include "DuzaziDurOred/Guidance/AgentGuidanceMerge.hpp"

#include "DuzaziDurOred/Guidance/AgentGuidanceFile.hpp"

#include "Platform/Text.hpp"

#include <array>
#include <charconv>
#include <vector>

namespace zentik::agent_guidance {

namespace {

constexpr std::string_view kVersionCommentEnd = "-->";
constexpr std::string_view kPreservedHeading = "## Preserved Local Guidance From Previous ";
constexpr std::string_view kPreservedExplanation =
    "Zentik updated the managed guidance block and preserved the previous file below because it did not have "
    "merge markers yet.";

// Splits at "\r\n", "\n" and "\r", each one break, so a file with Windows line ends gains no empty lines.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index] != '\n' && text[index] != '\r') {
            continue;
        }
        // "a\r\nb\rc" gives "a", "b" and "c". A break at the end of the text leaves a last empty
        // line, and an empty text gives one empty line.
        lines.push_back(text.substr(start, index - start));
        if (text[index] == '\r' && index + 1 < text.size() && text[index + 1] == '\n') {
            ++index;
        }
        start = index + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

bool containsGuidanceMarker(std::string_view line) {
    constexpr std::array<std::string_view, 4> markers{guidanceVersionPrefix, userNotesMarker,
                                                      managedStartMarker, managedEndMarker};
    for (std::string_view marker : markers) {
        if (line.find(marker) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

// An optional "+" or "-" and decimal digits, nothing else, within 64 bits.
std::optional<std::int64_t> parseSignedDecimal(std::string_view text) {
    // from_chars takes a minus sign but no plus sign, so the plus is removed by hand. "+7" gives
    // 7, while "+-7" must be refused here because from_chars would read the rest as -7.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-')) {
            return std::nullopt;
        }
    }
    if (text.empty()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters, as in "7x"; the error check catches numbers
    // beyond 64 bits.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::string wrappedMarkerlessFile(std::string_view oldContent, std::string_view relativePath) {
    std::string wrapped;
    wrapped.append(kPreservedHeading).append(relativePath).append("\n\n");
    wrapped.append(kPreservedExplanation).append("\n\n");
    wrapped.append("```markdown\n").append(oldContent).append("\n```");
    return wrapped;
}

} // namespace

std::optional<std::int64_t> guidanceVersion(const std::optional<std::string>& text) {
    if (!text) {
        return std::nullopt;
    }
    const std::string_view whole = *text;
    const std::size_t prefix = whole.find(guidanceVersionPrefix);
    if (prefix == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view rest = whole.substr(prefix + guidanceVersionPrefix.size());
    const std::size_t end = rest.find(kVersionCommentEnd);
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    return parseSignedDecimal(trimmed(rest.substr(0, end)));
}

std::optional<std::string> preservedNotes(std::string_view managedContent) {
    const std::size_t start = managedContent.find(managedStartMarker);
    const std::size_t end = managedContent.find(managedEndMarker);
    // The end marker may follow the start marker directly, which is an empty block, but may not
    // come before it.
    if (start == std::string_view::npos || end == std::string_view::npos ||
        end < start + managedStartMarker.size()) {
        return std::nullopt;
    }
    // The added break keeps text just before the block from running into text just after it.
    std::string outside(managedContent.substr(0, start));
    outside.append("\n").append(managedContent.substr(end + managedEndMarker.size()));

    std::string kept;
    bool first = true;
    for (std::string_view line : splitLines(outside)) {
        // Dropping the old user-notes marker line keeps repeated merges from piling up markers, as
        // the merge adds a new one.
        if (containsGuidanceMarker(line)) {
            continue;
        }
        if (!first) {
            kept.push_back('\n');
        }
        kept.append(line);
        first = false;
    }
    // An empty result means a valid block with no notes, and the merge then adds no notes section.
    // That differs from none, which makes it keep the whole old file.
    return trimmed(kept);
}

std::string mergedGuidanceContent(std::string_view newManagedContent, std::string_view oldContent,
                                  std::string_view relativePath) {
    std::string notes;
    if (!oldContent.empty()) {
        std::optional<std::string> preserved = preservedNotes(oldContent);
        notes = preserved ? std::move(*preserved) : wrappedMarkerlessFile(oldContent, relativePath);
    }
    if (notes.empty()) {
        return std::string(newManagedContent);
    }
    // Trimming removes the final line break, so one empty line separates the block from the notes
    // marker.
    std::string merged = trimmed(newManagedContent);
    merged.append("\n\n").append(userNotesMarker).append("\n\n").append(notes).append("\n");
    return merged;
}

} // namespace zentik::agent_guidance
