#pragma once

#include "DuzaziDurOred/Templates/ZentikBrandBriefInput.hpp"
#include "Platform/Json.hpp"

#include <string>
#include <string_view>

namespace zentik {

// The brief as a JSON object keyed by the field names. The five texts are written only when present; the
// five lists are always written.
Json toJSON(const ZentikBrandBriefInput& brief);

// The five lists are required arrays of texts: a missing key, null or another type fails with the reader's
// error at its path. A text that is absent or null is none, "" stays "", and other members are ignored.
template <> ZentikBrandBriefInput fromJSON<ZentikBrandBriefInput>(const JsonReader& reader);

// A brief file's text, read as above; text that is not JSON fails as dataCorrupted.
ZentikBrandBriefInput decodeBrandBrief(std::string_view text);
// The compact text of toJSON (no white space, keys sorted).
std::string encodeBrandBrief(const ZentikBrandBriefInput& brief);

} // namespace zentik
