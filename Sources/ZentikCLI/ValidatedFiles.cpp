#include "ZentikCLI/ValidatedFiles.hpp"

#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "Platform/Files.hpp"
#include "ZentikCLI/ValidationPipeline.hpp"

#include <utility>

namespace zentik::ZentikCLI {

CheckedProject checkProjectBytes(std::string_view bytes) {
    ZentikProject project = ZentikProjectCodec{}.decode(bytes);
    ResolvedLayout layout = runValidationPipeline(project.document);
    return CheckedProject{std::move(project), std::move(layout)};
}

std::string readProjectFileBytes(const std::filesystem::path& url) {
    return readFileText(url, ZentikProjectCodec::maximumFileBytes);
}

ValidatedFiles::ValidatedFiles(std::filesystem::path retainedFile) : retainedFile_(std::move(retainedFile)) {}

ValidatedFiles::PassedFile ValidatedFiles::check(const std::filesystem::path& url) {
    PassedFile file{readProjectFileBytes(url), std::nullopt};
    const bool retained = url == retainedFile_;
    const auto known = passedBytes_.find(url);
    const bool alreadyPassed = known != passedBytes_.end() && known->second == file.bytes;
    if (!alreadyPassed || (retained && !retainedProject_)) {
        CheckedProject checked = checkProjectBytes(file.bytes);
        passedBytes_.insert_or_assign(url, file.bytes);
        if (retained) {
            retainedProject_ = std::move(checked.project);
        }
    }
    if (retained) {
        file.project = retainedProject_;
    }
    return file;
}

void ValidatedFiles::recordPassed(const std::filesystem::path& url, std::string bytes) {
    if (url == retainedFile_) {
        retainedProject_.reset(); // it was decoded from the bytes being replaced
    }
    passedBytes_.insert_or_assign(url, std::move(bytes));
}

} // namespace zentik::ZentikCLI
