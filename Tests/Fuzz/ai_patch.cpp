// The AI patch reader on arbitrary bytes: every failure is a JsonReadError, and a patch that reads writes and
// reads back equal.

#include "DesignAI/AIPatch.hpp"
#include "FuzzFinding.hpp"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace zentik;

std::optional<AIPatch> readPatch(std::string_view bytes) {
    return test_support::readOrRefused<JsonReadError>(
        [&] { return readAIPatch(bytes); }, "reading failed with an error other than JsonReadError");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<AIPatch> patch =
        readPatch(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!patch) {
        return 0;
    }
    std::string written;
    try {
        written = writeAIPatch(*patch);
    } catch (const std::exception& error) {
        // What was read holds finite numbers and valid UTF-8 only, so it must write.
        test_support::finding(error, "a patch that was read could not be written");
    }
    const std::optional<AIPatch> readBack = readPatch(written);
    if (!readBack) {
        test_support::finding("the written patch could not be read back");
    }
    if (!(*readBack == *patch)) {
        test_support::finding("the patch read back differs from the one written");
    }
    return 0;
}
