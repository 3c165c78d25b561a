// The document JSON reader on arbitrary bytes: every failure is a JsonReadError, and whatever reads also
// writes and reads back equal.

#include "DesignDocument/DesignDocument.hpp"
#include "FuzzFinding.hpp"
#include "Platform/Json.hpp"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace zentik;

// An empty result stands for a refusal. The input and the written text both come through here, so
// both are held to the same parse and the same rule about errors.
std::optional<DesignDocument> readDocument(std::string_view text) {
    return test_support::readOrRefused<JsonReadError>(
        [&] {
            const JsonDocument parsed = JsonDocument::parse(text);
            return fromJSON<DesignDocument>(JsonReader(parsed));
        },
        "reading failed with an error other than JsonReadError");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<DesignDocument> document =
        readDocument(std::string_view(reinterpret_cast<const char*>(data), size));
    // Refusal is a proper outcome for arbitrary bytes, so it ends the run without a finding.
    if (!document) {
        return 0;
    }
    std::string written;
    try {
        written = writeJSON(toJSON(*document));
    } catch (const std::exception& error) {
        test_support::finding(error, "a document that was read could not be written");
    }
    // The text now comes from writeJSON, so a refusal here is a finding, unlike one on the input.
    const std::optional<DesignDocument> readBack = readDocument(written);
    if (!readBack) {
        test_support::finding("the written document could not be read back");
    }
    // Documents are compared rather than texts, so the spacing of the input cannot count as a
    // difference.
    if (!(*readBack == *document)) {
        test_support::finding("the document read back differs from the one written");
    }
    return 0;
}
