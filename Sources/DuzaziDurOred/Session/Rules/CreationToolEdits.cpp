/*
 * Turns a creation tool's gesture into an edit that adds a shape, a text or an image placeholder.
 * Both edit builders first pick the parent from the press point, because the gesture's rectangle
 * is then converted to that parent's coordinates and the node's positioning depends on it. Two
 * tables supply the click sizes and the node kinds per tool. The document is only read, for free
 * ids among other things, and changes go out as commands with the new node selected.
 */
#include "DuzaziDurOred/Session/Rules/CreationToolEdits.hpp"

#include "DesignCommands/ImageCommands.hpp"
#include "DesignCommands/NodeLifecycleCommands.hpp"
#include "DesignDocument/AncestorWalk.hpp"
#include "DesignDocument/NodeTypeGroups.hpp"
#include "DesignInteraction/HitTestEngine.hpp"
#include "DesignInteraction/SnapEngine.hpp"
#include "DuzaziDurOred/Session/Rules/CanvasMoveRules.hpp"
#include "DuzaziDurOred/Session/Rules/DocumentPages.hpp"
#include "DuzaziDurOred/Session/State/EditorEdit.hpp"
#include "Platform/FirstFreeNumberedText.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

namespace zentik {

namespace {

constexpr std::string_view creationPlaceholderIdBase = "image";
constexpr std::string_view creationPlaceholderName = "Image";
// Asset ids are kept free among the document's images and node ids among its nodes, so each has
// its own base.
constexpr std::string_view creationPlaceholderAssetIdBase = "image-placeholder";
constexpr std::string_view creationPlaceholderAssetName = "Image Placeholder";
constexpr std::string_view creationPlaceholderReference = "placeholder";
constexpr std::string_view creationPlaceholderUndoLabel = "Create image placeholder";
constexpr std::string_view creationNewText = "New text";

// The size a click gives, per creation tool; the image tool's is the placeholder's.
struct CreationClickSize {
    EditorTool tool;
    Size size;
};

// A tool that reaches creationRectInParent needs a row here, even when the gesture is a drag,
// because the size is looked up first.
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

// This table also decides what createsShapeOrText accepts, so a new row widens both. The image
// tool is absent because its node needs an asset and is built by imagePlaceholderEdit.
constexpr std::array<CreationNodeRow, 4> creationNodeRows{{
    {EditorTool::frame, "frame", "Frame", NodeType::frame, CreationStyle::boxed},
    {EditorTool::rect, "rect", "Rectangle", NodeType::rect, CreationStyle::boxed},
    {EditorTool::ellipse, "ellipse", "Ellipse", NodeType::ellipse, CreationStyle::ellipse},
    {EditorTool::text, "text", "Text", NodeType::text, CreationStyle::text},
}};

// The tool must have a row, as the search result is dereferenced directly; createsShapeOrText
// tells whether it does.
const CreationNodeRow& creationNodeRow(EditorTool tool) {
    return *std::find_if(creationNodeRows.begin(), creationNodeRows.end(),
                         [tool](const CreationNodeRow& row) { return row.tool == tool; });
}

// Holds only for tools listed in creationClickSizes, since the found row is read without a check.
Size creationClickSize(EditorTool tool) {
    return std::find_if(creationClickSizes.begin(), creationClickSizes.end(),
                        [tool](const CreationClickSize& row) { return row.tool == tool; })
        ->size;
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
    // The fill applies to every kind; the switch adds the rest, so an ellipse gets no corner
    // radius and a text no stroke.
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

// The gesture's rectangle for the tool, snapped and moved into the parent's coordinates; none when it is not
// finite.
std::optional<Rect> creationRectInParent(const DesignDocument& document, const ResolvedLayout& layout,
                                         EditorTool tool, const CanvasGesture& gesture,
                                         const NodeID& parentId) {
    const Size clickSize = creationClickSize(tool);
    // A click yields no gesture rectangle, so the tool's own size is laid out from the press point
    // as top left corner: a frame clicked at (50, 60) spans 240 by 160 from there.
    const Rect gestureRect =
        creationGestureRect(gesture.from, gesture.to, gesture.modifiers)
            .value_or(Rect{gesture.from.x, gesture.from.y, clickSize.width, clickSize.height});
    // Snapping compares global frames, so it has to come before the parent's origin is subtracted.
    // A snapped x of 130 in a parent at 100 is stored as 30; a parent without a layout entry
    // leaves the coordinates global.
    Rect frame = snappedCreationRect(gestureRect, document, layout).frame;
    if (const ResolvedNodeLayout* parent = layout[parentId]) {
        frame.x -= parent->globalFrame.x;
        frame.y -= parent->globalFrame.y;
    }
    // Far-apart finite points can still overflow; such a rectangle would make the document unwritable.
    if (!frame.isFinite()) {
        return std::nullopt;
    }
    return frame;
}

DesignNode authoredNode(const DesignDocument& document, EditorTool tool, const EditorCreationOptions& options,
                        const Rect& frame, const NodeID& parentId) {
    const CreationNodeRow& row = creationNodeRow(tool);
    const bool isText = row.style == CreationStyle::text;
    // A text dragged no wider than the smallest side hugs its content: a 5 point drag is raised to
    // 8 and hugs, while 12 stays fixed at 12. A click has the table's 160 and is therefore fixed.
    // With Option the 5 point drag doubles to 16 and is fixed as well.
    const Dimension width = isText && !(frame.width > creationSmallestDraggedSide)
                                ? Dimension::hug()
                                : Dimension::fixed(frame.width);
    // A text's height follows its content, whatever height was dragged.
    const Dimension height = isText ? Dimension::hug() : Dimension::fixed(frame.height);

    DesignNode node;
    node.id = uniqueNodeID(document, row.idBase);
    node.type = row.type;
    node.name = row.name;
    node.authored.layout = creationLayout(frame, width, height, positioningMode(document, parentId));
    node.authored.style = creationStyle(row.style, options);
    if (isText) {
        node.authored.text = std::string(creationNewText);
    }
    return node;
}

} // namespace

bool createsShapeOrText(EditorTool tool) {
    return std::any_of(creationNodeRows.begin(), creationNodeRows.end(),
                       [tool](const CreationNodeRow& row) { return row.tool == tool; });
}

NodeID uniqueNodeID(const DesignDocument& document, std::string_view base) {
    // With frame and frame-2 in the document, the base frame gives frame-3. The search covers the
    // whole document, not just the parent's children.
    return NodeID(firstFreeNumberedText(
        base, [&document](const std::string& candidate) { return document.contains(NodeID(candidate)); }));
}

AssetID uniqueAssetID(const DesignDocument& document, std::string_view slug) {
    return AssetID(firstFreeNumberedText(slug, [&document](const std::string& candidate) {
        return document.assets.containsImage(AssetID(candidate));
    }));
}

PositioningMode positioningMode(const DesignDocument& document, const NodeID& parentId) {
    const DesignNode* parent = document.find(parentId);
    // A missing parent counts as freeform. Under a row or column the node is made absolute, so it
    // stays where it was drawn instead of being placed in line with its siblings.
    if (parent == nullptr || parent->authored.layout.direction == LayoutDirection::freeform) {
        return PositioningMode::inFlow;
    }
    return PositioningMode::absolute;
}

NodeID insertionParentId(const DesignDocument& document, const ResolvedLayout& layout,
                         const SelectionState& selection, Point point) {
    // A selected container wins over whatever lies on top of it, but only when the point is inside
    // its laid-out frame. A selected leaf is passed over, as it can't take children.
    if (const std::optional<NodeID> primary = selection.primaryNodeId()) {
        const DesignNode* selected = document.find(*primary);
        const ResolvedNodeLayout* entry = layout[*primary];
        if (selected != nullptr && !isLeafType(selected->type) && entry != nullptr &&
            entry->globalFrame.contains(point)) {
            return *primary;
        }
    }
    std::optional<HitTestResult> hit;
    try {
        // A throw leaves `hit` empty, so the choice falls through to the first page.
        hit = HitTestEngine().hitTest(point, document, layout, HitTestOptions(true, true));
    } catch (const Error&) {
        // A tree the hit test refuses has no node under the point.
    }
    if (hit) {
        // Leaves hold no children, so a node created over one goes into the container above it.
        const DesignNode* container = nearestSelfOrAncestor(
            document, hit->nodeId, [](const DesignNode& node) { return !isLeafType(node.type); });
        if (container != nullptr) {
            return container->id;
        }
    }
    // Last resort when neither the selection nor the hit gives a container; the literal id serves
    // only a document without a first page.
    return firstPageOf(document).value_or(NodeID("page"));
}

std::optional<EditorEdit> createdNodeEdit(const DesignDocument& document, const ResolvedLayout& layout,
                                          const SelectionState& selection, EditorTool tool,
                                          const EditorCreationOptions& options,
                                          const CanvasGesture& gesture) {
    // The press point decides the parent, so a drag that ends over another container still creates
    // the node where it began.
    const NodeID parentId = insertionParentId(document, layout, selection, gesture.from);
    const std::optional<Rect> frame = creationRectInParent(document, layout, tool, gesture, parentId);
    if (!frame) {
        return std::nullopt;
    }
    DesignNode node = authoredNode(document, tool, options, *frame, parentId);
    // Copied before the node is moved into the command, since the selection is set afterwards.
    const NodeID id = node.id;
    EditorEdit edit = singleCommandEdit(CreateNodeCommand(std::move(node), parentId));
    edit.selection = std::vector<NodeID>{id};
    return edit;
}

std::optional<EditorEdit> imagePlaceholderEdit(const DesignDocument& document, const ResolvedLayout& layout,
                                               const SelectionState& selection,
                                               const EditorCreationOptions& options,
                                               const CanvasGesture& gesture) {
    const NodeID parentId = insertionParentId(document, layout, selection, gesture.from);
    const std::optional<Rect> frame =
        creationRectInParent(document, layout, EditorTool::image, gesture, parentId);
    // Checked before any ids or commands are made, so an unusable rectangle gives no edit at all.
    if (!frame) {
        return std::nullopt;
    }
    const AssetID assetId = uniqueAssetID(document, creationPlaceholderAssetIdBase);
    ImageAsset asset{assetId, CanonicalText(creationPlaceholderAssetName),
                     AssetSource::referencedAsset(CanonicalText(creationPlaceholderReference))};
    // The placeholder has no picture to measure, so it takes the drawn size and matches the node's
    // frame.
    asset.pixelSize = frame->size();

    DesignNode node;
    node.id = uniqueNodeID(document, creationPlaceholderIdBase);
    node.type = NodeType::image;
    node.name = creationPlaceholderName;
    node.authored.layout =
        creationLayout(*frame, Dimension::fixed(frame->width), Dimension::fixed(frame->height),
                       positioningMode(document, parentId));
    node.authored.imageAssetId = assetId;
    node.authored.imageContentMode = options.imageContentMode;
    const NodeID id = node.id;

    std::vector<AnyEditorCommand> commands;
    // The asset goes in ahead of the node that refers to it by id. Both commands share one
    // transaction, so the placeholder is a single step.
    commands.emplace_back(ImportImageAssetCommand(std::move(asset)));
    commands.emplace_back(CreateNodeCommand(std::move(node), parentId));
    return EditorEdit{Transaction(std::string(creationPlaceholderUndoLabel), std::move(commands)),
                      std::vector<NodeID>{id}, std::nullopt};
}

} // namespace zentik
