/*
 * Decides whether project documents are sound and turns the outcome into errors, warnings or
 * printed lines. File bytes are decoded, then the document passes tree integrity, layout, render
 * commands and page frames in that order, and the first exception ends the sequence. Validating
 * one file catches that exception and stores its text, while validating a workspace collects the
 * failures of its files and throws them as one error. The workspace route goes through a per-run
 * cache that compares file content with bytes that passed earlier, so its stored bytes and its one
 * kept project must change together.
 */
#include "ZentikCLI/ProjectChecks.hpp"

#include "DesignLayout/LayoutEngine.hpp"
#include "DesignLayout/PageViewport.hpp"
#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DesignRendering/RenderCommandBuilder.hpp"
#include "Platform/Files.hpp"
#include "Platform/Paths.hpp"
#include "ZentikCLI/CLIError.hpp"
#include "ZentikCLI/Entry.hpp"
#include "ZentikCLI/TextOutput.hpp"
#include "ZentikCLI/ZentikFileCollection.hpp"

#include <cstddef>
#include <exception>
#include <unordered_set>
#include <utility>

namespace zentik::cli {

// The result holds node pointers obtained from the document, so use it only while that document is
// alive and unmodified.
std::vector<std::pair<NodeID, const DesignNode*>> distinctPages(const DesignDocument& document) {
    std::vector<std::pair<NodeID, const DesignNode*>> pages;
    std::unordered_set<NodeID> seen;
    for (const NodeID& pageId : document.pages) {
        const DesignNode* page = document.find(pageId);
        // The null test comes first, so an id without a node never enters the set. Pages a, x, a,
        // b with no node for x give a, b.
        if (page != nullptr && seen.insert(pageId).second) {
            pages.emplace_back(pageId, page);
        }
    }
    return pages;
}

namespace {

std::vector<std::string> placementWarnings(const std::vector<std::pair<NodeID, const DesignNode*>>& pages) {
    std::vector<std::string> warnings;
    for (const auto& [pageId, page] : pages) {
        const LayoutProperties& layout = page->authored.layout;
        // One missing axis is enough, and a page lacking both still gets a single warning.
        if (!layout.x || !layout.y) {
            warnings.push_back("Page '" + pageId.rawValue() +
                               "' has derived artboard placement; set page layout x/y for persistent global "
                               "placement.");
        }
    }
    return warnings;
}

std::vector<std::string> overlapWarnings(const std::vector<std::pair<NodeID, const DesignNode*>>& pages,
                                         const ResolvedLayout& layout) {
    // The id pointers refer to elements of `pages`, which outlives this list.
    std::vector<std::pair<const NodeID*, Rect>> framed;
    for (const auto& [pageId, page] : pages) {
        // A page without a layout entry just takes no part in the comparison; validatePageFrames
        // is where that becomes an error.
        if (const ResolvedNodeLayout* entry = layout[pageId]) {
            framed.emplace_back(&pageId, entry->globalFrame);
        }
    }
    std::vector<std::string> warnings;
    for (std::size_t first = 0; first < framed.size(); ++first) {
        // Starting after `first` visits each pair once and never compares a page with itself:
        // three pages that all overlap give three warnings, 1-2, 1-3 and 2-3.
        for (std::size_t second = first + 1; second < framed.size(); ++second) {
            if (framed[first].second.intersects(framed[second].second)) {
                warnings.push_back("pages '" + framed[first].first->rawValue() + "' and '" +
                                   framed[second].first->rawValue() + "' overlap in canvas space.");
            }
        }
    }
    return warnings;
}

} // namespace

// The editor's recovery tests documents at the same viewport, so both share one rule.
Size ZentikPipelineValidator::inferredViewport(const DesignDocument& document) {
    return inferredRecoveryViewport(document);
}

void ZentikPipelineValidator::validatePageFrames(const DesignDocument& document,
                                                 const ResolvedLayout& layout) {
    // Walks the raw page list rather than distinctPages, so a listed id without a node is looked
    // up too and fails if the layout has no entry for it.
    for (const NodeID& pageId : document.pages) {
        const ResolvedNodeLayout* entry = layout[pageId];
        if (entry == nullptr) {
            throw CLIError::pageLayoutMissing(pageId.rawValue());
        }
        const Rect& frame = entry->globalFrame;
        // The negated form also rejects NaN, which a test for `<= 0` would let through.
        if (!(frame.width > 0) || !(frame.height > 0)) {
            throw CLIError::pageSizeNotPositive(pageId.rawValue());
        }
    }
}

std::vector<std::string> ZentikPipelineValidator::warnings(const DesignDocument& document) {
    try {
        const ResolvedLayout layout = LayoutEngine{}.layout(document, inferredViewport(document));
        return warnings(document, layout);
    } catch (const std::exception&) {
        // Placement needs only the authored values, so it can still be reported when no layout
        // could be made.
        return placementWarnings(distinctPages(document));
    }
}

std::vector<std::string> ZentikPipelineValidator::warnings(const DesignDocument& document,
                                                           const ResolvedLayout& layout) {
    const auto pages = distinctPages(document);
    std::vector<std::string> result = placementWarnings(pages);
    std::vector<std::string> overlaps = overlapWarnings(pages, layout);
    result.insert(result.end(), std::make_move_iterator(overlaps.begin()),
                  std::make_move_iterator(overlaps.end()));
    return result;
}

ValidatedDrawing validatedDrawing(const DesignDocument& document) {
    // The order decides which error the caller sees: a document with both a render failure and an
    // empty page reports the render failure, because frames are checked last.
    document.validateTreeIntegrity();
    ResolvedLayout layout =
        LayoutEngine{}.layout(document, ZentikPipelineValidator::inferredViewport(document));
    std::vector<RenderCommand> commands = RenderCommandBuilder{}.buildCommands(document, layout);
    ZentikPipelineValidator::validatePageFrames(document, layout);
    return {std::move(layout), std::move(commands)};
}

ResolvedLayout runValidationPipeline(const DesignDocument& document) {
    return validatedDrawing(document).layout;
}

CheckedProject checkProjectBytes(std::string_view bytes) {
    ZentikProject project = ZentikProjectCodec{}.decode(bytes);
    // The drawing must be made before the return statement moves `project`, since it reads the
    // project's document.
    ValidatedDrawing drawing = validatedDrawing(project.document);
    return CheckedProject{std::move(project), std::move(drawing.layout), std::move(drawing.commands)};
}

std::string readProjectFileBytes(const std::filesystem::path& url) {
    return readFileText(url, ZentikProjectCodec::maximumFileBytes);
}

ValidatedFiles::ValidatedFiles(std::filesystem::path retainedFile) : retainedFile_(std::move(retainedFile)) {}

std::optional<ZentikProject> ValidatedFiles::checkCurrentContent(const std::filesystem::path& url) {
    const auto known = passedBytes_.find(url);
    // An empty result means the content already passed, not that it failed; failures leave this
    // method as exceptions.
    if (known != passedBytes_.end() && fileHoldsExactly(url, known->second)) {
        return std::nullopt;
    }
    std::string bytes = readProjectFileBytes(url);
    // Checking comes before remembering, so a throw keeps the earlier entry. If content A passed,
    // B fails and the file returns to A, the comparison alone accepts it.
    ZentikProject project = checkProjectBytes(bytes).project;
    passedBytes_.insert_or_assign(url, std::move(bytes));
    return project;
}

void ValidatedFiles::check(const std::filesystem::path& url) {
    std::optional<ZentikProject> project = checkCurrentContent(url);
    // Paths are compared as written, so the retained file must be spelled the way callers pass it.
    // When nothing was decoded, a project kept earlier stays, as it still matches the stored
    // bytes.
    if (project && url == retainedFile_) {
        retainedProject_ = std::move(project);
    }
}

ValidatedFiles::PassedFile ValidatedFiles::readRetained() {
    std::optional<ZentikProject> project = checkCurrentContent(retainedFile_);
    // The entry must exist here, because checkCurrentContent either found it, inserted it or
    // threw.
    const std::string& bytes = passedBytes_.at(retainedFile_);
    if (!project) {
        if (!retainedProject_) {
            // These bytes passed without a project being kept (recorded after a write): decode them now.
            project = checkProjectBytes(bytes).project;
        } else {
            project = std::move(retainedProject_);
        }
    }
    // Moving out of an optional leaves it holding a moved-from project, so without this reset the
    // next call would hand that over. After it, a second call on unchanged bytes decodes them
    // again.
    retainedProject_.reset();
    return PassedFile{bytes, std::move(*project)};
}

void ValidatedFiles::recordPassed(const std::filesystem::path& url, std::string bytes) {
    if (url == retainedFile_) {
        retainedProject_.reset(); // it was decoded from the bytes being replaced
    }
    // A later check compares the file with these bytes, so a file that holds anything else is
    // still checked in full.
    passedBytes_.insert_or_assign(url, std::move(bytes));
}

ValidationResult validateFile(const std::filesystem::path& url) {
    ValidationResult result{url, {}, {}};
    try {
        const CheckedProject checked = checkProjectBytes(readProjectFileBytes(url));
        // The pipeline's layout is the one the overlap check would make again: same document, same viewport.
        result.warnings = ZentikPipelineValidator::warnings(checked.project.document, checked.layout);
    } catch (...) {
        // Must run inside the handler, while there is a current exception to describe.
        result.errors = {describeCurrentException()};
        result.warnings.clear();
    }
    return result;
}

void validateWorkspace(const std::filesystem::path& folder) {
    // This cache lasts for one call, so nothing checked here is remembered for later.
    ValidatedFiles validatedFiles;
    validateWorkspace(folder, validatedFiles);
}

void validateWorkspace(const std::filesystem::path& folder, ValidatedFiles& validatedFiles) {
    const std::vector<std::filesystem::path> files = collectZentikFiles(folder);
    if (files.empty()) {
        throw CLIError::noProjectFiles(standardizedPath(folder).native());
    }
    std::string failures;
    for (const std::filesystem::path& file : files) {
        try {
            validatedFiles.check(file);
        } catch (...) {
            // The loop carries on after a failure so one error can name every failing file. The
            // leading line feed puts each on its own line and leaves none at the end.
            failures += "\n" + shownPath(file) + ": " + shownText(describeCurrentException());
        }
    }
    if (!failures.empty()) {
        throw CLIError::workspaceValidationFailed(failures);
    }
}

void printValidationResults(const std::vector<ValidationResult>& results, const CLIContext& context) {
    for (const ValidationResult& result : results) {
        if (result.passed()) {
            context.print("PASS " + shownPath(result.url));
        } else {
            context.print("FAIL " + shownPath(result.url));
            for (const std::string& error : result.errors) {
                context.print("  error: " + shownText(error));
            }
        }
        // Runs for both outcomes, but results from validateFile have warnings only after PASS.
        for (const std::string& warning : result.warnings) {
            context.print("  warning: " + shownText(warning));
        }
    }
}

} // namespace zentik::cli
