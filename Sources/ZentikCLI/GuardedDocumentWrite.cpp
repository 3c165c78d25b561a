#include "ZentikCLI/GuardedDocumentWrite.hpp"

#include "Platform/Files.hpp"
#include "ZentikCLI/CLIError.hpp"
#include "ZentikCLI/ValidatedFiles.hpp"

#include <optional>
#include <string>

namespace zentik::ZentikCLI {

namespace {

std::optional<std::string> currentBytes(const std::filesystem::path& url) {
    try {
        return readProjectFileBytes(url);
    } catch (const FileError&) {
        return std::nullopt;
    }
}

} // namespace

void replaceDocumentIfUnchanged(const std::filesystem::path& url, std::string_view readBytes,
                                std::string_view replacement) {
    if (currentBytes(url) != readBytes) {
        throw CLIError("Document changed on disk after it was read: " + url.native() +
                           ". Nothing was written.",
                       exitCodeFailure);
    }
    writeFileAtomically(url, replacement);
}

} // namespace zentik::ZentikCLI
