#include "DesignCommands/NodeLifecycleCommands.hpp"
#include "DesignInteraction/CommentAnchorResolver.hpp"
#include "DesignInteraction/HitTestEngine.hpp"
#include "DesignInteraction/SnapEngine.hpp"
#include "DuzaziDurOred/Session/CanvasMoveRules.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace zentik {

namespace {

// A gesture that moved less than this on both axes is a click.
constexpr double creationClickThreshold = 4;
// A dragged rectangle is at least this long per side; a text node only narrower than that hugs its text.
constexpr double creationSmallestDraggedSide = 8;

constexpr std::string_view creationPlaceholderIdBase = "image";
constexpr std::string_view creationPlaceholderName = "Image";
constexpr std::string_view creationPlaceholderAssetIdBase = "image-placeholder";
constexpr std::string_view creationPlaceholderAssetName = "Image Placeholder";
constexpr std::string_view creationPlaceholderReference = "placeholder";
constexpr std::string_view creationPlaceholderUndoLabel = "Create image placeholder";
constexpr std::string_view creationNewText = "New text";
constexpr std::string_view creationCommentBody = "New comment";
// How far from a node a comment gesture may start and still pin to it.
constexpr double creationCommentNearbyThreshold = 32;

// The size a click gives, per creation tool; the image tool's is the placeholder's.
struct CreationClickSize {
    EditorTool tool;
    Size size;
};

constexpr std::array<CreationClickSize, 5> creationClickSizes{{
    {EditorTool::frame, {240, 160}},
    {EditorTool::rect, {160, 100}},
    {EditorTool::ellipse, {120, 120}},
    {EditorTool::text, {160, 40}},
    {EditorTool::image, {220, 150}},
}};

// Which options a created node's style takes.
enum class CreationStyle { boxed, ellipse, text };

// The node each shape and text tool creates.
struct CreationNodeRow {
    EditorTool tool;
    std::string_view idBase;
    std::string_view name;
    NodeType type;
    CreationStyle style;
};

constexpr std::array<CreationNodeRow, 4> creationNodeRows{{
    {EditorTool::frame, "frame", "Frame", NodeType::frame, CreationStyle::boxed},
    {EditorTool::rect, "rect", "Rectangle", NodeType::rect, CreationStyle::boxed},
    {EditorTool::ellipse, "ellipse", "Ellipse", NodeType::ellipse, CreationStyle::ellipse},
    {EditorTool::text, "text", "Text", NodeType::text, CreationStyle::text},
}};

bool createsShapeOrText(EditorTool tool) {
    return std::any_of(creationNodeRows.begin(), creationNodeRows.end(),
                       [tool](const CreationNodeRow& row) { return row.tool == tool; });
}

const CreationNodeRow& creationNodeRow(EditorTool tool) {
    return *std::find_if(creationNodeRows.begin(), creationNodeRows.end(),
                         [tool](const CreationNodeRow& row) { return row.tool == tool; });
}

Size creationClickSize(EditorTool tool) {
    return std::find_if(creationClickSizes.begin(), creationClickSizes.end(),
                        [tool](const CreationClickSize& row) { return row.tool == tool; })
        ->size;
}

// Leaves hold no children, so a node created over one goes into the container above it.
bool isCreationContainer(NodeType type) {
    return type != NodeType::text && type != NodeType::rect && type != NodeType::ellipse &&
           type != NodeType::image;
}

// From press P to release R: a click places the click size at P; a drag spans P and R, each side at least
// the smallest dragged side, square with Shift (the larger side) and centred on P with Option.
Rect creationGestureRect(Point press, Point release, CanvasModifierKeys modifiers, Size clickSize) {
    const double dx = std::abs(release.x - press.x);
    const double dy = std::abs(release.y - press.y);
    if (dx < creationClickThreshold && dy < creationClickThreshold) {
        return {press.x, press.y, clickSize.width, clickSize.height};
    }
    double width = std::max(dx, creationSmallestDraggedSide);
    double height = std::max(dy, creationSmallestDraggedSide);
    if (modifiers.contains(CanvasModifierKeys::shift)) {
        width = height = std::max(width, height);
    }
    if (modifiers.contains(CanvasModifierKeys::option)) {
        return {press.x - width, press.y - height, 2 * width, 2 * height};
    }
    return {std::min(press.x, release.x), std::min(press.y, release.y), width, height};
}

// The layout every created node starts with: at the rectangle's origin, freeform, no padding or gap, start
// alignment, pinned left and top.
LayoutProperties creationLayout(const Rect& frame, Dimension width, Dimension height,
                                PositioningMode positioning) {
    LayoutProperties layout;
    layout.x = frame.x;
    layout.y = frame.y;
    layout.width = width;
    layout.height = height;
    layout.positioning = positioning;
    return layout;
}

StyleProperties creationStyle(CreationStyle kind, const EditorCreationOptions& options) {
    StyleProperties style;
    style.fill = options.fill;
    switch (kind) {
    case CreationStyle::boxed:
        style.stroke = options.stroke;
        style.strokeWidth = options.strokeWidth;
        style.cornerRadius = options.cornerRadius;
        break;
    case CreationStyle::ellipse:
        style.stroke = options.stroke;
        style.strokeWidth = options.strokeWidth;
        break;
    case CreationStyle::text:
        style.fontSize = options.textSize;
        style.fontWeight = options.textWeight;
        break;
    }
    return style;
}

} // namespace

