#pragma once

#include "DuzaziDurOred/Workspace/WorkspaceWriteLock.hpp"

#include <filesystem>
#include <optional>
#include <vector>

namespace zentik {

// Where the write lock of the session's document lies, found once per document folder: finding it asks git,
// a process on every autosave and reload. The answer is kept while the `.git` entries of the folder and of
// every folder above it are the ones there were when git was asked; one that appears or goes asks again.
class DocumentLockRoots {
  public:
    // The write lock that guards the document, the one the command-line tool takes for it (its repository's,
    // else its folder's); fails as lockWorkspaceForEditing after `timeout`. `knownRepositoryTopLevel`: as for
    // writeLockRootForDocument, used when git would be asked.
    WorkspaceWriteLock
    lock(const std::filesystem::path& documentURL,
         const std::optional<std::filesystem::path>& knownRepositoryTopLevel = std::nullopt,
         std::chrono::milliseconds timeout = editorLockTry);

    // The folder whose lock guards the document.
    std::filesystem::path
    root(const std::filesystem::path& documentURL,
         const std::optional<std::filesystem::path>& knownRepositoryTopLevel = std::nullopt);

  private:
    struct Found {
        std::filesystem::path folder;
        std::vector<bool> gitEntries; // of the folder, then of each folder above it
        std::filesystem::path root;
    };
    std::optional<Found> found_;
};

} // namespace zentik
