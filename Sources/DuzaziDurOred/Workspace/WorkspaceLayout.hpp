#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace zentik::workspace_layout {

// Every fixed location below a workspace root, relative to it. Join them with joinedUnder(root, ...).

// Project files: `<slug>.zentik` at the root and any other `*.zentik` file at any depth.
inline constexpr std::string_view projectFileExtension = "zentik";

// The agents' guide at the root.
inline constexpr std::string_view agentsGuideFile = "AGENTS.md";

// The folder of everything the system keeps for agents and for itself; hidden from the file tree.
inline constexpr std::string_view zentikFolder = ".zentik";

// One guidance file per skill: `.zentik/skills/<skill>/SKILL.md`.
inline constexpr std::string_view skillsFolder = ".zentik/skills";
inline constexpr std::string_view skillFileName = "SKILL.md";
inline constexpr std::array<std::string_view, 5> skillNames{
    "zentik-design-protocol", "zentik-document-editing", "zentik-format-recipes",
    "zentik-brand-identity",  "zentik-review-workflow",
};

// The wrapper through which agents run the command-line tool, and the validator script under its two names.
inline constexpr std::string_view toolsFolder = ".zentik/tools";
inline constexpr std::string_view toolWrapperFile = ".zentik/tools/zentik";
inline constexpr std::string_view lintScriptFile = ".zentik/tools/zentik-lint.mjs";
inline constexpr std::string_view validateScriptFile = ".zentik/tools/validate-zentik-json.mjs";

// The agents' patch files.
inline constexpr std::string_view patchesFolder = ".zentik/patches";

// Marker: this workspace is tracked with Git checkpoints.
inline constexpr std::string_view gitManagedMarkerFile = ".zentik/git-managed";

// Marker: the workspace's Git start has not made its own first checkpoint yet. Written before the start can
// fail and removed by that checkpoint alone, so a commit of anyone else never finishes the start.
inline constexpr std::string_view gitStartPendingFile = ".zentik/git-start-pending";

// Timestamped folders (`<folder>/<YYYY-MM-DDTHH-MM-SSZ>/...`): guidance files copied before an update, a
// broken `.git` moved aside, a broken project file moved aside before it is restored.
inline constexpr std::string_view guidanceBackupsFolder = ".zentik/guidance-backups";
inline constexpr std::string_view gitBackupsFolder = ".zentik/git-recovery/git-backups";
inline constexpr std::string_view brokenDocumentsFolder = ".zentik/recovery/broken";

// The lock a command-line run that writes the workspace holds, so runs take turns.
inline constexpr std::string_view writeLockFile = ".zentik/zentik.lock";

// What stays out of the checkpoints, as lines of the repository's `info/exclude`: copies and backups that are
// only kept locally, the lock, and the marker of a start still pending.
inline constexpr std::array<std::string_view, 5> locallyKeptPatterns{
    "/.zentik/git-recovery/", "/.zentik/recovery/",         "/.zentik/guidance-backups/",
    "/.zentik/zentik.lock",   "/.zentik/git-start-pending",
};

// The Git repository of local checkpoints.
inline constexpr std::string_view gitFolder = ".git";

// Images imported or pasted in the editor, referenced from documents by relative path.
inline constexpr std::string_view assetsFolder = "Assets";

// `<baseName>.zentik`.
inline std::string projectFileName(std::string_view baseName) {
    std::string name(baseName);
    name += '.';
    name += projectFileExtension;
    return name;
}

// `.zentik/skills/<skill>/SKILL.md`.
inline std::filesystem::path skillFile(std::string_view skill) {
    return std::filesystem::path(skillsFolder) / std::string(skill) / skillFileName;
}

} // namespace zentik::workspace_layout
