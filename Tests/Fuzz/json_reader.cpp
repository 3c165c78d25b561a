// The JSON reader against nlohmann's parser on arbitrary bytes: it accepts what nlohmann accepts and reads
// the same values, except where it refuses on purpose (a repeated member name, nesting deeper than its limit,
// bytes after a NUL that nlohmann takes for the end); whatever it refuses fails as a JsonReadError.

#include "FuzzFinding.hpp"
#include "Platform/Json.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace zentik;

// Refusals nlohmann does not make.
bool isDeliberateRefusal(const JsonReadError& error, std::string_view text) {
    const std::string& explanation = error.explanation();
    return explanation.find("appears more than once in one object") != std::string::npos ||
           explanation.find("nests deeper than") != std::string::npos ||
           (explanation.find("bytes follow the end of the value") != std::string::npos &&
            text.find('\0') != std::string_view::npos);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<Json> reference;
    try {
        reference = Json::parse(text.begin(), text.end());
    } catch (const Json::exception&) {
    }
    std::optional<Json> read;
    try {
        read = JsonDocument::parse(text).value();
    } catch (const JsonReadError& error) {
        if (reference && !isDeliberateRefusal(error, text)) {
            test_support::finding(error, "the reader refused a text nlohmann accepts");
        }
        return 0;
    }
    if (!reference) {
        test_support::finding("the reader accepted a text nlohmann refuses");
    }
    if (read->dump() != reference->dump()) {
        test_support::finding("the reader read another value than nlohmann");
    }
    return 0;
}
