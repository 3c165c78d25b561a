#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/Geometry.hpp"

#include <filesystem>
#include <optional>
#include <string>

// The steps of putting a project file back from the workspace's Git checkpoints
// (ZentikWorkspaceService::recoverDocumentIfNeeded).
namespace zentik::document_recovery {

// The viewport a document is laid out in to test it: the largest page width and the largest page height,
// taken separately, where a page counts with its fixed width or 1440 and its fixed height or 900; ids
// without a node are skipped. 1440 x 900 without pages; never less than 1 either way.
Size inferredRecoveryViewport(const DesignDocument& document);

// True when the document's tree is sound and it lays out in its recovery viewport and renders. The results
// are thrown away; only success counts.
bool isRenderable(const DesignDocument& document);

// The short hash git gives for the commit, else the commit's first 7 characters (all of a shorter one).
std::string shortCommit(const std::string& commit, const std::filesystem::path& rootURL);

// Stages the file and, when that leaves a change to it, commits everything staged as the recovery
// checkpoint. Returns the new checkpoint's short hash, none when nothing needed committing. Throws
// ZentikWorkspaceGitError.
std::optional<std::string> commitRecoveryIfNeeded(const std::filesystem::path& rootURL,
                                                  const std::string& relativePath);

} // namespace zentik::document_recovery
