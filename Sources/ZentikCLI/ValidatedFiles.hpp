#pragma once

#include "DesignLayout/ResolvedLayout.hpp"
#include "DesignPersistence/ZentikProject.hpp"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace zentik::cli {

// Project-file content that passed: the decoded project and the layout the pipeline made of its document.
struct CheckedProject {
    ZentikProject project;
    ResolvedLayout layout;
};

// Decodes the bytes of a project file with every check of the project codec, then runs the validation
// pipeline on its document. Failures pass through unchanged.
CheckedProject checkProjectBytes(std::string_view bytes);

// The whole file, read under the project codec's size cap; file-system failures pass through as FileError.
std::string readProjectFileBytes(const std::filesystem::path& url);

// What one run has learnt about project files: per path, the bytes that last passed there. A command that
// validates a workspace before and after changing one file decodes and lays out each distinct content once.
class ValidatedFiles {
  public:
    // The retained file as read and found passing, with its decoded project.
    struct PassedFile {
        std::string bytes;
        ZentikProject project;
    };

    // The decoded project of `retainedFile` is kept while its content passes, so that reading it next does
    // not decode it again.
    explicit ValidatedFiles(std::filesystem::path retainedFile = {});

    // Reads the file; unless exactly these bytes passed at this path earlier in the run, checks them with
    // checkProjectBytes. Failures pass through unchanged and are not remembered.
    void check(const std::filesystem::path& url);

    // The same for the retained file, handing over its project: the one kept from an earlier check of these
    // bytes, else freshly checked.
    PassedFile readRetained();

    // Records bytes known to pass without checking them: the encoding of a project whose document has just
    // passed the pipeline.
    void recordPassed(const std::filesystem::path& url, std::string bytes);

  private:
    // Makes sure the file's current content passes: unchanged content that passed here before is only
    // compared, anything else is read, checked and remembered. Returns the project when it was decoded now.
    std::optional<ZentikProject> checkCurrentContent(const std::filesystem::path& url);

    std::filesystem::path retainedFile_;
    std::optional<ZentikProject> retainedProject_; // decoded from passedBytes_[retainedFile_]
    std::map<std::filesystem::path, std::string> passedBytes_;
};

} // namespace zentik::cli
