#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignLayout/ResolvedLayout.hpp"
#include "DesignPersistence/ZentikProject.hpp"
#include "DesignRendering/RenderCommand.hpp"
#include "ZentikCLI/CLIContext.hpp"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zentik::cli {

// Whether a project file is sound: the checks every command runs before it reads, changes, draws or restores
// a project file, the cache of what one run has already checked, and the validation of files and workspaces.

// The listed page ids that have a node, in document order, each at its first place only.
std::vector<std::pair<NodeID, const DesignNode*>> distinctPages(const DesignDocument& document);

// The page-frame checker: stateless.
struct ZentikPipelineValidator {
    // The viewport the tool lays documents out at: per axis, the largest fixed page length, counting
    // 1440 × 900 for a length that is fill or hug; 1440 × 900 without pages. Page ids without a node are
    // skipped. Neither axis is below 1.
    static Size inferredViewport(const DesignDocument& document);

    // Every listed page must have a layout entry whose global frame has a positive width and height. The
    // first failing page, in page order, fails with a CLIError of exit code 1: "Missing resolved layout for
    // page '<id>'." or "Page '<id>' has non-positive resolved size.".
    static void validatePageFrames(const DesignDocument& document, const ResolvedLayout& layout);

    // Advice for a document that passed: one placement warning per page without a stored x or y, then one
    // overlap warning per pair of pages whose global frames intersect (pairs in page order). A page listed
    // more than once counts at its first place only, as the layout engine places it. Lays the document out at
    // the inferred viewport itself; when that fails, only the placement warnings are given. Never throws.
    static std::vector<std::string> warnings(const DesignDocument& document);

    // The same warnings with the overlaps taken from a layout already made at the inferred viewport.
    static std::vector<std::string> warnings(const DesignDocument& document, const ResolvedLayout& layout);
};

// What the checks of a document build on the way: its layout and render commands.
struct ValidatedDrawing {
    ResolvedLayout layout;
    std::vector<RenderCommand> commands;
};

// The checks a document must pass before the tool reads, changes, draws or restores it: tree integrity, a
// layout at the inferred viewport, the render commands and the page frames. The first failing step's error
// passes through unchanged (the page-frame failure is a CLIError with exit code 1).
ValidatedDrawing validatedDrawing(const DesignDocument& document);

// The same checks, keeping only the layout.
ResolvedLayout runValidationPipeline(const DesignDocument& document);

// Project-file content that passed: the decoded project and the layout and render commands the pipeline
// made of its document.
struct CheckedProject {
    ZentikProject project;
    ResolvedLayout layout;
    std::vector<RenderCommand> commands;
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

// The outcome of validating one project file.
struct ValidationResult {
    std::filesystem::path url;
    std::vector<std::string> errors;   // empty when the file passed, else exactly one text: the first failure
    std::vector<std::string> warnings; // only for a file that passed

    bool passed() const noexcept { return errors.empty(); }

    friend bool operator==(const ValidationResult&, const ValidationResult&) = default;
};

// Reads the file through the project codec and runs the validation pipeline on its document; a file that
// passes gets the placement and overlap warnings. Any failure, an unreadable or undecodable file included,
// becomes the result's one error text. Never throws.
ValidationResult validateFile(const std::filesystem::path& url);

// Validates every project file of the folder in collection order. Fails with exit code 1 when none is found
// ("No .zentik files found in <folder>.") or when any fails: "Zentik workspace validation failed:" and, on
// a line of its own, "<path>: <errors joined by "; ">" per failed file, with no line feed at the end.
// Collection failures pass through. Warnings are not computed: only passing matters here.
void validateWorkspace(const std::filesystem::path& folder);
// The same, skipping content that already passed in this run and remembering what passes now.
void validateWorkspace(const std::filesystem::path& folder, ValidatedFiles& validatedFiles);

// Per result: "PASS <path>", or "FAIL <path>" and "  error: <text>" per error; then "  warning: <text>" per
// warning.
void printValidationResults(const std::vector<ValidationResult>& results, const CLIContext& context);

} // namespace zentik::cli
