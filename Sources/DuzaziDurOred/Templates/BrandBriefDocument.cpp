/*
 * Builds the brand brief as a row of strategy pages. A table of pages is made from the brief
 * first, with a default text wherever the brief gives none, and each row of it goes to
 * addStrategyPage at its own x offset. The design principles are then placed under the root frame
 * of the "visual-references" page, so that page has to be in the document before them. Refusals by
 * the document stay inside both steps, so the caller gets the document even when it is only partly
 * filled.
 */
#include "DuzaziDurOred/Templates/BrandBriefDocument.hpp"

#include "DuzaziDurOred/Templates/BrandStrategyPage.hpp"
#include "DuzaziDurOred/Templates/GeneratedNodes.hpp"

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace zentik {

namespace {

using Entries = std::vector<std::string>;

constexpr double briefPageWidth = 1440;
constexpr double briefPageHeight = 1024;
constexpr double briefPagePitch = 1520; // pages stand 80 apart
constexpr const char* briefPageBackground = "#F8FAFC";
// Has to equal the id addStrategyPage derives for that page, its id plus "-root". If the page is
// renamed in briefPages and this is not, the contains check below fails and the principles are
// left out without an error.
constexpr const char* visualReferencesRootId = "visual-references-root";

// One row of the page table. The id is the prefix of the other node ids on the page, so two rows
// must not share one: the document refuses a taken id and the later page would be lost.
struct StrategyPage {
    const char* id;
    const char* name;
    // An owned string, unlike id and name, because the first page's subtitle is joined with the
    // brand name at run time.
    std::string subtitle;
    std::vector<BrandTextSection> sections;
};

// A given text counts even when it is empty; only an absent one gets the assumption.
Entries textOr(const std::optional<std::string>& text, std::string assumption) {
    // The braces make a list of one entry, so a single text goes through the same card code as a
    // real list.
    return {text ? *text : std::move(assumption)};
}

// A list counts as given once it has an entry, whatever the entries hold.
Entries listOr(const Entries& list, Entries defaults) {
    // Defaults are replaced as a whole, not topped up: a brief with the one trait "bold" shows
    // "bold" alone.
    return list.empty() ? std::move(defaults) : list;
}

// Unlike listOr this adds to the fixed entries instead of replacing them. They come first and the
// constraints follow in the brief's order, so two constraints give five entries and none gives
// three.
Entries workingAssumptions(const Entries& constraints) {
    Entries assumptions{
        "No full brand book was provided.",
        "The first pass should produce concept routes before final art.",
        "All final icon art should remain editable with Zentik primitives.",
    };
    assumptions.insert(assumptions.end(), constraints.begin(), constraints.end());
    return assumptions;
}

// The row order is the left-to-right page order, because the caller multiplies the row index by
// the pitch. The last row has no sections on purpose: cards would start at y 240 of its root,
// where the principles are laid out.
std::vector<StrategyPage> briefPages(const std::string& brand, const ZentikBrandBriefInput& brief) {
    return {
        {"brand-overview",
         "Brand Overview",
         "The strategic starting point for " + brand + ".",
         {{"One sentence",
           textOr(brief.brandDescription,
                  "Assumption: " + brand + " needs a concise product and audience description.")},
          {"Primary use",
           textOr(brief.primaryUse,
                  "Assumption: app icon, web presence, social avatar, and product surfaces.")}}},
        {"audience",
         "Audience",
         "Who the identity must resonate with.",
         {{"Primary audience",
           textOr(
               brief.audience,
               "Assumption: early adopters who value clarity, trust, and polished product experiences.")}}},
        {"personality",
         "Personality",
         "The emotional territory that should guide visual decisions.",
         {{"Traits", listOr(brief.personality, {"clear", "confident", "warm", "useful", "modern"})}}},
        {"visual-keywords",
         "Visual Keywords",
         "A shared language for judging concepts.",
         {{"Desired emotion",
           textOr(brief.emotion, "Assumption: calm confidence with a memorable, human touch.")},
          {"Risk level",
           textOr(brief.riskLevel,
                  "Assumption: balanced, professional, and distinctive without feeling loud.")}}},
        {"references",
         "References",
         "Competitors, inspirations, and visual neighborhoods to inspect.",
         {{"References",
           listOr(brief.references, {"Add 3-5 brand or product references before finalizing the mark."})}}},
        {"metaphors-explore",
         "Metaphors To Explore",
         "Ideas that could become form.",
         {{"Potential metaphors",
           listOr(brief.metaphorsToExplore, {"companion", "signal", "flow", "craft", "system"})}}},
        {"metaphors-avoid",
         "Metaphors To Avoid",
         "Cliches and wrong turns to keep out of the icon.",
         {{"Avoid", listOr(brief.metaphorsToAvoid, {"generic target rings", "random handles",
                                                    "unexplained initials", "stock-like gradients"})}}},
        {"assumptions",
         "Assumptions",
         "Visible assumptions the user should accept, reject, or edit.",
         {{"Working assumptions", workingAssumptions(brief.constraints)}}},
        {"open-questions",
         "Open Questions",
         "Questions that materially change the identity direction.",
         {{"Questions",
           {"What should " + brand + " never be mistaken for?",
            "Should the identity feel more human, technical, premium, or playful?",
            "Is a monogram allowed, or should the symbol avoid text entirely?"}}}},
        {"visual-references",
         "Visual References",
         "Professional icon examples built with Zentik primitives. Study silhouette, negative space and "
         "economy of "
         "means.",
         {}},
    };
}

// Holds pointers to literals only, which lets the table be constexpr. Each text also serves as the
// name of the node that shows it.
struct Principle {
    const char* title;
    const char* body;
};

// The size is written out, so a sixth entry does not compile until the 5 is raised. Removing an
// entry without lowering it would leave null pointers, from which no string can be built. The
// layout loop follows the size by itself; the fifth body starts at y 596, within the page height
// of 1024.
constexpr std::array<Principle, 5> principles{{
    {"1. Strong Silhouette First",
     "Before color or detail, the overall shape must be recognizable at 32 px. Use "
     "one dominant form + one supporting accent."},
    {"2. Negative Space is the Real Shape",
     "The area between your primitives often defines the personality more "
     "than the shapes themselves. Leave breathing room."},
    {"3. Optical Centering > Mathematical Center",
     "Slightly raise circles and shift elements upward 3\u20136 % \u2014 it feels more 'right' to the eye."},
    {"4. Limit Primitives Ruthlessly",
     "Most great marks use 3\u20135 shapes total. If you need more than 7 in the "
     "Core Mark, you are decorating, not designing."},
    {"5. Asymmetry Creates Memory",
     "Perfect symmetry feels generic. One offset element (dot, bar, or smaller "
     "ellipse) gives the mark personality."},
}};

// The frame is relative to the parent and, by fixedLayout's default, absolutely positioned, so
// each text stands exactly where its rectangle says and does not flow after the one before it.
DesignNode referenceText(std::string id, std::string name, const Rect& frame, const char* fill,
                         double fontSize, std::int64_t fontWeight, std::string text) {
    return generatedNode(std::move(id), NodeType::text, std::move(name), fixedLayout(frame),
                         textStyle(fill, fontSize, fontWeight), std::move(text));
}

} // namespace

DesignDocument brandBriefDocument(const std::string& brandName, std::string_view /*slug*/,
                                  const ZentikBrandBriefInput& brief) {
    DesignDocument document = DesignDocument::empty(std::string(generatedDocumentSchemaVersion));
    const std::vector<StrategyPage> pages = briefPages(brandName, brief);
    for (std::size_t k = 0; k < pages.size(); ++k) {
        const StrategyPage& page = pages[k];
        // Page 0 starts at x 0, page 1 at 1520 and page 9 at 13680. The name is passed twice, once
        // for the page node and once as the visible title.
        addStrategyPage(document, page.id, page.name, briefPagePitch * static_cast<double>(k), briefPageWidth,
                        briefPageHeight, briefPageBackground, page.name, page.subtitle, page.sections);
    }
    // addStrategyPage reports no failure and may have stopped before adding the root, so the root
    // is looked up instead of assumed.
    if (document.contains(visualReferencesRootId)) {
        addBrandVisualReferences(document, visualReferencesRootId);
    }
    return document;
}

void addBrandVisualReferences(DesignDocument& document, const NodeID& rootId) {
    // One try covers the whole list, so nothing is skipped over and resumed. A second call on the
    // same document is refused at "ref-title" and adds nothing.
    try {
        document.addNode(referenceText("ref-title", "References Title", {80, 80, 640, 44}, "#0F172A", 36, 800,
                                       "Visual Reference Principles"),
                         rootId);
        document.addNode(referenceText("ref-intro", "References Intro", {80, 130, 1280, 44}, "#475569", 18,
                                       500,
                                       "Study these principles. Every professional mark below was built with "
                                       "4\u20136 Zentik primitives (rect + ellipse only)."),
                         rootId);
        for (std::size_t i = 0; i < principles.size(); ++i) {
            const std::string prefix = "principle-" + std::to_string(i);
            // Principles stand 95 apart: for i = 2 the step is 190, which puts the title at y 380
            // and the body at y 406.
            const double step = 95 * static_cast<double>(i);
            const Principle& principle = principles[i];
            document.addNode(referenceText(prefix + "-title", principle.title, {80, 190 + step, 640, 44},
                                           "#1E40AF", 18, 700, principle.title),
                             rootId);
            document.addNode(referenceText(prefix + "-body", principle.body, {80, 216 + step, 1280, 44},
                                           "#334155", 15, 500, principle.body),
                             rootId);
        }
    } catch (const DesignDocumentError&) {
        // Best effort, like the pages: keep the principles added before the refusal.
    }
}

} // namespace zentik
