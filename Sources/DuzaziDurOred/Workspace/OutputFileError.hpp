#pragma once

#include "Platform/Error.hpp"

#include <filesystem>
#include <vector>

namespace zentik {

enum class OutputFileErrorCase {
    isDocument,
    isProjectFile,
    isFolder,
    notRegularFile,
    isLink,
};

// Why a path chosen to be written (an export, a candidate project) may not be replaced. The payload is the
// path as checked and, for a link, what the link holds. Every text ends in "Nothing was written.".
class OutputFileError : public CaseError<OutputFileErrorCase, std::vector<std::filesystem::path>> {
  public:
    static OutputFileError isDocument(std::filesystem::path path);
    static OutputFileError isProjectFile(std::filesystem::path path);
    static OutputFileError isFolder(std::filesystem::path path);
    static OutputFileError notRegularFile(std::filesystem::path path);
    static OutputFileError isLink(std::filesystem::path path, std::filesystem::path target);

  private:
    OutputFileError(Case errorCase, Payload paths);
};

} // namespace zentik
