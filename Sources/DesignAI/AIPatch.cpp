/*
 * Reads and writes a whole patch, leaving each operation to the AICommand functions.
 */
#include "DesignAI/AIPatch.hpp"

namespace zentik {

void toJSON(JsonEncoder& json, const AIPatch& patch) {
    json.beginObject();
    json.member("operations", patch.operations);
    json.member("summary", patch.summary);
    json.endObject();
}

// The summary is read first, so when both members are bad its error is the one reported.
template <> AIPatch fromJSON<AIPatch>(const JsonReader& reader) {
    AIPatch patch;
    patch.summary = reader.decode<std::string>("summary");
    patch.operations = reader.required("operations").decodeArray<AICommand>();
    return patch;
}

// The document is a named local so that it outlives the reader built on it.
AIPatch readAIPatch(std::string_view bytes) {
    const JsonDocument document = JsonDocument::parseInPlace(bytes);
    return JsonReader(document).decode<AIPatch>();
}

std::string writeAIPatch(const AIPatch& patch) {
    return writeJSON(JsonEncodable(patch), JsonWriteOptions{.pretty = false});
}

} // namespace zentik