void EditorSession::setCreationOptions(EditorCreationOptions options, EditorTool tool) {
    EditorChrome chrome = state_.chrome;
    chrome.creationOptionsByTool.insert_or_assign(tool, std::move(options));
    applyChrome(std::move(chrome));
}

void EditorSession::setStickyCreation(bool isSticky, EditorTool tool) {
    if (definition(tool).behavior != EditorToolBehavior::oneShotCreation) {
        return;
    }
    EditorChrome chrome = state_.chrome;
    if (isSticky) {
        chrome.stickyCreationTools.insert(tool);
    } else {
        chrome.stickyCreationTools.erase(tool);
    }
    applyChrome(std::move(chrome));
}

std::optional<NodeID> EditorSession::performActiveTool(Point point) {
    return performActiveTool(point, point, CanvasModifierKeys());
}

std::optional<NodeID> EditorSession::performActiveTool(Point from, Point to, CanvasModifierKeys modifiers) {
    if (!from.isFinite() || !to.isFinite()) {
        return std::nullopt;
    }
    const EditorTool tool = state_.chrome.activeTool;
    std::optional<NodeID> created;
    if (createsShapeOrText(tool)) {
        created = createNodeForActiveTool(from, to, modifiers);
    } else if (tool == EditorTool::image) {
        created = createImagePlaceholder(from, to, modifiers);
    } else if (tool == EditorTool::comment) {
        // A persistent tool: it stays, and a comment is no node.
        createComment(from, to);
        return std::nullopt;
    } else {
        // Select, move and hand create nothing.
        return std::nullopt;
    }
    if (!created) {
        return std::nullopt;
    }
    if (!state_.chrome.stickyCreationTools.contains(tool)) {
        returnToPersistentToolIfNeeded(tool);
    }
    return created;
}

const EditorCreationOptions& EditorSession::creationOptions(EditorTool tool) const {
    if (const auto stored = state_.chrome.creationOptionsByTool.find(tool);
        stored != state_.chrome.creationOptionsByTool.end()) {
        return stored->second;
    }
    const std::map<EditorTool, EditorCreationOptions>& defaults = defaultCreationOptionsByTool();
    if (const auto preset = defaults.find(tool); preset != defaults.end()) {
        return preset->second;
    }
    return EditorCreationOptions::defaultRectangle();
}

std::optional<NodeID> EditorSession::createNodeForActiveTool(Point from, Point to,
                                                             CanvasModifierKeys modifiers) {
    const EditorTool tool = state_.chrome.activeTool;
    const NodeID parentId = insertionParentId(from);
    const std::optional<Rect> frame = creationRectInParent(tool, from, to, modifiers, parentId);
    if (!frame) {
        return std::nullopt;
    }
    DesignNode node = authoredNode(tool, *frame, parentId);
    const NodeID id = node.id;
    dispatch(CreateNodeCommand(std::move(node), parentId));
    assignEdited(state_.focus.selection, EditorSessionField::selection,
                 [&id](SelectionState& selection) { selection.select(id); });
    return id;
}

std::optional<NodeID> EditorSession::createImagePlaceholder(Point from, Point to,
                                                            CanvasModifierKeys modifiers) {
    const NodeID parentId = insertionParentId(from);
    const std::optional<Rect> frame = creationRectInParent(EditorTool::image, from, to, modifiers, parentId);
    if (!frame) {
        return std::nullopt;
    }
    const AssetID assetId = uniqueAssetID(creationPlaceholderAssetIdBase);
    ImageAsset asset{assetId, CanonicalText(creationPlaceholderAssetName),
                     AssetSource::referencedAsset(CanonicalText(creationPlaceholderReference))};
    asset.pixelSize = frame->size();

    DesignNode node;
    node.id = uniqueNodeID(creationPlaceholderIdBase);
    node.type = NodeType::image;
    node.name = creationPlaceholderName;
    node.authored.layout = creationLayout(*frame, Dimension::fixed(frame->width),
                                          Dimension::fixed(frame->height), positioningMode(parentId));
    node.authored.imageAssetId = assetId;
    node.authored.imageContentMode = creationOptions(EditorTool::image).imageContentMode;
    const NodeID id = node.id;

    DesignDocument replacement = state_.view.document;
    replacement.assets.insert(std::move(asset));
    replacement.addNode(std::move(node), parentId);
    dispatch(ReplaceDocumentCommand(std::string(creationPlaceholderUndoLabel), std::move(replacement)));
    assignEdited(state_.focus.selection, EditorSessionField::selection,
                 [&id](SelectionState& selection) { selection.select(id); });
    return id;
}

