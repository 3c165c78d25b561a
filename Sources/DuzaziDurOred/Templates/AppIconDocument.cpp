/*
 * Generates the starting document for an app icon: three icon pages, a page of small-size previews
 * and two pages of notes, placed from left to right. Each page begins with addStrategyPage(); the
 * icon pages then restyle its root, drop its headline and add the mark, and the preview page adds
 * its cards. Child nodes find their parents through ids built from the page id, so a page must
 * exist before its content and a group before its shapes. A DesignDocumentError while content is
 * added is caught per page, leaving that page partial while the later ones are still attempted.
 */
#include "DuzaziDurOred/Templates/AppIconDocument.hpp"

#include "DuzaziDurOred/Templates/BrandStrategyPage.hpp"
#include "DuzaziDurOred/Templates/GeneratedNodes.hpp"
#include "DuzaziDurOred/Workspace/ProjectSlug.hpp"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace zentik {

namespace {

// The side of the square icon artboards and also the height of the preview and notes pages.
constexpr double iconSize = 1024;
constexpr double notesWidth = 1440;
constexpr const char* notesBackground = "#F8FAFC";
constexpr const char* transparent = "#FFFFFF00";

// iconColors() fills this by position, and the fields share one type, so reordering them would
// swap colors without a compile error.
struct IconColors {
    Paint plate;
    Paint plateStroke;
    Paint container;
    Paint inner;
    Paint signal;
    Paint bar;
};

// The flags combine rule by rule, so a page that is both dark and mono mixes the two palettes.
IconColors iconColors(const Paint& accent, bool dark, bool mono) {
    // The single color of a mono mark, chosen to contrast with the plate: white on dark, near
    // black on light.
    const Paint ink = dark ? "#FFFFFF" : "#111827";
    // Mono is tested before dark for container, signal and bar, while plate, stroke and inner
    // follow dark alone. A light mono page thus gets a #111827 container and bar with a white
    // signal, and its accent is not used.
    return IconColors{
        dark ? "#111827" : "#FFFFFF",
        dark ? "#334155" : "#D8E6EF",
        mono ? ink : accent,
        dark ? "#0F172A" : "#FFFFFF",
        mono ? "#FFFFFF" : (dark ? "#60A5FA" : "#1E40AF"),
        mono ? ink : (dark ? "#1E3A5F" : "#0F172A"),
    };
}

std::string variantName(bool dark, bool mono) {
    // Dark wins over mono, so a page with both flags is named "Dark Variant" although its colors
    // are mixed.
    if (dark) {
        return "Dark Variant";
    }
    return mono ? "Mono Variant" : "Light Variant";
}

// The strategy page's root keeps its place and geometry but takes the variant's name and a plain fill.
void restyleRoot(DesignDocument& document, const NodeID& rootId, bool dark, bool mono) {
    const DesignNode* root = document.find(rootId);
    if (root == nullptr) {
        return;
    }
    // find() gives read-only access, so a copy is changed and stored under the same id, replacing
    // the node while its remaining fields carry over.
    DesignNode restyled = *root;
    restyled.name = variantName(dark, mono);
    restyled.authored.style = filledStyle(dark ? "#0F172A" : "#FFFFFF");
    document.nodesById.insertOrAssign(rootId, std::move(restyled));
}

// An icon artboard has no headline: the mark fills it.
void removeHeadline(DesignDocument& document, const std::string& id) {
    try {
        document.removeNode(NodeID(id + "-title"));
        document.removeNode(NodeID(id + "-subtitle"));
    } catch (const DesignDocumentError&) {
        // Nothing to remove; the page is built all the same.
    }
}

// Expects the page's "-root" node to exist. Errors from addNode() are not handled here; they end
// the remaining steps and reach addIconPage().
void addIconContent(DesignDocument& document, const std::string& id, const IconColors& colors) {
    const NodeID rootId(id + "-root");
    const auto addGroup = [&](std::string_view groupName) {
        // The id follows from the group's name, so renaming a group changes its id as well. It is
        // returned for use as the parent of the shapes.
        std::string groupId = id + "-" + projectSlug(groupName);
        // Each group covers the whole artboard from 0,0, so the shapes inside can be given plain
        // artboard coordinates.
        document.addNode(generatedNode(groupId, NodeType::frame, std::string(groupName),
                                       fixedLayout({0, 0, iconSize, iconSize}), filledStyle(transparent)),
                         rootId);
        return groupId;
    };
    const std::string backgroundId = addGroup("Background");
    const std::string coreMarkId = addGroup("Core Mark");
    const std::string supportingId = addGroup("Supporting Shape");
    addGroup("Color System"); // left empty for the palette an agent settles on

    // Centered: 124 + 776 + 124 = 1024. The container below is centered likewise, with 240 + 544 +
    // 240.
    document.addNode(generatedNode(id + "-backplate", NodeType::rect, "Background Plate",
                                   fixedLayout({124, 124, 776, 776}),
                                   borderedStyle(colors.plate, colors.plateStroke, 4, 210)),
                     backgroundId);
    document.addNode(generatedNode(id + "-core-container", NodeType::rect, "Core Container",
                                   fixedLayout({240, 240, 544, 544}), filledStyle(colors.container, 160)),
                     coreMarkId);
    // Deliberately not centered in its numbers: the middle is at 480,440, up and to the left of
    // the artboard's 512,512.
    document.addNode(generatedNode(id + "-core-inner", NodeType::ellipse, "Core Inner",
                                   fixedLayout({320, 280, 320, 320}), filledStyle(colors.inner)),
                     coreMarkId);
    document.addNode(generatedNode(id + "-accent-dot", NodeType::ellipse, "Accent Signal",
                                   fixedLayout({620, 340, 92, 92}), filledStyle(colors.signal)),
                     supportingId);
    // Centered horizontally (320 + 384 + 320 = 1024); its lower edge at 728 stays within the
    // container, which ends at 784.
    document.addNode(generatedNode(id + "-ground-bar", NodeType::rect, "Grounding Bar",
                                   fixedLayout({320, 680, 384, 48}), filledStyle(colors.bar, 24)),
                     supportingId);
}

// The position in this list sets the card's column, and the number becomes part of the node ids,
// so sizes must not repeat.
constexpr std::array<int, 4> previewSizes{128, 64, 32, 16};

// One preview card; the arithmetic keeps its written order so the positions come out the same everywhere.
void addPreview(DesignDocument& document, const NodeID& rootId, int pixels, std::size_t index) {
    const double s = pixels;
    // Centers the mark on 90,72 of the card, 90 being half the card's width of 180. At 128 px it
    // starts at 26,8 and ends at 154,136, above the label at 164; at 16 px it starts at 82,64.
    const double cx = 90 - s * 0.5;
    const double cy = 72 - s * 0.5;
    // Carries no page id, unlike the icon shapes, so a document has room for one set of previews.
    const std::string id = "preview-" + std::to_string(pixels);
    // Cards start at 120, 380, 640 and 900, which leaves 80 between them; the last ends at 1080,
    // within the page's 1440.
    document.addNode(generatedNode(id, NodeType::frame, std::to_string(pixels) + " px Preview",
                                   fixedLayout({120 + 260 * static_cast<double>(index), 300, 180, 220}),
                                   borderedStyle("#FFFFFF", "#E2E8F0", 1, 24)),
                     rootId);
    document.addNode(generatedNode(id + "-container", NodeType::rect, "Scaled Container",
                                   fixedLayout({cx, cy, s, s}), filledStyle("#2563EB", s * 0.31)),
                     id);
    // Offsets and sizes are fractions of the container, so the mark keeps its proportions. At 128
    // px the inner circle is 64 wide and starts at 26 + 20.48 = 46.48.
    document.addNode(generatedNode(id + "-inner", NodeType::ellipse, "Scaled Inner",
                                   fixedLayout({cx + s * 0.16, cy + s * 0.08, s * 0.5, s * 0.5}),
                                   filledStyle("#FFFFFF")),
                     id);
    document.addNode(generatedNode(id + "-accent", NodeType::ellipse, "Scaled Accent",
                                   fixedLayout({cx + s * 0.59, cy + s * 0.16, s * 0.18, s * 0.18}),
                                   filledStyle("#1E40AF")),
                     id);
    document.addNode(generatedNode(id + "-label", NodeType::text, "Preview Label",
                                   fixedLayout({52, 164, 640, 44}), textStyle("#475569", 18, 700),
                                   std::to_string(pixels) + " px"),
                     id);
}

} // namespace

