/*
 * Checks the document generated from a brand brief: ten pages in a row, most with a headline and
 * numbered cards, and a last page of design principles. With an empty brief the cards show stock
 * assumptions, and the table of cases then sets one field at a time to see which card text it
 * replaces or extends. The remaining tests call the function that adds the principles on its own,
 * to see what happens when its nodes, or one of their ids, already exist. Expected texts are
 * written out in full, so any rewording in the generator has to be repeated here.
 */
#include "DuzaziDurOred/Templates/BrandBriefDocument.hpp"

#include "GeneratedDocumentSupport.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::childIds;
using test_support::expectNode;
using test_support::expectNodes;
using test_support::pageIds;
using test_support::textOf;

// Dashes written as bytes, so the texts below cannot pick up a look-alike character.
#define EN_DASH "\xE2\x80\x93"
// Keep these as separate literals beside their neighbours, as in "4" EN_DASH "6". A hex escape
// takes in every hex digit that follows it, so writing the 6 straight after the last byte in the
// same literal would make it part of the escape.
#define EM_DASH "\xE2\x80\x94"

// The position in this list matters: the page names and the card names in the first test are
// matched to it by index, and the page's x follows from it too.
const std::vector<std::string> briefPageIds{
    "brand-overview",    "audience",        "personality", "visual-keywords", "references",
    "metaphors-explore", "metaphors-avoid", "assumptions", "open-questions",  "visual-references",
};

struct CardText {
    std::string id;
    std::string text;
};

