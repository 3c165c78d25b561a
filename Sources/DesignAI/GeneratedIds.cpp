/*
 * Makes an id in two steps: the base and suffix are reduced to a slug, then numbered until neither
 * the document nor the reserved set holds it. For "Hero Card!" and "copy" the slug is
 * "hero-card-copy"; if that is taken, "hero-card-copy-2" is tried.
 */
#include "DesignAI/GeneratedIds.hpp"

#include "Platform/FirstFreeNumberedText.hpp"
#include "Platform/LetterCase.hpp"
#include "Platform/UserPerceivedCharacters.hpp"

#include <cstddef>
#include <functional>

namespace zentik {

namespace {

std::string slug(std::string_view base, std::optional<std::string_view> suffix) {
    std::string joined(base);
    if (suffix) {
        joined += '-';
        joined += *suffix;
    }
    const std::string lowered = lowercased(joined);

    // Other characters separate words; words are joined by a single "-".
    std::string result;
    bool pendingSeparator = false;
    for (const UserPerceivedCharacter& character : userPerceivedCharacters(lowered)) {
        if (!isLetterOrNumber(character.firstScalar)) {
            pendingSeparator = true;
            continue;
        }
        // The separator is written only once a later word starts, so a run such as "!-" yields one
        // "-" and leading or trailing ones yield none.
        if (pendingSeparator && !result.empty()) {
            result += '-';
        }
        pendingSeparator = false;
        result += character.bytes;
    }
    return result.empty() ? "node" : result;
}

} // namespace

NodeID uniqueNodeId(std::string_view base, std::optional<std::string_view> suffix,
                    const DesignDocument& document, const std::unordered_set<NodeID>& reserving) {
    return NodeID(firstFreeNumberedText(slug(base, suffix), [&](const std::string& candidate) {
        const NodeID id(candidate);
        return document.contains(id) || reserving.contains(id);
    }));
}

} // namespace zentik