void addIconPage(DesignDocument& document, std::string_view id, const std::string& name, double x,
                 const std::string& /*brandName*/, const Paint& accent, bool dark, bool mono) {
    const std::string pageId(id);
    // Passed without title, subtitle or sections; the steps below then work on the nodes this call
    // created.
    addStrategyPage(document, pageId, name, x, iconSize, iconSize, dark ? "#07111F" : "#F8FAFC", "", "", {});
    restyleRoot(document, NodeID(pageId + "-root"), dark, mono);
    removeHeadline(document, pageId);
    try {
        addIconContent(document, pageId, iconColors(accent, dark, mono));
    } catch (const DesignDocumentError&) {
        // Best effort, like every generated page: it ends where the document refused a node.
    }
}

void addSmallSizePage(DesignDocument& document, const std::string& /*brandName*/, double x) {
    addStrategyPage(
        document, "small-size-tests", "Small Size Tests", x, notesWidth, iconSize, notesBackground,
        "Small Size Tests",
        "Check if the icon remains recognizable below 64 px. Update these previews after improving "
        "the Core Mark in App Icon or Exploration.",
        {});
    try {
        for (std::size_t index = 0; index < previewSizes.size(); ++index) {
            // The parent id has to match the page id given above plus "-root"; change both
            // together.
            addPreview(document, "small-size-tests-root", previewSizes[index], index);
        }
    } catch (const DesignDocumentError&) {
        // Best effort: the page ends where the document refused a node.
    }
}

