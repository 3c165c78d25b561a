/*
 * Lays out one strategy page as a tree: the page, its root frame, the title and subtitle in the
 * root, then a card per section holding a label and a body text. Parents are added before their
 * children because addNode names the parent by id. The building code lets a refusal by the
 * document escape, and the public function catches it, which ends the page at that point.
 */
#include "DuzaziDurOred/Templates/BrandStrategyPage.hpp"

#include "DuzaziDurOred/Templates/GeneratedNodes.hpp"

#include <cstddef>

namespace zentik {

namespace {

// Clears the subtitle, whose box starts at 150 and is 44 high, by 46.
constexpr double cardTop = 240;
constexpr double cardPitch = 168; // a card of 132 and a gap of 36

// The separator goes before every entry but the first, so "clear" and "warm" give "clear  |
// warm". One entry stays as it is, and an empty list gives an empty text.
std::string joinedBody(const std::vector<std::string>& entries) {
    std::string text;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        if (index > 0) {
            text.append(brandBodySeparator);
        }
        text.append(entries[index]);
    }
    return text;
}

void addSection(DesignDocument& document, const NodeID& rootId, const std::string& sectionId,
                std::size_t number, double width, const BrandTextSection& section) {
    // The number counts from 1, so card 1 stands at 240 and card 3 at 576. It must not be 0, as
    // the unsigned subtraction would wrap to a huge value.
    const double top = cardTop + cardPitch * static_cast<double>(number - 1);
    // Leaves a margin of 80 on both sides: a page 1440 wide gets a card of 1280.
    document.addNode(generatedNode(sectionId, NodeType::frame, section.title,
                                   fixedLayout({80, top, width - 160, 132}),
                                   borderedStyle("#F8FAFC", "#E2E8F0", 1, 22)),
                     rootId);
    document.addNode(generatedNode(sectionId + "-title", NodeType::text, section.title + " Label",
                                   fixedLayout({28, 22, 640, 44}), textStyle("#0F172A", 22, 800),
                                   section.title),
                     sectionId);
    // Placed relative to the card, not the page. At a page width of 1440 the text is 1220 wide in
    // a card of 1280, which leaves 28 on the left and 32 on the right.
    document.addNode(generatedNode(sectionId + "-body", NodeType::text, section.title + " Body",
                                   fixedLayout({28, 62, width - 220, 44}), textStyle("#475569", 18, 500),
                                   joinedBody(section.body)),
                     sectionId);
}

void buildStrategyPage(DesignDocument& document, const std::string& id, const std::string& name, double x,
                       double width, double height, const Paint& background, const std::string& title,
                       const std::string& subtitle, const std::vector<BrandTextSection>& sections) {
    const std::string rootId = id + "-root";
    // The page goes in first, since the root names it as parent; the title, subtitle and cards in
    // turn need the root.
    document.addPage(generatedNode(id, NodeType::page, name,
                                   fixedLayout({x, 0, width, height}, PositioningMode::inFlow),
                                   filledStyle(background)));
    document.addNode(generatedNode(rootId, NodeType::frame, name + " Root",
                                   fixedLayout({0, 0, width, height}, PositioningMode::inFlow),
                                   filledStyle("#FFFFFF")),
                     id);
    document.addNode(generatedNode(id + "-title", NodeType::text, "Title", fixedLayout({80, 72, 640, 44}),
                                   textStyle("#0F172A", 56, 850), title),
                     rootId);
    document.addNode(generatedNode(id + "-subtitle", NodeType::text, "Subtitle",
                                   fixedLayout({82, 150, width - 164, 44}), textStyle("#475569", 24, 500),
                                   subtitle),
                     rootId);
    for (std::size_t index = 0; index < sections.size(); ++index) {
        const std::size_t number = index + 1;
        addSection(document, rootId, id + "-section-" + std::to_string(number), number, width,
                   sections[index]);
    }
}

} // namespace

void addStrategyPage(DesignDocument& document, std::string_view id, const std::string& name, double x,
                     double width, double height, const Paint& background, const std::string& title,
                     const std::string& subtitle, const std::vector<BrandTextSection>& sections) {
    try {
        // The id becomes an owned string here because the builder forms the other ids by appending
        // to it.
        buildStrategyPage(document, std::string(id), name, x, width, height, background, title, subtitle,
                          sections);
    } catch (const DesignDocumentError&) {
        // Generated pages are best effort: the page ends where the document refused a node.
    }
}

} // namespace zentik
