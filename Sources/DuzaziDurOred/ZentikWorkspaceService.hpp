#pragma once

#include "DuzaziDurOred/Git/ZentikDocumentRecovery.hpp"
#include "DuzaziDurOred/Git/ZentikGitTrackingIssue.hpp"
#include "DuzaziDurOred/Guidance/AgentGuidanceFile.hpp"
#include "DuzaziDurOred/Guidance/AgentGuidanceVersion.hpp"
#include "DuzaziDurOred/Guidance/ZentikAgentGuidanceUpdate.hpp"
#include "DuzaziDurOred/Templates/CreatedZentikBrandWorkspace.hpp"
#include "DuzaziDurOred/Templates/CreatedZentikWorkspace.hpp"
#include "DuzaziDurOred/Templates/ZentikBrandBriefInput.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceFileItem.hpp"
#include "DuzaziDurOred/Workspace/ZentikWorkspace.hpp"
#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"
#include "Platform/Clock.hpp"
#include "Platform/FolderListing.hpp"
#include "Platform/PartRunner.hpp"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentik {

// Creates, opens, lists and repairs workspaces on disk. The service keeps no state of its own: it refers to
// the clock that dates its backups, the lister that reads folders (both the system's unless given) and the
// runner that the editor reads a document's nodes through (in order unless given), which must outlive it.
// Locations are absolute paths; relative ones are taken against the current folder. The work itself is done
// by the areas (Workspace, Git, Guidance, Templates); the service ties them together.
class ZentikWorkspaceService {
  public:
    ZentikWorkspaceService();
    explicit ZentikWorkspaceService(const Clock& clock, const FolderLister& lister = systemFolderLister(),
                                    const PartRunner& documentReadRunner = partsInOrder());

    const Clock& clock() const noexcept { return *clock_; }
    const FolderLister& folderLister() const noexcept { return *lister_; }
    const PartRunner& documentReadRunner() const noexcept { return *documentReadRunner_; }

    // Throws unsupportedFile when the extension is not "zentik" (any letter case), else
    // documentOutsideWorkspace when the file lies outside the root; both carry `url` as passed in.
    void validateDocumentURL(const std::filesystem::path& url, const std::filesystem::path& rootURL) const;

    // True when the standardized file equals the standardized root or lies below it (case-sensitive).
    static bool isInsideWorkspace(const std::filesystem::path& url, const std::filesystem::path& rootURL);

    // The file's path below the root ("Assets/logo.png"); for the root itself or a file outside it, the last
    // component of `url` as passed in.
    static std::string relativePath(const std::filesystem::path& url, const std::filesystem::path& rootURL);

    // The workspace's entries without hidden ones, folders first, then by name in natural, case-insensitive
    // order. Throws the first FileError met anywhere in the tree; there is never a partial tree. A symbolic
    // link is listed as a file and never followed.
    std::vector<ZentikWorkspaceFileItem> fileTree(const ZentikWorkspace& workspace) const;

    // The first `*.zentik` entry (any letter case) of a depth-first walk in byte order of names that skips
    // hidden entries and unreadable folders; standardized. Never throws.
    std::optional<std::filesystem::path> firstDocumentURL(const std::filesystem::path& folder) const;
    // The same walk over the folder as given.
    std::optional<std::filesystem::path> firstZentikDocument(const std::filesystem::path& folder) const;

    // A file-name stem from a project or brand name: lower-cased; every Unicode scalar other than a letter,
    // mark, digit, "-" or "_" becomes "-"; runs of "-" collapse and none lead or trail; `fallback` when
    // nothing is left.
    static std::string slug(std::string_view name, std::string_view fallback = "project");

    // zentik for the extension "zentik"; image for png, jpg, jpeg, gif, heic, webp and svg; other otherwise
    // (extensions in any letter case).
    static ZentikWorkspaceFileKind kind(const std::filesystem::path& url);

    // --- Creating a plain workspace. ---

    // Creates `<parent>/<trimmed name>/` (with missing folders above it) holding `<slug>.zentik` with a
    // starter page, the guidance files and the tool files. Throws invalidProjectName for an empty name or one
    // that is not a single folder name, destinationExists when anything is at the folder's path (nothing is
    // touched then), and file-system or codec errors unchanged, leaving what was created so far.
    CreatedZentikWorkspace createProject(std::string_view name, const std::filesystem::path& parentURL) const;

