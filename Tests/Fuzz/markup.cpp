// The markup reader on arbitrary text: every failure is one of the system's own errors, and a document it
// builds is sound and survives its JSON form.

#include "DesignDocument/DesignDocument.hpp"
#include "FuzzFinding.hpp"
#include "Platform/Error.hpp"
#include "ZezezeZA/ZezezeZA.hpp"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace zentik;

std::optional<DesignDocument> documentOf(std::string_view markup) {
    return test_support::readOrRefused<Error>([&] { return ZezezeZA::document(markup); },
                                              "the markup failed with an error that is not the system's own");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<DesignDocument> document =
        documentOf(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!document) {
        return 0;
    }
    try {
        document->validateTreeIntegrity();
        const std::string written = writeJSON(toJSON(*document));
        const JsonDocument parsed = JsonDocument::parse(written);
        if (!(fromJSON<DesignDocument>(JsonReader(parsed)) == *document)) {
            test_support::finding("the markup's document read back from its JSON differs");
        }
    } catch (const std::exception& error) {
        test_support::finding(error, "the markup's document is unsound or cannot be written and read back");
    }
    return 0;
}
