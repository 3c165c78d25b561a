/*
 * Draws a page of logo concepts from constant tables. logoExplorationDocument first adds the page,
 * then passes each route to addRouteFrame, which runs buildRouteFrame and absorbs the document's
 * refusals. A card is built from the outside in: frame, texts, groups, then the shapes inside
 * three of the groups. Nodes find their parents by ids composed from the card's id, so the order
 * of the calls and the spelling of the suffixes both matter.
 */
#include "DuzaziDurOred/Templates/LogoExplorationDocument.hpp"

#include "DuzaziDurOred/Templates/BrandStrategyPage.hpp"
#include "DuzaziDurOred/Templates/GeneratedNodes.hpp"

#include <array>
#include <cstddef>
#include <span>

namespace zentik {

namespace {

constexpr const char* pageId = "logo-exploration";
// The route cards are added under this id. addStrategyPage receives only pageId, so this text has
// to stay in step with the root id used there.
constexpr const char* rootId = "logo-exploration-root";
// The last two digits are the alpha value, 00, so the group frames do not cover the card.
constexpr const char* transparent = "#FFFFFF00";

// One concept as data: `style` selects the seed shapes, while `accent` and `ink` colour them and
// the first two swatches.
struct Route {
    const char* id;
    const char* name;
    const char* accent;
    const char* ink;
    const char* rationale;
    const char* style;
};

constexpr std::array<Route, 3> routes{{
    {"warm-companion", "Warm Companion", "#22C55E", "#0F172A", "Human, approachable, everyday utility.",
     "warm"},
    {"precise-system", "Precise System", "#2563EB", "#111827", "Structured, reliable, product-minded.",
     "precise"},
    {"organic-intelligence", "Organic Intelligence", "#A855F7", "#164E63",
     "Adaptive, memorable, more distinctive.", "organic"},
}};

// The suffix is joined to the card's id to make the group's id. Only the top edge is stored;
// buildRouteFrame chooses the other three values of the frame.
struct Group {
    const char* suffix;
    const char* name;
    double y;
};

// The suffixes "core-mark", "color-system" and "small-size-tests" are spelled again in
// buildRouteFrame, as parents and as a test, so renaming one here means renaming it there.
constexpr std::array<Group, 5> groups{{
    {"strategy-notes", "Strategy Notes", 128},
    {"background", "Background", 210},
    {"core-mark", "Core Mark", 258},
    {"color-system", "Color System", 530},
    {"small-size-tests", "Small Size Strip", 608},
}};

// The mark's own colours are chosen by role, so each route paints its seed with its accent and ink.
enum class SeedFill { accent, ink, white };

// The frame is given in the coordinates of the 220 x 220 Core Mark group, not of the card. Shapes
// are added in array order, the large accent base first and the smaller parts after it.
struct SeedShape {
    const char* suffix;
    NodeType type;
    const char* name;
    Rect frame;
    SeedFill fill;
    double cornerRadius;
};

constexpr std::array<SeedShape, 3> warmSeed{{
    {"container", NodeType::rect, "Container", {20, 16, 180, 180}, SeedFill::accent, 48},
    {"friend-circle", NodeType::ellipse, "Companion Circle", {48, 44, 92, 92}, SeedFill::white, 0},
    {"connect-dot", NodeType::ellipse, "Connection Dot", {130, 110, 42, 42}, SeedFill::ink, 0},
}};
constexpr std::array<SeedShape, 4> preciseSeed{{
    {"v-pill", NodeType::rect, "Vertical Stem", {78, 18, 64, 176}, SeedFill::accent, 32},
    {"h-bar", NodeType::rect, "Cross Bar", {36, 82, 148, 28}, SeedFill::ink, 14},
    {"node-top", NodeType::ellipse, "Node Top", {88, 28, 44, 44}, SeedFill::white, 0},
    {"node-bottom", NodeType::ellipse, "Node Bottom", {88, 140, 44, 44}, SeedFill::white, 0},
}};
constexpr std::array<SeedShape, 4> organicSeed{{
    {"main-body", NodeType::ellipse, "Main Body", {36, 36, 128, 112}, SeedFill::accent, 0},
    {"growth-left", NodeType::ellipse, "Growth Left", {18, 78, 64, 64}, SeedFill::white, 0},
    {"growth-right", NodeType::ellipse, "Growth Right", {118, 92, 56, 56}, SeedFill::white, 0},
    {"core-accent", NodeType::rect, "Core Accent", {82, 68, 36, 36}, SeedFill::ink, 8},
}};
// Any other style, whatever its letter case.
constexpr std::array<SeedShape, 3> fallbackSeed{{
    {"mark-base", NodeType::ellipse, "Core Symbol Base", {28, 24, 164, 164}, SeedFill::accent, 0},
    {"mark-cut", NodeType::rect, "Supporting Shape", {84, 72, 108, 76}, SeedFill::white, 28},
    {"mark-anchor", NodeType::ellipse, "Distinctive Anchor", {54, 52, 68, 68}, SeedFill::ink, 0},
}};

// The arrays differ in length, three or four shapes, hence the span. It points into constants that
// live as long as the program, so the caller may keep it.
std::span<const SeedShape> seedShapes(std::string_view style) {
    if (style == "warm") {
        return warmSeed;
    }
    if (style == "precise") {
        return preciseSeed;
    }
    if (style == "organic") {
        return organicSeed;
    }
    return fallbackSeed;
}

Paint seedPaint(SeedFill fill, const Paint& accent, const Paint& ink) {
    switch (fill) {
    case SeedFill::accent:
        return accent;
    case SeedFill::ink:
        return ink;
    // White leaves the switch and shares the final return, which also gives a value outside the
    // enumerators a defined colour.
    case SeedFill::white:
        break;
    }
    return "#FFFFFF";
}

// Whole numbers, because each size also becomes part of a node name, as in "52 Preview"; a double
// would put decimals there.
constexpr std::array<int, 4> previewSizes{52, 40, 30, 20};

// Lets DesignDocumentError escape at the first refused node; addRouteFrame catches it. Every child
// id begins with the card's id, so several cards can share one document as long as their own ids
// differ.
void buildRouteFrame(DesignDocument& document, const NodeID& parentId, const std::string& id,
                     const std::string& name, double x, double y, const Paint& accent, const Paint& ink,
                     const std::string& rationale, std::string_view style) {
    document.addNode(generatedNode(id, NodeType::frame, name, fixedLayout({x, y, 520, 720}),
                                   borderedStyle("#FFFFFF", "#E2E8F0", 1, 32)),
                     parentId);
    document.addNode(generatedNode(id + "-title", NodeType::text, "Route Name",
                                   fixedLayout({32, 28, 640, 44}), textStyle("#0F172A", 30, 850), name),
                     id);
    document.addNode(generatedNode(id + "-rationale", NodeType::text, "Strategy Notes",
                                   fixedLayout({32, 76, 450, 44}), textStyle("#475569", 18, 500), rationale),
                     id);
    for (const Group& group : groups) {
        // Compared as string_view because == between two `const char*` values would compare
        // addresses, not letters.
        const bool isCoreMark = std::string_view(group.suffix) == "core-mark";
        // The Core Mark gets a 220 x 220 square for the seed shapes. The other groups are strips
        // with equal side margins: 32 + 456 + 32 = 520, the card's width.
        const Rect frame = isCoreMark ? Rect{152, group.y, 220, 220} : Rect{32, group.y, 456, 58};
        document.addNode(generatedNode(id + "-" + group.suffix, NodeType::frame, group.name,
                                       fixedLayout(frame), filledStyle(transparent)),
                         id);
    }

    const std::string coreMarkId = id + "-core-mark";
    // The shape's suffix follows the card's id directly, without the group's name:
    // "warm-companion" and "container" give "warm-companion-container". A suffix must therefore
    // not repeat a group's suffix.
    for (const SeedShape& shape : seedShapes(style)) {
        document.addNode(generatedNode(id + "-" + shape.suffix, shape.type, shape.name,
                                       fixedLayout(shape.frame),
                                       filledStyle(seedPaint(shape.fill, accent, ink), shape.cornerRadius)),
                         coreMarkId);
    }

    const std::string colorSystemId = id + "-color-system";
    // The route's two colours come first, then two neutrals that are the same for every route.
    const std::array<Paint, 4> swatchFills{accent, ink, "#F8FAFC", "#FFFFFF"};
    for (std::size_t j = 0; j < swatchFills.size(); ++j) {
        // A step of 72 is the swatch width of 52 plus a gap of 20, so the fourth swatch spans 216
        // to 268. Ids count from 0 and names from 1: the first is "-swatch-0" and "Color Swatch
        // 1".
        const double left = 72 * static_cast<double>(j);
        document.addNode(generatedNode(id + "-swatch-" + std::to_string(j), NodeType::rect,
                                       "Color Swatch " + std::to_string(j + 1),
                                       fixedLayout({left, 8, 52, 42}),
                                       borderedStyle(swatchFills[j], "#CBD5E1", 4, 12)),
                         colorSystemId);
    }

    const std::string smallSizesId = id + "-small-size-tests";
    for (std::size_t j = 0; j < previewSizes.size(); ++j) {
        const double size = previewSizes[j];
        // The left edges keep the swatches' step of 72 while the circles shrink, so the gaps
        // widen: 20 after the 52 circle, 32 after the 40 and 42 after the 30.
        const double left = 72 * static_cast<double>(j);
        document.addNode(generatedNode(id + "-small-" + std::to_string(j), NodeType::ellipse,
                                       std::to_string(previewSizes[j]) + " Preview",
                                       fixedLayout({left, 8, size, size}), filledStyle(accent)),
                         smallSizesId);
    }
}

} // namespace

DesignDocument logoExplorationDocument(const std::string& brandName, std::string_view /*slug*/) {
    DesignDocument document = DesignDocument::empty(std::string(generatedDocumentSchemaVersion));
    // No text sections are passed, because the route cards fill the page instead. The page must be
    // added before the loop, which needs its root as parent.
    addStrategyPage(
        document, pageId, "Logo Exploration", 0, 1920, 1080, "#F7FAFC", brandName + " Logo Exploration",
        "Three concept routes. Replace assumptions with real brand insight before finalizing.", {});
    for (std::size_t i = 0; i < routes.size(); ++i) {
        const Route& route = routes[i];
        // The cards start at 72, 668 and 1264, with 76 between them; the last one ends at 1784,
        // inside the page width of 1920. Their bottom edge is at 224 + 720 = 944.
        addRouteFrame(document, rootId, route.id, route.name, 72 + 596 * static_cast<double>(i), 224,
                      route.accent, route.ink, route.rationale, route.style);
    }
    return document;
}

void addRouteFrame(DesignDocument& document, const NodeID& parentId, std::string_view id,
                   const std::string& name, double x, double y, const Paint& accent, const Paint& ink,
                   const std::string& rationale, std::string_view style) {
    try {
        buildRouteFrame(document, parentId, std::string(id), name, x, y, accent, ink, rationale, style);
    } catch (const DesignDocumentError&) {
        // Best effort, like the pages: the card ends where the document refused a node.
    }
}

} // namespace zentik