TEST(BrandBriefDocumentTest, AnEmptyBriefGivesTenPagesOfAssumptions) {
    // The brief is value-initialised, so its optional texts are absent and its lists are empty,
    // which is the state that brings out the stock texts.
    const DesignDocument document = brandBriefDocument("Acme", "acme", ZentikBrandBriefInput{});

    EXPECT_EQ(pageIds(document), briefPageIds);
    const std::vector<std::string> names{
        "Brand Overview",       "Audience",           "Personality", "Visual Keywords", "References",
        "Metaphors To Explore", "Metaphors To Avoid", "Assumptions", "Open Questions",  "Visual References",
    };
    // Pages are 1440 wide with a gap of 80, so page k starts at 1520 * k. The title text on each
    // page repeats the page's name.
    for (std::size_t k = 0; k < briefPageIds.size(); ++k) {
        const std::string& id = briefPageIds[k];
        expectNode(document, {id, NodeType::page, names[k], std::nullopt, 1520.0 * static_cast<double>(k), 0,
                              1440, 1024, "#F8FAFC", std::nullopt, 0, 0, std::nullopt, std::nullopt,
                              std::nullopt, PositioningMode::inFlow});
        EXPECT_EQ(textOf(document, id + "-title"), names[k]);
    }
    // A literal check of the product for the last page: 1520 * 9 = 13680.
    EXPECT_EQ(document.find("visual-references")->authored.layout.x, 13680);

    // The brand name is worked into some of the stock texts, such as the first card's assumption
    // and the first open question, so Acme appears even though the brief is empty.
    const std::vector<CardText> texts{
        {"brand-overview-subtitle", "The strategic starting point for Acme."},
        {"brand-overview-section-1-body",
         "Assumption: Acme needs a concise product and audience description."},
        {"brand-overview-section-2-body",
         "Assumption: app icon, web presence, social avatar, and product surfaces."},
        {"audience-subtitle", "Who the identity must resonate with."},
        {"audience-section-1-body",
         "Assumption: early adopters who value clarity, trust, and polished product experiences."},
        {"personality-subtitle", "The emotional territory that should guide visual decisions."},
        {"personality-section-1-body", "clear  |  confident  |  warm  |  useful  |  modern"},
        {"visual-keywords-subtitle", "A shared language for judging concepts."},
        {"visual-keywords-section-1-body", "Assumption: calm confidence with a memorable, human touch."},
        {"visual-keywords-section-2-body",
         "Assumption: balanced, professional, and distinctive without feeling loud."},
        {"references-subtitle", "Competitors, inspirations, and visual neighborhoods to inspect."},
        {"references-section-1-body", "Add 3-5 brand or product references before finalizing the mark."},
        {"metaphors-explore-subtitle", "Ideas that could become form."},
        {"metaphors-explore-section-1-body", "companion  |  signal  |  flow  |  craft  |  system"},
        {"metaphors-avoid-subtitle", "Cliches and wrong turns to keep out of the icon."},
        {"metaphors-avoid-section-1-body",
         "generic target rings  |  random handles  |  unexplained initials  |  stock-like gradients"},
        {"assumptions-subtitle", "Visible assumptions the user should accept, reject, or edit."},
        {"assumptions-section-1-body", "No full brand book was provided.  |  The first pass should produce "
                                       "concept routes before final art.  |  "
                                       "All final icon art should remain editable with Zentik primitives."},
        {"open-questions-subtitle", "Questions that materially change the identity direction."},
        {"open-questions-section-1-body",
         "What should Acme never be mistaken for?  |  Should the identity feel more human, technical, "
         "premium, or "
         "playful?  |  Is a monogram allowed, or should the symbol avoid text entirely?"},
        {"visual-references-subtitle",
         "Professional icon examples built with Zentik primitives. Study silhouette, "
         "negative space and economy of means."},
    };
    for (const CardText& card : texts) {
        EXPECT_EQ(textOf(document, card.id), card.text) << card.id;
    }

    // One entry per page, in the order of the page ids. The last page has an empty entry because
    // it holds principles instead of cards.
    const std::vector<std::vector<std::string>> cardNames{{"One sentence", "Primary use"},
                                                          {"Primary audience"},
                                                          {"Traits"},
                                                          {"Desired emotion", "Risk level"},
                                                          {"References"},
                                                          {"Potential metaphors"},
                                                          {"Avoid"},
                                                          {"Working assumptions"},
                                                          {"Questions"},
                                                          {}};
    for (std::size_t k = 0; k < briefPageIds.size(); ++k) {
        const std::string& page = briefPageIds[k];
        std::vector<std::string> expectedChildren{page + "-title", page + "-subtitle"};
        // Card ids count from 1 while the names are indexed from 0, hence n - 1. On the first page
        // n = 2 gives brand-overview-section-2 and the name "Primary use".
        for (std::size_t n = 1; n <= cardNames[k].size(); ++n) {
            const std::string card = page + "-section-" + std::to_string(n);
            expectedChildren.push_back(card);
            EXPECT_EQ(document.find(card)->name, cardNames[k][n - 1]);
            EXPECT_EQ(textOf(document, card + "-title"), cardNames[k][n - 1]);
        }
        // The last page has further nodes after its headline, so this list would not match; its
        // children are compared in the test of the principles.
        if (page != "visual-references") {
            EXPECT_EQ(childIds(document, page + "-root"), expectedChildren) << page;
        }
    }
    EXPECT_NO_THROW(document.validateTreeIntegrity());
}

