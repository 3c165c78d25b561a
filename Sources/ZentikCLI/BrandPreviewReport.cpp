/*
 * Judges the structure of an icon page from its node tree, without looking at pixels. The page's
 * subtree is flattened into a list of nodes, and small helpers scan that list for groups,
 * primitives, shape sizes and text. The dark, mono and small-size checks instead scan the
 * lowercased names of the whole document, because such variants may stand on other pages. The
 * facts are stored in the report first and the warnings are then derived in a fixed order, after
 * those handed in by the caller.
 */
#include "ZentikCLI/BrandPreviewReport.hpp"

#include "Platform/LetterCase.hpp"

#include <algorithm>
#include <array>
#include <set>
#include <string_view>

namespace zentik::cli {

namespace {

// Keywords are in lower case because they are searched in lowercased names. This list and
// coreMarkNames serve different checks: a frame named "Core Container" counts as a core mark but
// matches no semantic keyword.
constexpr std::array<std::string_view, 12> semanticLayerKeywords{
    "strategy", "background", "core mark", "supporting", "color system", "small size",
    "do dont",  "do/dont",    "dark",      "mono",       "glyph",        "selection"};
constexpr std::array<std::string_view, 3> coreMarkNames{"core mark", "core-mark", "core container"};
// Plain digits match anywhere in a name, so "Icon 64 px" counts as a small-size test and "Icon
// 256" does not.
constexpr std::array<std::string_view, 5> smallSizeMarkers{"small size", "128", "64", "32", "16"};

constexpr std::size_t maximumRootChildren = 10;
constexpr std::int64_t minimumFlaggedPrimitives = 7;
constexpr double largeShapeMinimumWidth = 200;
constexpr double coreMarkMinimumSide = 380;
constexpr double largeTextMinimumFontSize = 90;

template <std::size_t N>
bool containsAny(std::string_view text, const std::array<std::string_view, N>& needles) {
    return std::any_of(needles.begin(), needles.end(),
                       [&](std::string_view needle) { return text.find(needle) != std::string_view::npos; });
}

bool isOneOf(NodeType type, std::initializer_list<NodeType> types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Each id must belong to a node, since the helpers dereference these pointers without a check. Ids
// from collectSubtreeIds meet this, as it drops those that have no node. The pointers refer into
// the document, which must outlive the list.
std::vector<const DesignNode*> nodesOf(const std::vector<NodeID>& ids, const DesignDocument& document) {
    std::vector<const DesignNode*> nodes;
    nodes.reserve(ids.size());
    for (const NodeID& id : ids) {
        nodes.push_back(document.find(id));
    }
    return nodes;
}

std::vector<std::string> lowercasedNames(const DesignDocument& document) {
    std::vector<std::string> names;
    names.reserve(document.nodesById.size());
    for (const auto& entry : document.nodesById) {
        names.push_back(lowercased(entry.value->name));
    }
    return names;
}

bool someNameContains(const std::vector<std::string>& names, std::string_view needle) {
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& name) { return name.find(needle) != std::string::npos; });
}

std::vector<std::string> semanticGroupsOf(const std::vector<const DesignNode*>& icon) {
    std::vector<std::string> groups;
    for (const DesignNode* node : icon) {
        // Only container types qualify, so a text or shape named "Background" is not a group.
        // Matching uses the lowercased name, but the name is stored as written.
        if (isOneOf(node->type, {NodeType::frame, NodeType::row, NodeType::column, NodeType::group}) &&
            containsAny(lowercased(node->name), semanticLayerKeywords)) {
            groups.push_back(node->name);
        }
    }
    std::stable_sort(groups.begin(), groups.end());
    return groups;
}

// Adds up the direct children of every core mark container in the icon. Two such frames holding 4
// and 3 shapes give 7, which is enough for the warning. Shapes deeper inside a nested group are
// not counted unless that group's own name matches too.
std::int64_t coreMarkPrimitiveCount(const std::vector<const DesignNode*>& icon,
                                    const DesignDocument& document) {
    std::int64_t count = 0;
    for (const DesignNode* node : icon) {
        if (!isOneOf(node->type, {NodeType::frame, NodeType::group}) ||
            !containsAny(lowercased(node->name), coreMarkNames)) {
            continue;
        }
        for (const NodeID& childId : node->children) {
            const DesignNode* child = document.find(childId);
            // A child id may have no node, so the lookup is checked before the type is read.
            if (child && isOneOf(child->type, {NodeType::text, NodeType::rect, NodeType::ellipse})) {
                ++count;
            }
        }
    }
    return count;
}

// Authored sizes, not resolved frames: the mark needs a shape wider than 200 whose longer fixed side reaches
// 380 (a height that is not fixed counts as 0).
bool coreMarkTooSmall(const std::vector<const DesignNode*>& icon) {
    for (const DesignNode* node : icon) {
        if (!isOneOf(node->type, {NodeType::rect, NodeType::ellipse})) {
            continue;
        }
        const std::optional<double> width = node->authored.layout.fixedWidth();
        // A missing width skips the shape, and so does a width of exactly 200.
        if (!width || !(*width > largeShapeMinimumWidth)) {
            continue;
        }
        const double height = node->authored.layout.fixedHeight().value_or(0);
        // One shape that is large enough settles the question. A 300 by 400 shape passes through
        // its height, while 300 wide without a fixed height compares 300 with 380 and the search
        // goes on.
        if (!(std::max(*width, height) < coreMarkMinimumSide)) {
            return false;
        }
    }
    // An icon with no rectangle or ellipse of fixed size also ends here and counts as too small.
    return true;
}

bool hasLargeText(const std::vector<const DesignNode*>& icon) {
    return std::any_of(icon.begin(), icon.end(), [](const DesignNode* node) {
        const std::optional<double>& fontSize = node->authored.style.fontSize;
        // The limit is exclusive: a font size of 90 passes and 91 is reported. Text without an
        // authored size is ignored.
        return node->type == NodeType::text && fontSize && *fontSize > largeTextMinimumFontSize;
    });
}

// Counts the children of the page's first child, taken as the root frame. If that id has no node,
// the page's own children are counted instead, so a page listing 3 ids whose first is unknown
// gives 3. An unknown or empty page gives 0.
std::int64_t directChildCount(const DesignNode* page, const DesignDocument& document) {
    if (page == nullptr) {
        return 0;
    }
    if (!page->children.empty()) {
        if (const DesignNode* rootFrame = document.find(page->children.front())) {
            return static_cast<std::int64_t>(rootFrame->children.size());
        }
    }
    return static_cast<std::int64_t>(page->children.size());
}

} // namespace