    // Creates `<parent>/<trimmed name>/` like createProject, holding four brand projects (kind template, one
    // creation time) named `<slug>-brand-brief`, `-logo-exploration`, `-app-icon` and `-guidelines` with
    // the extension "zentik", and the guidance files, which point at the brand brief. The brief fills the
    // brand brief alone. Errors as for createProject.
    CreatedZentikBrandWorkspace createBrandProject(std::string_view name,
                                                   const std::filesystem::path& parentURL,
                                                   const ZentikBrandBriefInput& brief) const;

    // --- Guidance for coding agents: `AGENTS.md` and five `.zentik/skills/<skill>/SKILL.md` files. ---

    // Every generated guidance file is the version comment, the start marker, an empty line, the managed
    // content, an empty line, the end marker and a line break; the user's own notes may follow.
    static constexpr std::string_view guidanceVersionPrefix = agent_guidance::guidanceVersionPrefix;
    static constexpr std::string_view managedStartMarker = agent_guidance::managedStartMarker;
    static constexpr std::string_view managedEndMarker = agent_guidance::managedEndMarker;
    static constexpr std::string_view userNotesMarker = agent_guidance::userNotesMarker;

    // The full text of each guidance file; names are inserted as given.
    static std::string agentsTemplate(std::string_view projectName, std::string_view documentFileName);
    static std::string designSkillTemplate(std::string_view projectName);
    static std::string documentSkillTemplate(std::string_view documentFileName);
    static std::string formatRecipesSkillTemplate(std::string_view projectName);
    static std::string brandIdentitySkillTemplate(std::string_view projectName);
    static std::string reviewWorkflowSkillTemplate();

    // The six files below `projectURL`: AGENTS.md, then the skills in the order of
    // workspace_layout::skillNames.
    static std::vector<AgentGuidanceFile> agentGuidanceFiles(std::string_view projectName,
                                                             std::string_view documentFileName,
                                                             const std::filesystem::path& projectURL);

    // Writes the tool files and all six guidance files afresh, without merging: for new workspaces. Throws
    // the first FileError; what was written before it stays.
    static void writeAgentGuidanceFiles(std::string_view projectName, std::string_view documentFileName,
                                        const std::filesystem::path& projectURL);

    // The number in the first version comment: an optional sign and decimal digits within 64 bits, white
    // space around them allowed. None for no text, no comment, an unclosed one or anything else.
    static std::optional<std::int64_t> guidanceVersion(const std::optional<std::string>& text);

    // The user's lines outside the managed block (marker lines dropped), trimmed; none unless both markers
    // are present with the start marker first.
    static std::optional<std::string> preservedNotes(std::string_view managedContent);

    // The new file text with the old file's notes kept under the user-notes marker; an old file without
    // markers is kept whole in a fenced block named after its relative path.
    static std::string mergedGuidanceContent(std::string_view newManagedContent, std::string_view oldContent,
                                             std::string_view relativePath);

    // The file name the guidance commands use: the active document's, else the first project file's in the
    // workspace, else the slug of the folder's name plus ".zentik".
    std::string guidanceDocumentFileName(const ZentikWorkspace& workspace) const;

    // None when every guidance file carries the current version; otherwise which files are outdated
    // (missing, unreadable, without a version or with another one). Writes nothing.
    std::optional<ZentikAgentGuidanceUpdate>
    pendingAgentGuidanceUpdate(const ZentikWorkspace& workspace) const;

    // Backs up the outdated files to `.zentik/guidance-backups/<timestamp>/<relative path>`, rewrites them
    // with the user's notes kept, then rewrites the tool files. With nothing outdated it writes nothing and
    // returns an update without files. Throws the first FileError; what was written before it stays.
    ZentikAgentGuidanceUpdate applyAgentGuidanceUpdate(const ZentikWorkspace& workspace) const;

    // Writes `.zentik/patches/`, the validator script under its two names and the wrapper
    // `.zentik/tools/zentik` (mode 0755 from the moment it appears), replacing earlier versions. Throws the
    // first FileError.
    static void writeAgentToolFiles(const std::filesystem::path& projectURL);

    // --- Git checkpoints: a repository in every workspace, marked by `.zentik/git-managed`. ---

