/*
 * Swaps a document's content for new bytes only while the file still matches the bytes read
 * earlier; the comparison comes before the write, so a mismatch throws with the file untouched.
 */
#include "ZentikCLI/GuardedDocumentWrite.hpp"

#include "Platform/Files.hpp"
#include "ZentikCLI/CLIError.hpp"

#include <string>

namespace zentik::cli {

void replaceDocumentIfUnchanged(const std::filesystem::path& url, std::string_view readBytes,
                                std::string_view replacement) {
    if (!fileHoldsExactly(url, readBytes)) {
        throw CLIError("Document changed on disk after it was read: " + url.native() +
                           ". Nothing was written.",
                       exitCodeFailure);
    }
    writeFileAtomically(url, replacement);
}

} // namespace zentik::cli
