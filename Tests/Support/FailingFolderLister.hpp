#pragma once

#include "Platform/Files.hpp"
#include "Platform/FolderListing.hpp"

#include <filesystem>
#include <utility>
#include <vector>

namespace zentik::test_support {

// Lists through the system but fails for one chosen folder, as an unreadable folder would: with the given
// error, or a "Permission denied" read failure of that folder.
class FailingFolderLister final : public FolderLister {
  public:
    explicit FailingFolderLister(const std::filesystem::path& failing)
        : FailingFolderLister(failing, FileError(FileErrorKind::readFailed, failing, "Permission denied")) {}
    FailingFolderLister(std::filesystem::path failing, FileError failure)
        : failing_(std::move(failing)), failure_(std::move(failure)) {}

    std::vector<FolderEntry> list(const std::filesystem::path& folder) const override {
        if (folder == failing_) {
            throw failure_;
        }
        return systemFolderLister().list(folder);
    }

  private:
    std::filesystem::path failing_;
    FileError failure_;
};

} // namespace zentik::test_support
