#include "ZentikCLI/OutputFiles.hpp"

#include "ZentikCLI/CLIError.hpp"
#include "ZentikCLI/ZentikFileCollection.hpp"

#include <system_error>

namespace zentik::cli {

namespace {

namespace fs = std::filesystem;

bool isSameFile(const fs::path& first, const fs::path& second) {
    std::error_code failure;
    return first == second || fs::equivalent(first, second, failure);
}

} // namespace

void requireFileName(std::string_view typedPath, const fs::path& output) {
    const fs::path name = fs::path(typedPath).filename();
    if (name.empty() || name == "." || name == "..") {
        throw CLIError::outputIsFolder(output.native());
    }
}

void refuseOutputLink(const fs::path& output) {
    std::error_code failure;
    if (fs::is_symlink(fs::symlink_status(output, failure))) {
        throw CLIError::outputIsLink(output.native(), fs::read_symlink(output, failure).native());
    }
}

fs::path writableOutputFile(const fs::path& output, const fs::path& document, OutputUse use) {
    refuseOutputLink(output);
    std::error_code failure;
    const fs::file_status status = fs::symlink_status(output, failure);
    if (!fs::exists(status)) {
        return output;
    }
    if (fs::is_directory(status)) {
        throw CLIError::outputIsFolder(output.native());
    }
    if (!fs::is_regular_file(status)) {
        throw CLIError::outputNotRegularFile(output.native());
    }
    if (isSameFile(output, document)) {
        throw CLIError::outputIsDocument(output.native());
    }
    if (use == OutputUse::image && hasZentikExtension(output)) {
        throw CLIError::outputIsProjectFile(output.native());
    }
    return output;
}

} // namespace zentik::cli
