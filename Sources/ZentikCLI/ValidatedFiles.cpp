/*
 * Remembers, per path, the bytes of project files that passed the checks, so unchanged content is
 * compared and not decoded again. Both check and readRetained go through checkCurrentContent,
 * which returns a project only when it had to decode one. The project kept for the retained file
 * must stay paired with the bytes stored under its path, so every step that replaces those bytes
 * also replaces or drops it.
 */
#include "ZentikCLI/ValidatedFiles.hpp"

#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "Platform/Files.hpp"
#include "ZentikCLI/ValidationPipeline.hpp"

#include <utility>

namespace zentik::cli {

CheckedProject checkProjectBytes(std::string_view bytes) {
    ZentikProject project = ZentikProjectCodec{}.decode(bytes);
    ResolvedLayout layout = runValidationPipeline(project.document);
    return CheckedProject{std::move(project), std::move(layout)};
}

std::string readProjectFileBytes(const std::filesystem::path& url) {
    return readFileText(url, ZentikProjectCodec::maximumFileBytes);
}

ValidatedFiles::ValidatedFiles(std::filesystem::path retainedFile) : retainedFile_(std::move(retainedFile)) {}

std::optional<ZentikProject> ValidatedFiles::checkCurrentContent(const std::filesystem::path& url) {
    const auto known = passedBytes_.find(url);
    if (known != passedBytes_.end() && fileHoldsExactly(url, known->second)) {
        return std::nullopt;
    }
    std::string bytes = readProjectFileBytes(url);
    ZentikProject project = checkProjectBytes(bytes).project;
    // Reached only once the checks have passed: when they throw, the entry from the last passing
    // content stays as it was.
    passedBytes_.insert_or_assign(url, std::move(bytes));
    return project;
}

void ValidatedFiles::check(const std::filesystem::path& url) {
    std::optional<ZentikProject> project = checkCurrentContent(url);
    // An empty result means the bytes are unchanged, so a project kept earlier still matches them
    // and is left alone.
    if (project && url == retainedFile_) {
        retainedProject_ = std::move(project);
    }
}

ValidatedFiles::PassedFile ValidatedFiles::readRetained() {
    std::optional<ZentikProject> project = checkCurrentContent(retainedFile_);
    // The call above either found this entry or inserted it, so at() does not throw here.
    const std::string& bytes = passedBytes_.at(retainedFile_);
    if (!project) {
        if (!retainedProject_) {
            // These bytes passed without a project being kept (recorded after a write): decode them now.
            project = checkProjectBytes(bytes).project;
        } else {
            project = std::move(retainedProject_);
        }
    }
    // A moved-from optional still counts as filled, so it is emptied explicitly; a second call on
    // the same content then decodes the stored bytes instead of returning a hollow project.
    retainedProject_.reset();
    return PassedFile{bytes, std::move(*project)};
}

void ValidatedFiles::recordPassed(const std::filesystem::path& url, std::string bytes) {
    if (url == retainedFile_) {
        retainedProject_.reset(); // it was decoded from the bytes being replaced
    }
    passedBytes_.insert_or_assign(url, std::move(bytes));
}

} // namespace zentik::cli