Json toJSON(const BrandPreviewReport& report) {
    return Json{{"document", report.document},
                {"page", toJSON(report.page)},
                {"exports", report.exports},
                {"containsText", report.containsText},
                {"rootDirectChildCount", report.rootDirectChildCount},
                {"semanticGroups", report.semanticGroups},
                {"hasDarkVariant", report.hasDarkVariant},
                {"hasMonoVariant", report.hasMonoVariant},
                {"hasSmallSizeTests", report.hasSmallSizeTests},
                {"warnings", report.warnings}};
}

std::vector<NodeID> collectSubtreeIds(const NodeID& start, const DesignDocument& document) {
    std::vector<NodeID> ids;
    std::set<NodeID> seen;
    // Children are pushed in reverse so that the first child is walked first.
    std::vector<NodeID> pending{start};
    // An explicit stack replaces recursion, so a deep tree cannot exhaust the call stack. For a
    // page with children A and B the stack holds B then A; A is popped, its children go on top,
    // and B waits until A's subtree is done.
    while (!pending.empty()) {
        const NodeID id = std::move(pending.back());
        pending.pop_back();
        const DesignNode* node = document.find(id);
        // The node is looked up first, so an unknown id is not marked as seen. Marking happens on
        // popping rather than pushing, which keeps a repeated node at the place where preorder
        // first meets it.
        if (node == nullptr || !seen.insert(id).second) {
            continue;
        }
        ids.push_back(id);
        pending.insert(pending.end(), node->children.rbegin(), node->children.rend());
    }
    return ids;
}