void EditorSession::createComment(Point from, Point to) {
    // Far-apart points can span a region too wide to write.
    if (!Point{to.x - from.x, to.y - from.y}.isFinite()) {
        return;
    }
    const CommentAnchor anchor = CommentAnchorResolver{creationCommentNearbyThreshold}.anchor(
        from, to, state_.view.document, state_.view.resolvedLayout);
    createComment(anchor, creationCommentBody);
}

void EditorSession::returnToPersistentToolIfNeeded(EditorTool tool) {
    if (definition(tool).behavior != EditorToolBehavior::oneShotCreation) {
        return;
    }
    EditorTool target = supports(state_.chrome.workspaceMode, state_.chrome.lastPersistentTool)
                            ? state_.chrome.lastPersistentTool
                            : EditorTool::select;
    if (definition(target).behavior == EditorToolBehavior::oneShotCreation) {
        target = EditorTool::select;
    }
    switchTool(target);
}

NodeID EditorSession::insertionParentId(Point point) const {
    if (const std::optional<NodeID> primary = state_.focus.selection.primaryNodeId()) {
        const DesignNode* selected = state_.view.document.find(*primary);
        const ResolvedNodeLayout* entry = state_.view.resolvedLayout[*primary];
        if (selected != nullptr && isCreationContainer(selected->type) && entry != nullptr &&
            entry->globalFrame.contains(point)) {
            return *primary;
        }
    }
    std::optional<HitTestResult> hit;
    try {
        hit = HitTestEngine().hitTest(point, state_.view.document, state_.view.resolvedLayout,
                                      HitTestOptions(true, true));
    } catch (const Error&) {
        // A tree the hit test refuses has no node under the point.
    }
    if (hit) {
        // Each step climbs to another node unless the parents form a cycle, which this bound ends.
        std::size_t stepsLeft = state_.view.document.nodesById.size();
        for (const DesignNode* node = state_.view.document.find(hit->nodeId);
             node != nullptr && stepsLeft > 0; --stepsLeft) {
            if (isCreationContainer(node->type)) {
                return node->id;
            }
            node = node->parentId ? state_.view.document.find(*node->parentId) : nullptr;
        }
    }
    return firstPageOf(state_.view.document).value_or(NodeID("page"));
}

std::optional<Rect> EditorSession::creationRectInParent(EditorTool tool, Point from, Point to,
                                                        CanvasModifierKeys modifiers,
                                                        const NodeID& parentId) const {
    Rect frame = snappedCreationRect(creationGestureRect(from, to, modifiers, creationClickSize(tool)));
    if (const ResolvedNodeLayout* parent = state_.view.resolvedLayout[parentId]) {
        frame.x -= parent->globalFrame.x;
        frame.y -= parent->globalFrame.y;
    }
    // Far-apart finite points can still overflow; such a rectangle would make the document unwritable.
    if (!frame.isFinite()) {
        return std::nullopt;
    }
    return frame;
}

Rect EditorSession::snappedCreationRect(const Rect& rect) const {
    try {
        return SnapEngine(canvasSnapTolerance)
            .snapMove(rect, {}, state_.view.document, state_.view.resolvedLayout)
            .frame;
    } catch (const Error&) {
        return rect;
    }
}

DesignNode EditorSession::authoredNode(EditorTool tool, const Rect& frame, const NodeID& parentId) const {
    const CreationNodeRow& row = creationNodeRow(tool);
    const bool isText = row.style == CreationStyle::text;
    const Dimension width = isText && !(frame.width > creationSmallestDraggedSide)
                                ? Dimension::hug()
                                : Dimension::fixed(frame.width);
    const Dimension height = isText ? Dimension::hug() : Dimension::fixed(frame.height);

    DesignNode node;
    node.id = uniqueNodeID(row.idBase);
    node.type = row.type;
    node.name = row.name;
    node.authored.layout = creationLayout(frame, width, height, positioningMode(parentId));
    node.authored.style = creationStyle(row.style, creationOptions(tool));
    if (isText) {
        node.authored.text = std::string(creationNewText);
    }
    return node;
}

} // namespace zentik
