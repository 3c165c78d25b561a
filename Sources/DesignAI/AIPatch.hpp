#pragma once

#include "DesignAI/AICommand.hpp"
#include "Platform/Json.hpp"
#include "Platform/JsonEncoder.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace zentik {

// An agent's change to a design document: a one-line summary (the label of the resulting transaction) and
// the operations, applied in order.
struct AIPatch {
    std::string summary;
    std::vector<AICommand> operations;

    friend bool operator==(const AIPatch&, const AIPatch&) = default;
};

void toJSON(JsonEncoder& json, const AIPatch& patch);
// Fails as a whole on the first problem; a partly read patch is never returned. An empty `operations` array
// reads (the processor refuses it).
template <> AIPatch fromJSON<AIPatch>(const JsonReader& reader);

// Reads a patch file's bytes. The JSON reader's error (JsonReadError) passes through unchanged.
AIPatch readAIPatch(std::string_view bytes);
// Compact JSON text of the patch. A value that JSON cannot hold (a non-finite number) fails with
// JsonWriteError instead of being written as null.
std::string writeAIPatch(const AIPatch& patch);

} // namespace zentik
