/*
 * Converts a brand brief to and from JSON so that a round trip keeps the difference between an
 * absent text and an empty one. Absent texts are left out when writing and accepted as missing
 * when reading, while lists are written even when empty because reading demands their keys. The
 * two functions on strings add parsing and writing around this pair.
 */
#include "DuzaziDurOred/Templates/BrandBriefInputJSON.hpp"

#include <optional>
#include <vector>

namespace zentik {

namespace {

// Tests presence, not content: an empty text is still written, as "", and only an absent one
// leaves no key.
void putIfPresent(Json& object, const char* key, const std::optional<std::string>& text) {
    if (text) {
        object[key] = *text;
    }
}

// A list with no entries has to be stored as [], since leaving its key out is an error here.
std::vector<std::string> requiredTexts(const JsonReader& reader, std::string_view key) {
    return reader.required(key).decodeArray<std::string>();
}

} // namespace

Json toJSON(const ZentikBrandBriefInput& brief) {
    Json object{
        {"personality", brief.personality},
        {"references", brief.references},
        {"metaphorsToExplore", brief.metaphorsToExplore},
        {"metaphorsToAvoid", brief.metaphorsToAvoid},
        {"constraints", brief.constraints},
    };
    // A field added to the record needs a line here and one in fromJSON, or its value is lost in a
    // round trip.
    putIfPresent(object, "brandDescription", brief.brandDescription);
    putIfPresent(object, "audience", brief.audience);
    putIfPresent(object, "emotion", brief.emotion);
    putIfPresent(object, "primaryUse", brief.primaryUse);
    putIfPresent(object, "riskLevel", brief.riskLevel);
    return object;
}

// Members are read in the record's field order, so the first bad one is the one reported.
template <> ZentikBrandBriefInput fromJSON<ZentikBrandBriefInput>(const JsonReader& reader) {
    ZentikBrandBriefInput brief;
    brief.brandDescription = reader.decodeIfPresent<std::string>("brandDescription");
    brief.audience = reader.decodeIfPresent<std::string>("audience");
    brief.personality = requiredTexts(reader, "personality");
    brief.emotion = reader.decodeIfPresent<std::string>("emotion");
    brief.primaryUse = reader.decodeIfPresent<std::string>("primaryUse");
    brief.references = requiredTexts(reader, "references");
    brief.metaphorsToExplore = requiredTexts(reader, "metaphorsToExplore");
    brief.metaphorsToAvoid = requiredTexts(reader, "metaphorsToAvoid");
    brief.riskLevel = reader.decodeIfPresent<std::string>("riskLevel");
    brief.constraints = requiredTexts(reader, "constraints");
    return brief;
}

ZentikBrandBriefInput decodeBrandBrief(std::string_view text) {
    // A named local, so that it outlives the reader made from it.
    const JsonDocument document = JsonDocument::parse(text);
    return JsonReader(document).decode<ZentikBrandBriefInput>();
}

std::string encodeBrandBrief(const ZentikBrandBriefInput& brief) {
    JsonWriteOptions options;
    options.pretty = false;
    return writeJSON(toJSON(brief), options);
}

} // namespace zentik
