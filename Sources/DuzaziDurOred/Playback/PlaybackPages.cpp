/*
 * Turns a document, its resolved layout and one flat draw list into per-page entries that both
 * players move into their slides or screens. scanPages first checks and walks the listed pages,
 * filling a map from node id to page position, then uses that map to sort the commands into pages.
 * The map has to be complete before the first command is looked up. A page that cannot be shown
 * comes back as a value, while a missing child is thrown.
 */
#include "DuzaziDurOred/Playback/PlaybackPages.hpp"

#include "DesignDocument/DocumentErrors.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace zentik {

std::string playbackPageProblemText(PlaybackErrorCase errorCase, const NodeID& pageId) {
    const std::string& id = pageId.rawValue();
    switch (errorCase) {
    case PlaybackErrorCase::missingPage:
        return "Page '" + id + "' is listed in document.pages but does not exist.";
    case PlaybackErrorCase::invalidPage:
        return "Node '" + id + "' is listed as a page but is not a Page node.";
    case PlaybackErrorCase::missingLayout:
        return "Page '" + id + "' has no resolved layout.";
    // No page to name here; PlaybackStartError::describe answers this case itself before it would
    // call this function.
    case PlaybackErrorCase::emptyDocument:
        break;
    }
    return "Page '" + id + "' cannot be shown.";
}

// With a page at x 1200, a node at x 1250 gets x 50 and one at x 1190 gets x -10; nothing is
// clipped to the page.
Rect inPageCoordinates(const Rect& frame, const Rect& pageFrame) noexcept {
    return Rect{frame.x - pageFrame.x, frame.y - pageFrame.y, frame.width, frame.height};
}

namespace playback {

namespace {

// Records every node below the page as lying on page `pageIndex`, parents before children. A node already
// recorded (listed twice, or under an earlier page) is not walked again, so no tree shape can loop.
void recordPlaybackPageNodes(const DesignDocument& document, const NodeID& pageId, std::size_t pageIndex,
                             std::unordered_map<NodeID, std::size_t>& pageIndexByNodeId) {
    // A page listed twice, or already reached below an earlier page, keeps its first position; its
    // later entry still exists but receives no commands.
    if (!pageIndexByNodeId.try_emplace(pageId, pageIndex).second) {
        return;
    }
    // The lookup is not tested for null, so the caller must have found the page already.
    std::vector<const DesignNode*> pending{document.find(pageId)};
    while (!pending.empty()) {
        const DesignNode* node = pending.back();
        pending.pop_back();
        // Every listed child is looked up before any subtree is entered, as listing the children does.
        const std::size_t firstChild = pending.size();
        // Children a, b, c are pushed in that order and reversed below to c, b, a, so the next pop
        // takes a.
        for (const NodeID& childId : node->children) {
            const DesignNode* child = document.find(childId);
            if (child == nullptr) {
                throw DesignDocumentError::childNotFound(childId);
            }
            // Recording on push, not on pop, keeps an id from waiting on the stack twice.
            if (pageIndexByNodeId.try_emplace(childId, pageIndex).second) {
                pending.push_back(child);
            }
        }
        // The first child is walked first.
        std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(firstChild), pending.end());
    }
}

// The command is taken by value, so the session's list keeps its canvas coordinates. Every
// alternative of the variant must have a `frame` for the visitor to compile.
RenderCommand playbackCommandInPage(RenderCommand command, const Rect& pageFrame) {
    std::visit([&pageFrame](auto& payload) { payload.frame = inPageCoordinates(payload.frame, pageFrame); },
               command);
    return command;
}

} // namespace

std::optional<std::size_t> Pages::pageIndexOf(const NodeID& id) const {
    const auto found = pageIndexByNodeId.find(id);
    if (found == pageIndexByNodeId.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::variant<Pages, PlaybackPageProblem> scanPages(const DesignDocument& document,
                                                   const ResolvedLayout& layout,
                                                   const std::vector<RenderCommand>& renderCommands) {
    Pages scanned;
    scanned.pages.reserve(document.pages.size());
    scanned.pageIndexByNodeId.reserve(document.nodesById.size());
    for (const NodeID& pageId : document.pages) {
        const DesignNode* page = document.find(pageId);
        if (page == nullptr) {
            return PlaybackPageProblem{PlaybackErrorCase::missingPage, pageId};
        }
        if (page->type != NodeType::page) {
            return PlaybackPageProblem{PlaybackErrorCase::invalidPage, pageId};
        }
        const ResolvedNodeLayout* pageLayout = layout[pageId];
        if (pageLayout == nullptr) {
            return PlaybackPageProblem{PlaybackErrorCase::missingLayout, pageId};
        }
        // The current size is the position this page is about to take, so the walk has to come
        // before the push_back.
        recordPlaybackPageNodes(document, pageId, scanned.pages.size(), scanned.pageIndexByNodeId);
        scanned.pages.push_back(Page{pageId, page->name, pageLayout->globalFrame, {}});
    }
    for (const RenderCommand& command : renderCommands) {
        // Commands of nodes on no listed page are dropped; the rest keep their relative order
        // within each page.
        if (const std::optional<std::size_t> index = scanned.pageIndexOf(commandNodeId(command))) {
            Page& page = scanned.pages[*index];
            page.commands.push_back(playbackCommandInPage(command, page.globalFrame));
        }
    }
    return scanned;
}

} // namespace playback

} // namespace zentik
