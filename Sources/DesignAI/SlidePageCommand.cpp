/*
 * Builds the command that adds a slide page: a page node holding one frame of the same size and
 * style. Ids are settled first, then position and style; after that the two nodes are linked and
 * stored in a copy of the document, which the returned command carries. The passed document is
 * only read, so a refusal at any step leaves it as it was. The page id has to be fixed before the
 * root id, because the root id is checked against it.
 */
#include "DesignAI/SlidePageCommand.hpp"

#include "DesignAI/AIPatchError.hpp"
#include "DesignAI/GeneratedIds.hpp"
#include "DesignCommands/CommandErrors.hpp"
#include "DesignCommands/PropertyRules.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>

namespace zentik {

namespace {

constexpr double pageSpacing = 120;

StyleProperties slideStyle(const CreateSlidePagePayload& payload) {
    StyleProperties style;
    style.fill = payload.fill.value_or(Paint::white);
    style.strokeWidth = 0;
    return style;
}

LayoutProperties slideLayout(const CreateSlidePagePayload& payload, double x, double y) {
    LayoutProperties layout;
    layout.x = x;
    layout.y = y;
    layout.width = Dimension::fixed(payload.width);
    layout.height = Dimension::fixed(payload.height);
    return layout;
}

DesignNode slideNode(NodeID id, NodeType type, std::string name, LayoutProperties layout,
                     StyleProperties style) {
    DesignNode node;
    node.id = std::move(id);
    node.type = type;
    node.name = std::move(name);
    node.authored = AuthoredProperties(std::move(layout), std::move(style));
    return node;
}

// Throws the editing command's "already exists" error, which the patch transaction reports as the
// operation's failure, as it does for createElement with a used id.
const NodeID& freeExplicitId(const NodeID& id, const DesignDocument& document,
                             const std::unordered_set<NodeID>& taken) {
    if (document.contains(id) || taken.contains(id)) {
        throw CommandError::nodeAlreadyExists(id);
    }
    return id;
}

std::unordered_set<NodeID> explicitIds(const CreateSlidePagePayload& payload) {
    std::unordered_set<NodeID> ids;
    if (payload.rootFrameId) {
        ids.insert(*payload.rootFrameId);
    }
    return ids;
}

} // namespace

double nextPageX(const DesignDocument& document, double width) {
    double rightEdge = 0;
    for (const NodeID& pageId : document.pages) {
        const DesignNode* page = document.find(pageId);
        // A listed id without a node is skipped and takes up no room.
        if (page == nullptr) {
            continue;
        }
        const double pageX = page->authored.layout.x.value_or(rightEdge);
        const double pageWidth = page->authored.layout.fixedWidth().value_or(width);
        // The gap is already part of the running edge: a single page at 0 with a fixed width of
        // 1000 gives 0 + 1000 + 120 = 1120. The maximum stops a page further left from pulling the
        // edge back; one at -500 with width 100 would give -280, so the edge stays at 0.
        rightEdge = std::max(rightEdge, pageX + pageWidth + pageSpacing);
    }
    return rightEdge;
}

ReplaceDocumentCommand createSlidePageCommand(const CreateSlidePagePayload& payload,
                                              const DesignDocument& document) {
    // Written so that NaN is refused too.
    if (!(payload.width > 0) || !(payload.height > 0)) {
        throw AIPatchError::invalidPayload(payload.op, "Slide page width and height must be greater than 0.");
    }
    // An explicit id must be free: storing the page under a used one would replace that node silently.
    const NodeID pageId = payload.pageId ? freeExplicitId(*payload.pageId, document, {})
                                         : uniqueNodeId(payload.name, "page", document, explicitIds(payload));
    const NodeID rootId = payload.rootFrameId ? freeExplicitId(*payload.rootFrameId, document, {pageId})
                                              : uniqueNodeId(payload.name, "root", document, {pageId});
    // The conditional walks the pages only when x is absent; value_or would call nextPageX every
    // time.
    const double x = payload.x ? *payload.x : nextPageX(document, payload.width);
    const double y = payload.y.value_or(0);
    const StyleProperties style = slideStyle(payload);

    DesignNode page = slideNode(pageId, NodeType::page, payload.name, slideLayout(payload, x, y), style);
    page.children = {rootId};
    // The frame shares the page's size and style but sits at 0, 0 instead of at the page's x and
    // y.
    DesignNode root =
        slideNode(rootId, NodeType::frame, payload.name + " Frame", slideLayout(payload, 0, 0), style);
    // The link is stored on both sides, here and in the page's children, so the two must change
    // together.
    root.parentId = pageId;

    DesignDocument replacement = document;
    replacement.nodesById.insertOrAssign(pageId, std::move(page));
    replacement.nodesById.insertOrAssign(rootId, std::move(root));
    replacement.pages.push_back(pageId);
    replacement.validateTreeIntegrity();
    // Once the operation's own refusals have passed, the size meets the rule every stored length meets.
    if (std::optional<std::string> problem = layoutValuesProblem(
            {.width = Dimension::fixed(payload.width), .height = Dimension::fixed(payload.height)})) {
        throw AIPatchError::invalidPayload(payload.op, std::move(*problem));
    }
    return ReplaceDocumentCommand("Create slide page", std::move(replacement));
}

} // namespace zentik
