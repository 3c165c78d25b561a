#pragma once

#include "ZentikCLI/CLIContext.hpp"
#include "ZentikCLI/Options.hpp"

namespace zentik::cli {

// The handler of each command word, one source file per word. Each receives the arguments after its word
// (after the sub-word for brand commands), prints its results to the context and reports failure by
// throwing.

// `zentik project create --name <name> --dir <parent-folder> [--json]`: creates a plain workspace through the
// workspace service, puts it under Git (the enclosing repository when there is one), marks it Git-managed,
// validates it and commits the new folder alone as the first checkpoint. Prints the folder, the project file
// and the short hash as three lines, or with --json as one line.
void project(const CLIArguments& arguments, CLIContext& context);

// `zentik brand create --name <brand> --dir <parent-folder> [--brief <brief.json>] [--json]`: reads the brief
// (when given) before anything is created, has the workspace service create the brand workspace, makes its
// first checkpoint with the message "zentik: create brand project <name as typed>" and prints where
// everything is, as lines of text or with --json as the payload.
void brandCreate(const CLIArguments& arguments, CLIContext& context);

// `zentik brand preview --document <file.zentik> --page <id-or-name> --out <folder> [--json]`: exports the
// icon page as 1024.png down to 16.png and icon.svg into the folder, writes the page's review as report.json
// beside them and prints the written paths and the warnings, or with --json the report. A PNG that cannot be
// exported or written ends the command; an SVG that cannot becomes the report's first warning.
void brandPreview(const CLIArguments& arguments, CLIContext& context);

// `zentik brand critique --document <file.zentik> --page <id-or-name> [--apply] [--json]`: prints the icon
// page's findings as a numbered list and writes the first five as review comments into
// `.zentik/patches/critique-comments.patch.json` beside the project file, for `zentik patch apply`. Changes
// no project file and succeeds whatever it finds; --json adds the report after the text.
void brandCritique(const CLIArguments& arguments, CLIContext& context);

// `zentik validate <file>...` and `zentik validate --all [folder]`: prints one result per file and fails with
// exit code 1 when any file fails, after printing every result. The positional words are the arguments that
// do not begin with "-"; without --all each is a file, validated in order and taken as given, whatever its
// name. Neither a file nor --all fails with the validate usage (exit code 2).
void validate(const CLIArguments& arguments, CLIContext& context);

// `zentik export --document <file.zentik> --format png|svg --out <path> [--page <id-or-name> | --node
// <id-or-name>] [--scale <n> | --width <px> [--height <px>]] [--background document|transparent|#RRGGBB]
// [--embed-images]`: renders one page or node of a project file that passes the validation pipeline and
// writes it atomically to the path, or into the folder at that path under a name made from the node.
// Prints "Exported <format> <width>x<height> to <path written>" and one "  warning: <text>" line per exporter
// warning. Nothing is written before the export has succeeded with a finite size, nor ever to the document,
// another project file, a folder or anything but a regular file (writableOutputPlace).
void exportCommand(const CLIArguments& arguments, CLIContext& context);

// `zentik patch validate|apply --document <file> --patch <patch.json> [--message <text> | --out <file>]`:
// checks an AI patch against a project file and, for apply, writes the patched project either to the
// candidate file or back to the document as one Git checkpoint. The checks run in a fixed order, so the
// first failure reported is the same whatever else is wrong; the sub-word is judged last. Writing the real
// document needs a name ending in ".zentik", checked first; a candidate is never written over the document.
void patch(const CLIArguments& arguments, CLIContext& context);

// `zentik comments list --document <file.zentik> [--json] [--all]`: the review comments of one project file,
// active ones only unless --all is given, in ascending plain-text order of id. Text lines for people, or with
// --json one JSON array. Nothing is printed before the whole list is built; nothing on disk changes.
void comments(const CLIArguments& arguments, CLIContext& context);

// `zentik assets list --document <file.zentik> [--json]`: the image assets of one project file in natural
// order of id, each with its source and the nodes that show it on their pages. Text lines for people, or with
// --json one JSON array. Nothing is printed before the whole list is built; nothing on disk changes.
void assets(const CLIArguments& arguments, CLIContext& context);

// `zentik recover <workspace-or-file> [--dry-run] [--json]`: every target project file that fails
// validation is restored from the newest valid version in Git, its broken copy kept in the quarantine
// folder; then the whole repository must validate, and the restored files are committed together when they
// differ from what is committed. The target is the first argument not beginning with "-"; "--dry-run" and
// "--json" count wherever they stand. The results are printed (text lines, or one JSON line) before any
// failure of the final check or commit, which then ends the run with exit code 1; so does a file for which
// no valid version was found.
void recover(const CLIArguments& arguments, CLIContext& context);

} // namespace zentik::cli