TEST(BrandBriefDocumentTest, GivenFieldsReplaceTheAssumptions) {
    struct Case {
        // The label only names the case in a failure message; cardBody is the id of the node whose
        // text is compared.
        const char* label;
        ZentikBrandBriefInput brief;
        std::string cardBody;
        std::string text;
    };
    // Takes a pointer to a member, so one helper can set either an optional text or a list, and
    // leaves the other fields as they were in an empty brief.
    const auto with = [](auto field, auto value) {
        ZentikBrandBriefInput brief;
        brief.*field = value;
        return brief;
    };
    using Texts = std::vector<std::string>;
    // Only a missing value brings out the assumption. An optional that holds an empty or blank
    // string counts as given and is shown unchanged, and a list with one empty entry gives an
    // empty text instead of the stock traits. Constraints are the exception to replacing: they are
    // appended after the three standing assumptions, so two constraints make a text of five parts.
    const std::vector<Case> cases{
        {"description",
         with(&ZentikBrandBriefInput::brandDescription, std::optional<std::string>("Maps for cyclists")),
         "brand-overview-section-1-body", "Maps for cyclists"},
        {"empty description", with(&ZentikBrandBriefInput::brandDescription, std::optional<std::string>("")),
         "brand-overview-section-1-body", ""},
        {"blank use", with(&ZentikBrandBriefInput::primaryUse, std::optional<std::string>("  ")),
         "brand-overview-section-2-body", "  "},
        {"audience", with(&ZentikBrandBriefInput::audience, std::optional<std::string>("Commuters")),
         "audience-section-1-body", "Commuters"},
        {"one empty trait", with(&ZentikBrandBriefInput::personality, Texts{""}),
         "personality-section-1-body", ""},
        {"traits", with(&ZentikBrandBriefInput::personality, Texts{"bold", "kind"}),
         "personality-section-1-body", "bold  |  kind"},
        {"emotion", with(&ZentikBrandBriefInput::emotion, std::optional<std::string>("joy")),
         "visual-keywords-section-1-body", "joy"},
        {"risk", with(&ZentikBrandBriefInput::riskLevel, std::optional<std::string>("high")),
         "visual-keywords-section-2-body", "high"},
        {"references", with(&ZentikBrandBriefInput::references, Texts{"Strava"}), "references-section-1-body",
         "Strava"},
        {"explore", with(&ZentikBrandBriefInput::metaphorsToExplore, Texts{"wheel"}),
         "metaphors-explore-section-1-body", "wheel"},
        {"avoid", with(&ZentikBrandBriefInput::metaphorsToAvoid, Texts{"pins", "globes"}),
         "metaphors-avoid-section-1-body", "pins  |  globes"},
        {"constraints", with(&ZentikBrandBriefInput::constraints, Texts{"Two colours", "No text"}),
         "assumptions-section-1-body",
         "No full brand book was provided.  |  The first pass should produce concept routes before final "
         "art.  |  "
         "All final icon art should remain editable with Zentik primitives.  |  Two colours  |  No text"},
    };
    for (const Case& entry : cases) {
        // Each case builds a fresh document, so a field set in one case cannot affect the next.
        const DesignDocument document = brandBriefDocument("Acme", "acme", entry.brief);
        EXPECT_EQ(textOf(document, entry.cardBody), entry.text) << entry.label;
    }
}

TEST(BrandBriefDocumentTest, TheLastPageHoldsTheVisualReferencePrinciples) {
    const DesignDocument document = brandBriefDocument("Acme", "acme", ZentikBrandBriefInput{});

    // The page has its ordinary headline first and then the principles' own title and intro. After
    // that, titles and bodies alternate, so the order of children is also the reading order.
    EXPECT_EQ(childIds(document, "visual-references-root"),
              (std::vector<std::string>{"visual-references-title", "visual-references-subtitle", "ref-title",
                                        "ref-intro", "principle-0-title", "principle-0-body",
                                        "principle-1-title", "principle-1-body", "principle-2-title",
                                        "principle-2-body", "principle-3-title", "principle-3-body",
                                        "principle-4-title", "principle-4-body"}));
    const std::string root = "visual-references-root";
    // In both helpers the node's name equals its text, so the text is passed once and used twice.
    // Titles are 640 wide in size 18, bodies 1280 wide in size 15.
    const auto title = [&](const std::string& id, double y, const std::string& text) {
        return test_support::ExpectedNode{id,        NodeType::text, text, root, 80, y,   640, 44,
                                          "#1E40AF", std::nullopt,   0,    0,    18, 700, text};
    };
    const auto body = [&](const std::string& id, double y, const std::string& text) {
        return test_support::ExpectedNode{id,        NodeType::text, text, root, 80, y,   1280, 44,
                                          "#334155", std::nullopt,   0,    0,    15, 500, text};
    };
    // Principle k has its title at y = 190 + 95 * k and its body 26 below. For k = 3 that gives
    // 475 and 501, and for k = 4 it gives 570 and 596. The two heading nodes are written out
    // because their names differ from their texts.
    expectNodes(document,
                {
                    {"ref-title", NodeType::text, "References Title", root, 80, 80, 640, 44, "#0F172A",
                     std::nullopt, 0, 0, 36, 800, "Visual Reference Principles"},
                    {"ref-intro", NodeType::text, "References Intro", root, 80, 130, 1280, 44, "#475569",
                     std::nullopt, 0, 0, 18, 500,
                     "Study these principles. Every professional mark below was built with 4" EN_DASH
                     "6 Zentik primitives (rect + ellipse only)."},
                    title("principle-0-title", 190, "1. Strong Silhouette First"),
                    body("principle-0-body", 216,
                         "Before color or detail, the overall shape must be recognizable at 32 px. Use one "
                         "dominant form + one "
                         "supporting accent."),
                    title("principle-1-title", 285, "2. Negative Space is the Real Shape"),
                    body("principle-1-body", 311,
                         "The area between your primitives often defines the personality more than the "
                         "shapes themselves. "
                         "Leave breathing room."),
                    title("principle-2-title", 380, "3. Optical Centering > Mathematical Center"),
                    body("principle-2-body", 406,
                         "Slightly raise circles and shift elements upward 3" EN_DASH "6 % " EM_DASH
                         " it feels more 'right' to the eye."),
                    title("principle-3-title", 475, "4. Limit Primitives Ruthlessly"),
                    body("principle-3-body", 501,
                         "Most great marks use 3" EN_DASH
                         "5 shapes total. If you need more than 7 in the Core Mark, you are "
                         "decorating, not designing."),
                    title("principle-4-title", 570, "5. Asymmetry Creates Memory"),
                    body("principle-4-body", 596,
                         "Perfect symmetry feels generic. One offset element (dot, bar, or smaller ellipse) "
                         "gives the mark "
                         "personality."),
                });
}

