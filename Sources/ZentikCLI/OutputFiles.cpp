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

fs::path writableOutputFile(const fs::path& output, const fs::path& document, OutputUse use) {
    std::error_code failure;
    const bool isLink = fs::is_symlink(fs::symlink_status(output, failure));
    const fs::file_status target = fs::status(output, failure); // through links
    if (!isLink && !fs::exists(target)) {
        return output;
    }
    if (fs::is_directory(target)) {
        throw CLIError::outputIsFolder(output.native());
    }
    if (!fs::is_regular_file(target)) {
        throw CLIError::outputNotRegularFile(output.native());
    }
    const fs::path file = isLink ? fs::canonical(output) : output;
    if (isSameFile(file, document)) {
        throw CLIError::outputIsDocument(output.native());
    }
    if (use == OutputUse::image && (hasZentikExtension(output) || hasZentikExtension(file))) {
        throw CLIError::outputIsProjectFile(output.native());
    }
    return file;
}

} // namespace zentik::cli
