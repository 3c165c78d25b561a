/*
 * Gives nodes their ids, either from the markup or generated from their names. Both kinds are
 * recorded in the shared context, so the result depends on the order in which nodes are processed.
 */
#include "ZezezeZA/ZezezeZAIdentifiers.hpp"

#include "Platform/EnumText.hpp"
#include "Platform/LetterCase.hpp"
#include "Platform/UserPerceivedCharacters.hpp"
#include "ZezezeZA/ZezezeZAAttributeReading.hpp"
#include "ZezezeZA/ZezezeZAError.hpp"

#include <optional>

namespace zentik {

std::string trimmedHyphensForZezezeZA(std::string_view text) {
    const std::size_t first = text.find_first_not_of('-');
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of('-');
    return std::string(text.substr(first, last - first + 1));
}

std::string slug(std::string_view name) {
    const std::string lowered = lowercased(name);
    std::string result;
    result.reserve(lowered.size());
    bool lastWasSeparator = false;
    for (const UserPerceivedCharacter& character : userPerceivedCharacters(lowered)) {
        // The first scalar decides for the whole character, so a letter keeps its combining marks.
        // "(Hero) Card" becomes "-hero-card" here, and the final trim gives "hero-card".
        if (isLetterOrNumber(character.firstScalar)) {
            result.append(character.bytes);
            lastWasSeparator = false;
        } else if (!lastWasSeparator) {
            result.push_back('-');
            lastWasSeparator = true;
        }
    }
    return trimmedHyphensForZezezeZA(result);
}

NodeID nodeID(const ZezezeZAElement& element, NodeType type, std::string_view name,
              NormalizationContext& context) {
    if (std::optional<std::string> explicitId = trimmedTextAttribute("id", element)) {
        NodeID id(std::move(*explicitId));
        // Refuses a repeat of a generated id as well as of a written one.
        if (!context.usedIds.insert(id).second) {
            throw ZezezeZAError::duplicateID(id.rawValue());
        }
        return id;
    }
    std::string base = slug(name);
    if (base.empty()) {
        base = std::string(toText(type));
    }
    // A new base starts at 0, so three nodes named "Card" get "card", "card-2" and "card-3".
    std::int64_t& count = context.baseCounts[CanonicalText(base)];
    const std::int64_t previous = count;
    ++count;
    NodeID id(previous == 0 ? base : base + "-" + std::to_string(previous + 1));
    context.usedIds.insert(id);
    return id;
}

} // namespace zentik
