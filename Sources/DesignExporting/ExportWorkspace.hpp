#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <utility>

namespace zentik {

// The folder below which an export reads local image files: none, one known beforehand, or one found by a
// lookup that may be slow (the command-line tool asks git). A lookup runs only when the first local image
// must be read, and at most once; an export without such an image never runs it.
class ExportWorkspace {
  public:
    using Lookup = std::function<std::optional<std::filesystem::path>()>;

    // Implicit, so that a folder, an optional folder or std::nullopt can be passed where a workspace is
    // asked.
    ExportWorkspace(std::nullopt_t) noexcept {}
    ExportWorkspace(std::filesystem::path rootPath) : rootPath_(std::move(rootPath)) {}
    ExportWorkspace(std::optional<std::filesystem::path> rootPath) : rootPath_(std::move(rootPath)) {}

    static ExportWorkspace foundWhenNeeded(Lookup lookup) {
        ExportWorkspace workspace(std::nullopt);
        workspace.lookup_ = std::move(lookup);
        return workspace;
    }

    // The folder, looked up now when this is the first time it is needed.
    const std::optional<std::filesystem::path>& rootPath() {
        if (lookup_) {
            rootPath_ = std::exchange(lookup_, nullptr)();
        }
        return rootPath_;
    }

  private:
    std::optional<std::filesystem::path> rootPath_;
    Lookup lookup_;
};

} // namespace zentik