TEST(BrandBriefDocumentTest, ThePrinciplesGoIntoADocumentOnce) {
    DesignDocument document = brandBriefDocument("Acme", "acme", ZentikBrandBriefInput{});
    // A full copy is taken before the second call, so the comparison covers the entire document
    // and not only the principle nodes.
    const DesignDocument first = document;

    // The second call names a different parent, yet nothing is added there. What counts is that
    // the nodes exist somewhere in the document, not whether they are under the given parent.
    addBrandVisualReferences(document, "audience-root");
    EXPECT_TRUE(document == first);
}

TEST(BrandBriefDocumentTest, ARefusedPrincipleEndsTheListAndKeepsWhatWasAdded) {
    DesignDocument document = DesignDocument::empty("0.1");
    DesignNode page;
    page.id = NodeID("page");
    page.type = NodeType::page;
    document.addPage(page);
    DesignNode taken;
    // A node in the middle of the list is taken while the heading nodes are still free, so the
    // call starts adding and is stopped partway.
    taken.id = NodeID("principle-1-body");
    taken.type = NodeType::frame;
    document.addNode(taken, "page");

    addBrandVisualReferences(document, "page");
    // The node that was there first stays at the front, followed by what was added up to the
    // clash. The title of principle 1 remains without the body that belongs to it, since earlier
    // additions are not undone.
    EXPECT_EQ(childIds(document, "page"),
              (std::vector<std::string>{"principle-1-body", "ref-title", "ref-intro", "principle-0-title",
                                        "principle-0-body", "principle-1-title"}));
    // Nothing after the refused node is tried, so the later principles are absent even though
    // their ids are free.
    EXPECT_FALSE(document.contains("principle-2-title"));
}

TEST(BrandBriefDocumentTest, TheSlugDoesNotShowInTheContent) {
    ZentikBrandBriefInput brief;
    brief.audience = "Commuters";
    // The two documents differ only in the slug passed in, so their equality shows that it reaches
    // no node.
    EXPECT_TRUE(brandBriefDocument("Acme", "acme", brief) == brandBriefDocument("Acme", "other-slug", brief));
    // The same comparison with an empty brief must fail; otherwise the equality above could hold
    // just because the comparison overlooks the texts.
    EXPECT_FALSE(brandBriefDocument("Acme", "acme", brief) == brandBriefDocument("Acme", "acme", {}));
}

} // namespace
} // namespace zentik