    // What is wrong with the workspace's tracking, none when it is healthy (or was never started). A
    // repository of the root's own without any commit is an unfinished start (initializationFailed). Reads
    // only; never fails.
    static std::optional<ZentikGitTrackingIssue> gitTrackingIssue(const ZentikWorkspace& workspace);

    // Starts tracking in a workspace never tracked or whose own repository has no commit yet, marks a
    // repository without marker, and otherwise writes nothing and returns the issue. Throws only when marking
    // a healthy repository fails (FileError).
    std::optional<ZentikGitTrackingIssue> prepareGitTracking(const std::filesystem::path& rootURL) const;

    // Prepares tracking as prepareGitTracking and returns the issue gitTrackingIssue would report afterwards,
    // without asking git again.
    std::optional<ZentikGitTrackingIssue>
    prepareGitTrackingForIssue(const std::filesystem::path& rootURL) const;

    // prepareGitTrackingForIssue under the root's write lock, waited for up to `lockWait`, so a run of the
    // tool waits for the start as for another run instead of meeting git's own index lock. A lock that stays
    // taken leaves the start to the next opening and is the issue (initializationFailed with the lock's busy
    // text), as is any file error preparing meets.
    std::optional<ZentikGitTrackingIssue>
    prepareGitTrackingUnderLock(const std::filesystem::path& rootURL,
                                std::chrono::milliseconds lockWait) const;

    // For an opening that prepares tracking later: a folder never tracked is marked as waiting for its start
    // at once (workspace_git::noteGitStartOfUntrackedFolder). Throws FileError.
    static void noteGitStartOfUntrackedFolder(const std::filesystem::path& rootURL);

    // Starts tracking again: a broken `.git` is moved to `.zentik/git-recovery/git-backups/<timestamp>`
    // first (its file errors are thrown), then the repository is initialized, marked and everything pending
    // is committed. None on success; a failing step gives initializationFailed.
    std::optional<ZentikGitTrackingIssue> repairGitTracking(const ZentikWorkspace& workspace) const;

    // --- Putting a broken or deleted project file back from the Git checkpoints. ---

    // None when the file is a project that decodes, lays out and renders (no git runs then). Otherwise the
    // newest committed version that does is written in its place, after the broken file is copied to
    // `.zentik/recovery/broken/<timestamp>/<relative path>`, and a recovery checkpoint is made when needed.
    // None, with nothing touched, without git, repository or a sound version. Throws unsupportedFile or
    // documentOutsideWorkspace before reading anything, FileError while putting the file back and
    // ZentikWorkspaceGitError when the checkpoint fails.
    std::optional<ZentikDocumentRecovery> recoverDocumentIfNeeded(const std::filesystem::path& documentURL,
                                                                  const std::filesystem::path& rootURL) const;

    // --- Opening a workspace. ---

    // Checks that the root is a folder (a link to one will do) and that the active document, when given, is
    // a project file inside it (it need not exist); then rewrites the tool files and prepares Git tracking,
    // dropping any issue. Throws ZentikWorkspaceError or FileError.
    ZentikWorkspace
    openWorkspace(const std::filesystem::path& rootURL,
                  const std::optional<std::filesystem::path>& activeDocumentURL = std::nullopt) const;

    struct OpenedWorkspace {
        ZentikWorkspace workspace;
        // The tracking issue once tracking was prepared, as gitTrackingIssue reports it.
        std::optional<ZentikGitTrackingIssue> gitTrackingIssue;
        // The top level of the root's own repository (links resolved) when preparing found it usable.
        std::optional<std::filesystem::path> repositoryTopLevel;
    };

    // openWorkspace, keeping the tracking issue preparing found, so the editor need not ask git again.
    OpenedWorkspace openWorkspaceWithIssue(
        const std::filesystem::path& rootURL,
        const std::optional<std::filesystem::path>& activeDocumentURL = std::nullopt) const;
    // openWorkspace without its Git step, for an editor that prepares tracking (prepareGitTrackingForIssue)
    // once it shows the document.
    ZentikWorkspace
    openWorkspaceFolder(const std::filesystem::path& rootURL,
                        const std::optional<std::filesystem::path>& activeDocumentURL = std::nullopt) const;

  private:
    const Clock* clock_;
    const FolderLister* lister_;
    const PartRunner* documentReadRunner_;
};

} // namespace zentik
