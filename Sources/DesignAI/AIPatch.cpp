#include "DesignAI/AIPatch.hpp"

namespace zentik {

Json toJSON(const AIPatch& patch) {
    Json operations = Json::array();
    for (const AICommand& command : patch.operations) {
        operations.push_back(toJSON(command));
    }
    return Json{{"summary", patch.summary}, {"operations", std::move(operations)}};
}

template <> AIPatch fromJSON<AIPatch>(const JsonReader& reader) {
    AIPatch patch;
    patch.summary = reader.decode<std::string>("summary");
    patch.operations = reader.required("operations").decodeArray<AICommand>();
    return patch;
}

AIPatch readAIPatch(std::string_view bytes) {
    const JsonDocument document = JsonDocument::parse(bytes);
    return JsonReader(document).decode<AIPatch>();
}

std::string writeAIPatch(const AIPatch& patch) {
    return writeJSON(toJSON(patch), JsonWriteOptions{.pretty = false});
}

} // namespace zentik