BrandPreviewReport brandPreviewReport(const std::filesystem::path& documentURL,
                                      const DesignDocument& document, const NodeID& pageId,
                                      std::vector<std::string> exportedFiles,
                                      std::vector<std::string> exportWarnings) {
    const DesignNode* page = document.find(pageId);
    const std::vector<const DesignNode*> icon = nodesOf(collectSubtreeIds(pageId, document), document);
    const std::vector<std::string> names = lowercasedNames(document);

    BrandPreviewReport report;
    report.document = documentURL.native();
    // A page id without a node still gives a usable report: the id stands in for the name and the
    // icon list is empty.
    report.page = PagePayload{pageId.rawValue(), page ? page->name : pageId.rawValue()};
    report.exports = std::move(exportedFiles);
    report.containsText = std::any_of(icon.begin(), icon.end(),
                                      [](const DesignNode* node) { return node->type == NodeType::text; });
    report.rootDirectChildCount = directChildCount(page, document);
    report.semanticGroups = semanticGroupsOf(icon);
    report.hasDarkVariant = someNameContains(names, "dark");
    report.hasMonoVariant = someNameContains(names, "mono");
    report.hasSmallSizeTests = std::any_of(names.begin(), names.end(), [](const std::string& name) {
        return containsAny(name, smallSizeMarkers);
    });

    // The alias refers to the report's own list, so each finding appended below lands behind the
    // export warnings.
    std::vector<std::string>& warnings = report.warnings = std::move(exportWarnings);
    if (report.containsText) {
        warnings.emplace_back(
            "Icon contains text or a monogram; confirm it remains legible and intentional at "
            "16/32 px. Consider removing unless brief explicitly requires a monogram.");
    }
    // Ten children are accepted and eleven are reported. The cast keeps the comparison between
    // signed values.
    if (report.rootDirectChildCount > static_cast<std::int64_t>(maximumRootChildren)) {
        warnings.push_back("Root frame has " + std::to_string(report.rootDirectChildCount) +
                           " direct children; group primitives into semantic layers before final handoff.");
    }
    // Six primitives pass without a warning and seven trigger it, although the advice in the text
    // aims at five or fewer.
    if (const std::int64_t primitives = coreMarkPrimitiveCount(icon, document);
        primitives >= minimumFlaggedPrimitives) {
        warnings.push_back("Core Mark group has " + std::to_string(primitives) +
                           " direct shape primitives. Simplify to 5 or fewer for a strong, recognizable "
                           "silhouette at small sizes.");
    }
    if (coreMarkTooSmall(icon)) {
        warnings.emplace_back(
            "Core mark occupies too little of the icon frame (< ~40%). Strengthen presence and "
            "improve optical centering before testing small sizes.");
    }
    if (hasLargeText(icon)) {
        warnings.emplace_back("Large text (font > 90) detected in icon page. This will collapse or become "
                              "unreadable at 32 px and below — remove or drastically reduce size.");
    }
    if (report.semanticGroups.empty()) {
        warnings.emplace_back(
            "No semantic groups detected; add layers like Background, Core Mark, Color System "
            "and Small Size Tests.");
    }
    if (!report.hasDarkVariant) {
        warnings.emplace_back("No dark variant detected.");
    }
    if (!report.hasMonoVariant) {
        warnings.emplace_back("No mono variant detected.");
    }
    if (!report.hasSmallSizeTests) {
        warnings.emplace_back("No small-size test strip detected.");
    }
    return report;
}

} // namespace zentik::cli
