#pragma once

#include "DesignDocument/CowMap.hpp"
#include "Platform/Json.hpp"
#include "Platform/JsonEncoder.hpp"
#include "Platform/Text.hpp"

namespace zentik {

// A document's named design values, kept as data only: nothing in the document model resolves or applies
// them. Any text is a token name, the empty one included; colour values are plain texts and never parsed.
// Copies share both maps until one copy writes.
struct DesignTokens {
    CowMap<CanonicalText, CanonicalText> colors{};
    CowMap<CanonicalText, double> spacing{}; // floating-point equality: a NaN value makes tokens unequal

    friend bool operator==(const DesignTokens&, const DesignTokens&) = default;
};

// Both maps are always written, empty ones as {}. A non-finite spacing is written as is and refused by the
// JSON writer.
void toJSON(JsonEncoder& json, const DesignTokens& tokens);
Json toJSON(const DesignTokens& tokens);
template <> DesignTokens fromJSON<DesignTokens>(const JsonReader& reader);

} // namespace zentik
