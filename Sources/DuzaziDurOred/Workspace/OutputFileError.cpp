/*
 * Turns each reason for refusing an output path into an error with a readable text. The factories
 * choose the case and the payload, and the private constructor passes both to CaseError along with
 * the description function. The payload holds one path, except for isLink, which holds the link
 * and then its target; description relies on that layout.
 */
#include "DuzaziDurOred/Workspace/OutputFileError.hpp"

#include <string>
#include <utility>

namespace zentik {

namespace {

using Case = OutputFileErrorCase;

// Calls front() without a test, so the payload must not be empty; each factory puts in at least
// one path.
std::string description(Case errorCase, const OutputFileError::Payload& paths) {
    const std::string& path = paths.front().native();
    // Without a default label, a compiler can warn when a new case has no text. The return after
    // the switch serves values outside the enumerators.
    switch (errorCase) {
    case Case::isDocument:
        return "Output path is the document being read: " + path + ". Nothing was written.";
    case Case::isProjectFile:
        return "Output path has the name of a .zentik project file: " + path + ". Nothing was written.";
    case Case::isFolder:
        return "Output path names a folder, not a file: " + path + ". Nothing was written.";
    case Case::notRegularFile:
        return "Output path exists and is not a regular file: " + path + ". Nothing was written.";
    case Case::isLink:
        // Shows both ends of the link, as in "out.png -> real.png", so the order given in isLink
        // must stay link first, target second.
        return "Output path is a symbolic link: " + path + " -> " + paths.back().native() +
               ". Nothing was written.";
    }
    return {};
}

} // namespace

OutputFileError::OutputFileError(Case errorCase, Payload paths)
    : CaseError(errorCase, std::move(paths), description) {}

OutputFileError OutputFileError::isDocument(std::filesystem::path path) {
    // The braced return calls the private constructor, which has to stay non-explicit for this
    // form to compile.
    return {Case::isDocument, {std::move(path)}};
}
OutputFileError OutputFileError::isProjectFile(std::filesystem::path path) {
    return {Case::isProjectFile, {std::move(path)}};
}
OutputFileError OutputFileError::isFolder(std::filesystem::path path) {
    return {Case::isFolder, {std::move(path)}};
}
OutputFileError OutputFileError::notRegularFile(std::filesystem::path path) {
    return {Case::notRegularFile, {std::move(path)}};
}
OutputFileError OutputFileError::isLink(std::filesystem::path path, std::filesystem::path target) {
    return {Case::isLink, {std::move(path), std::move(target)}};
}

} // namespace zentik