DesignDocument appIconDocument(const std::string& brandName, std::string_view /*slug*/) {
    DesignDocument document = DesignDocument::empty(std::string(generatedDocumentSchemaVersion));
    // Icon pages start 1144 apart: the 1024 artboard and a gap of 120.
    addIconPage(document, "app-icon", "App Icon", 0, brandName, "#2563EB", false, false);
    addIconPage(document, "dark-variant", "Dark Variant", 1144, brandName, "#60A5FA", true, false);
    // With mono set, iconColors() ignores the accent given here.
    addIconPage(document, "mono-variant", "Mono Variant", 2288, brandName, "#111827", false, true);
    addSmallSizePage(document, brandName, 3432);
    // Wide pages start 1520 apart, 1440 plus a gap of 80: 3432, 4952, 6472. This subtitle is the
    // one place where the brand name enters the generated text.
    addStrategyPage(document, "decision-notes", "Decision Notes", 4952, notesWidth, iconSize, notesBackground,
                    "Decision Notes", "Explain why the selected icon belongs to " + brandName + ".",
                    {{"Concept", {"Primary metaphor: to be confirmed after brand brief review."}},
                     {"Scale", {"The symbol must remain recognizable at 32 px before final approval."}},
                     {"Risks", {"Avoid generic AI icon tropes and unexplained monogram dependence."}}});
    addStrategyPage(
        document, "do-dont", "Do Dont", 6472, notesWidth, iconSize, notesBackground, "Do / Don't",
        "Usage guardrails for the icon system.",
        {{"Do",
          {"Use the approved silhouette.", "Preserve clear space.", "Test on light and dark backgrounds."}},
         {"Don't",
          {"Do not add target rings, random handles, or generic glass effects.", "Do not crop the core mark.",
           "Do not use unapproved colors."}}});
    return document;
}

} // namespace zentik
