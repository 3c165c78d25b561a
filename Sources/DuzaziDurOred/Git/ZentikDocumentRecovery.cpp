/*
 * Keeps the outcome of a restored project file as plain values and words the sentence for it; the
 * constructor stores the message as given, so messageFor has to be called beforehand.
 */
#include "DuzaziDurOred/Git/ZentikDocumentRecovery.hpp"

#include "Platform/Paths.hpp"

#include <utility>

namespace zentik {

ZentikDocumentRecovery::ZentikDocumentRecovery(const std::filesystem::path& documentURL,
                                               std::string recoveredCommit,
                                               std::optional<std::string> recoveryCommit, std::string message)
    : documentURL(standardizedPath(documentURL)), recoveredCommit(std::move(recoveredCommit)),
      recoveryCommit(std::move(recoveryCommit)), message(std::move(message)) {}

std::string ZentikDocumentRecovery::messageFor(const std::string& fileName,
                                               const std::string& recoveredCommit,
                                               const std::optional<std::string>& recoveryCommit) {
    std::string text = "Recovered " + fileName + " from Git checkpoint " + recoveredCommit + ".";
    // With "a.txt", "1a2b" and "3c4d" the text is "Recovered a.txt from Git checkpoint 1a2b.
    // Recovery commit: 3c4d."; without the second hash it ends after "1a2b.".
    if (recoveryCommit) {
        text += " Recovery commit: " + *recoveryCommit + ".";
    }
    return text;
}

} // namespace zentik
