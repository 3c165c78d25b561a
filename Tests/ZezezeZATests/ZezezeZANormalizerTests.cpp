/*
 * Feeds small pieces of markup through the parser and the normaliser and compares the resulting
 * document, or the error, with an expected value. Most tests wrap a fragment in a page named P, so
 * the page has id p and a rectangle named R has id r. Two helpers catch one error type each, which
 * shows whether the markup side or the document model rejected the input. The remaining tests
 * cover attribute readings, generated ids, image assets and deep nesting.
 */
#include "ZezezeZA/ZezezeZA.hpp"
#include "ZezezeZA/ZezezeZAError.hpp"
#include "ZezezeZA/ZezezeZANormalizer.hpp"
#include "ZezezeZA/ZezezeZAParser.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

// The page takes the generated id p, so p is already in use when the content is read.
std::string onPage(const std::string& content) {
    return "<Page name=\"P\">" + content + "</Page>";
}

// Returns the markup error or nothing when the document is built. An error of the document model
// is not caught here and fails the calling test, so a match also proves which layer objected.
std::optional<ZezezeZAError> markupError(const std::string& markup) {
    try {
        ZezezeZA::document(markup);
    } catch (const ZezezeZAError& error) {
        return error;
    }
    return std::nullopt;
}

// Counterpart of markupError() for errors of the document model; here a markup error is the one
// that escapes to the test.
std::optional<DesignDocumentError> modelError(const std::string& markup) {
    try {
        ZezezeZA::document(markup);
    } catch (const DesignDocumentError& error) {
        return error;
    }
    return std::nullopt;
}

// Node ids from the first page down, depth first in document order.
std::vector<std::string> idsInDocumentOrder(const DesignDocument& document) {
    std::vector<std::string> ids;
    // Serves as a stack with its top at the back. Pages and children go on in reverse, so that the
    // first one is popped first: children a, b are pushed as b, a, and the children of a then come
    // out ahead of b.
    std::vector<NodeID> pending(document.pages.rbegin(), document.pages.rend());
    while (!pending.empty()) {
        const NodeID id = pending.back();
        pending.pop_back();
        ids.push_back(id.rawValue());
        const DesignNode* node = document.find(id);
        pending.insert(pending.end(), node->children.rbegin(), node->children.rend());
    }
    return ids;
}

// The node that `<Rect name="R" .../>` on a page becomes, as the normaliser builds it without attributes.
DesignNode plainRect() {
    // Id and parent follow from the names R and P, and the rest is left at the model's defaults. A
    // test can therefore compare complete nodes and notice a field that was set by mistake.
    DesignNode node;
    node.id = NodeID("r");
    node.type = NodeType::rect;
    node.name = "R";
    node.parentId = NodeID("p");
    return node;
}

// The attributes go into the tag as written, so a row must escape nothing beyond its C++ string.
// Must not be given an id or a second name, since the node is looked up as r.
DesignNode normalizedRect(const std::string& attributes) {
    const DesignDocument document = ZezezeZA::document(onPage("<Rect name=\"R\" " + attributes + "/>"));
    // node() returns an optional by value, so the node is copied out before that temporary ends.
    return *document.node(NodeID("r"));
}

// The line breaks and indents matter: they stand around the root, between elements and inside
// Headline, and the first test checks what becomes of them.
const std::string kPosterMarkup = R"(
<Page name="Poster" width="1080" height="1350" fill="#0B1020">
  <Column name="Content" x="96" y="120" width="888" gap="32">
    <Text name="Badge" size="22" weight="600" color="#8AB4FF">NEW RELEASE</Text>
    <Text name="Headline" size="96" weight="800" fill="#FFFFFF">
      Design
      together
    </Text>
    <Text name="Subtitle" size="32" color="#C8D0E0">People and agents on one canvas.</Text>
    <Row name="Stats" gap="24" width="fill">
      <Card name="Stat One" padding="24" radius="24" background="#151C33">
        <Text name="Stat One Text" size="28">One file</Text>
      </Card>
      <Card name="Stat Two" padding="24" radius="24" background="#151C33">
        <Text name="Stat Two Text" size="28">Many hands</Text>
      </Card>
      <Card name="Stat Three" padding="24" radius="24" background="#151C33">
        <Text name="Stat Three Text" size="28">No waiting</Text>
      </Card>
    </Row>
    <Button name="CTA" padding="20" radius="999" fill="#4F7CFF" role="primary-action">
      <Text name="CTA Label" size="28" weight="700">Start now</Text>
    </Button>
  </Column>
  <Ellipse name="Orb" x="760" y="-120" width="480" height="480" fill="#4F7CFF" opacity="0.35" positioning="overlay"/>
  <Rect name="Accent" x="0" y="1300" width="1080" height="50" fill="#4F7CFF" positioning="overlay"/>
</Page>
)";

TEST(ZezezeZANormalizerTest, SamplePosterBuildsOnePageWithReadableIds) {
    const DesignDocument document = ZezezeZA::document(kPosterMarkup);
    EXPECT_EQ(document.schemaVersion, "0.1");
    ASSERT_EQ(document.pages, std::vector<NodeID>{NodeID("poster")});
    // Parents come before their children and siblings keep the order of the markup. The ids are
    // the names in lower case with hyphens, as in Stat One Text to stat-one-text.
    EXPECT_EQ(
        idsInDocumentOrder(document),
        (std::vector<std::string>{"poster", "content", "badge", "headline", "subtitle", "stats", "stat-one",
                                  "stat-one-text", "stat-two", "stat-two-text", "stat-three",
                                  "stat-three-text", "cta", "cta-label", "orb", "accent"}));
    // One node per element, the page included; white space between tags must not add any.
    EXPECT_EQ(document.nodesById.size(), 16U);

    const DesignNode poster = *document.node(NodeID("poster"));
    EXPECT_EQ(poster.name, "Poster");
    EXPECT_EQ(poster.parentId, std::nullopt);
    EXPECT_EQ(poster.authored.layout.width, Dimension::fixed(1080));
    EXPECT_EQ(poster.authored.layout.height, Dimension::fixed(1350));
    EXPECT_EQ(poster.authored.style.fill, Paint::solid("#0B1020"));
    EXPECT_EQ(poster.authored.text, std::nullopt); // the white space between children is not kept

    EXPECT_EQ(document.node(NodeID("content"))->authored.layout.direction, LayoutDirection::column);
    EXPECT_EQ(document.node(NodeID("stats"))->authored.layout.direction, LayoutDirection::row);
    EXPECT_EQ(document.node(NodeID("stats"))->parentId, NodeID("content"));
    // Text is trimmed at its ends, but the line break and the six spaces before the second word
    // are kept as written.
    EXPECT_EQ(document.node(NodeID("headline"))->authored.text, "Design\n      together");
    EXPECT_EQ(document.node(NodeID("badge"))->authored.style.fontWeight, 600);
    EXPECT_EQ(document.node(NodeID("cta"))->metadata.semanticRole, "primary-action");
    EXPECT_EQ(document.node(NodeID("accent"))->authored.layout.positioning, PositioningMode::overlay);
    EXPECT_EQ(document.node(NodeID("orb"))->authored.style.opacity, 0.35);
}

TEST(ZezezeZANormalizerTest, MarkupErrorsInTheOrderTheyAreChecked) {
    // A row holds a complete markup and the single error expected from it. Several rows contain
    // two faults, and the one reported shows which check runs first.
    struct Row {
        std::string markup;
        ZezezeZAError error;
    };
    // The Frame root with a bad x reports the root, so attributes are read later. Tag names are
    // case-sensitive, hence page and rect fail. An image without a source still reports a bad x or
    // contentMode, so the source is looked for last. Names and explicit ids are trimmed: the text
    // node with spaces around its name is reported as Title, and an id of r between spaces clashes
    // with a plain r. An explicit p clashes with the page's generated id.
    const std::vector<Row> rows = {
        {"<Frame name=\"F\" x=\"bad\"/>", ZezezeZAError::invalidRoot("Frame")},
        {"<page name=\"P\"/>", ZezezeZAError::invalidRoot("page")},
        {"<Page/>", ZezezeZAError::missingRequiredAttribute("Page", "name")},
        {"<Page name=\" \n \"/>", ZezezeZAError::missingRequiredAttribute("Page", "name")},
        {onPage("<Circle name=\"C\"/>"), ZezezeZAError::unsupportedTag("Circle")},
        {onPage("<rect name=\"R\"/>"), ZezezeZAError::unsupportedTag("rect")},
        {onPage("<Text>Hi</Text>"), ZezezeZAError::missingRequiredAttribute("Text", "name")},
        {onPage("<Text name=\" Title \">Hi<Rect name=\"R\"/></Text>"),
         ZezezeZAError::invalidTextNode("Title")},
        {onPage("<Text name=\"T\">  \n\t </Text>"), ZezezeZAError::invalidTextNode("T")},
        {onPage("<Text name=\"T\"/>"), ZezezeZAError::invalidTextNode("T")},
        // An attribute error comes before the text checks.
        {onPage("<Text name=\"T\" x=\"?\"/>"),
         ZezezeZAError::invalidAttribute("Text", "x", "?", "expected a number")},
        {onPage("<Image name=\"I\"/>"), ZezezeZAError::missingRequiredAttribute("Image", "assetId or src")},
        {onPage("<Image name=\"I\" x=\"left\"/>"),
         ZezezeZAError::invalidAttribute("Image", "x", "left", "expected a number")},
        {onPage("<Image name=\"I\" contentMode=\"zoom\"/>"),
         ZezezeZAError::invalidAttribute("Image", "contentMode", "zoom",
                                         "expected 'fit', 'fill', or 'stretch'")},
        {onPage("<Image name=\"I\" src=\"a.png\" fit=\"Fill\"/>"),
         ZezezeZAError::invalidAttribute("Image", "fit", "Fill", "expected 'fit', 'fill', or 'stretch'")},
        // Layout before style, and within style the weight before the opacity.
        {onPage("<Rect name=\"R\" weight=\"bold\" x=\"z\"/>"),
         ZezezeZAError::invalidAttribute("Rect", "x", "z", "expected a number")},
        {onPage("<Rect name=\"R\" opacity=\"half\" weight=\"bold\"/>"),
         ZezezeZAError::invalidAttribute("Rect", "weight", "bold", "expected an integer")},
        {onPage("<Rect name=\"R\" id=\" r \"/><Rect name=\"S\" id=\"r\"/>"), ZezezeZAError::duplicateID("r")},
        {onPage("<Rect name=\"R\" id=\"p\"/>"), ZezezeZAError::duplicateID("p")},
        // The first problem in document order wins, depth first.
        {onPage("<Frame name=\"A\"><Circle name=\"C\"/></Frame><Square name=\"S\"/>"),
         ZezezeZAError::unsupportedTag("Circle")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.markup);
        // Markup that raises nothing gives an empty optional, which differs from any error, so the
        // row fails and does not pass unnoticed.
        EXPECT_EQ(markupError(row.markup), row.error);
    }
    EXPECT_STREQ(
        markupError(onPage("<Circle name=\"C\"/>"))->what(),
        "Unsupported ZezezeZA tag 'Circle'. Use one of: Page, Frame, Row, Column, Group, Text, Rect, "
        "Ellipse, Image, Button, Card.");
}

TEST(ZezezeZANormalizerTest, DocumentModelErrorsPassThroughUnchanged) {
    struct Row {
        std::string markup;
        DesignDocumentError error;
    };
    // Page is a known tag, so one nested in a Frame gets through the tag check and is turned down
    // by the model. The second row sets a constraint on an in-flow child of a Row. Both errors
    // speak of node ids, inner and x, not of the names in the markup.
    const std::vector<Row> rows = {
        {onPage("<Frame name=\"F\"><Page name=\"Inner\"/></Frame>"),
         DesignDocumentError::invalidParentForPage("inner")},
        {onPage("<Row name=\"R\"><Rect name=\"X\" constraintX=\"right\"/></Row>"),
         DesignDocumentError::invalidConstraints(
             "x", "Constraints apply only inside freeform containers or to absolute/overlay children.")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.markup);
        EXPECT_EQ(modelError(row.markup), row.error);
    }
}

TEST(ZezezeZANormalizerTest, ParseErrorsComeOutOfTheCombinedEntryPoint) {
    EXPECT_EQ(markupError(""), ZezezeZAError::parse("Input is empty."));
    // The rectangle is left open, so the page's closing tag arrives while Rect is still the
    // innermost element. The single quotes are accepted around the attribute value.
    EXPECT_EQ(markupError(onPage("<Rect name='R'>")),
              ZezezeZAError::parse("Closing tag 'Page' does not match opening tag 'Rect'."));
}

TEST(ZezezeZANormalizerTest, NodesWithoutAttributesTakeTheDefaults) {
    // Attributes with unknown names are passed over without an error and leave no trace in the
    // node.
    EXPECT_EQ(normalizedRect("unknown=\"ignored\" class=\"x\""), plainRect());
}

TEST(ZezezeZANormalizerTest, AttributeReadings) {
    struct Row {
        std::string attributes;
        // Applied to a plain rectangle to make the expected node. An empty function therefore says
        // that the attributes leave the defaults untouched.
        std::function<void(DesignNode&)> expect;
    };
    // Numbers may have white space around them, and white space alone counts as not given. Where
    // an attribute has several names, a fixed order decides and the losers are not even examined:
    // align with a bogus value does no harm beside alignItems. For the fill the order is fill,
    // background, color. Image attributes on a rectangle have no effect, so a contentMode of zoom
    // raises no error here.
    const std::vector<Row> rows = {
        {"x=\" 12 \" y=\"-3.5\"",
         [](DesignNode& n) {
             n.authored.layout.x = 12;
             n.authored.layout.y = -3.5;
         }},
        {"x=\"+7\" y=\"0x10\"",
         [](DesignNode& n) {
             n.authored.layout.x = 7;
             // Numbers accept hexadecimal notation: 0x10 is 16. The integer reading used for
             // weight does not.
             n.authored.layout.y = 16;
         }},
        {"x=\"\" y=\"  \"", [](DesignNode&) {}},
        {"size=\"1e2\"", [](DesignNode& n) { n.authored.style.fontSize = 100; }},
        {"weight=\"700\"", [](DesignNode& n) { n.authored.style.fontWeight = 700; }},
        {"weight=\" +700 \"", [](DesignNode& n) { n.authored.style.fontWeight = 700; }},
        {"weight=\"-9223372036854775808\"",
         [](DesignNode& n) { n.authored.style.fontWeight = std::numeric_limits<std::int64_t>::min(); }},
        {"width=\"fill\" height=\" 120 \"",
         [](DesignNode& n) {
             // Sizes take a keyword or a number, and a number becomes a fixed dimension. In the
             // row after this one hug gives the default, so nothing has to be set.
             n.authored.layout.width = Dimension::fill();
             n.authored.layout.height = Dimension::fixed(120);
         }},
        {"width=\"\" height=\"hug\"", [](DesignNode&) {}},
        {"positioning=\"absolute\"",
         [](DesignNode& n) { n.authored.layout.positioning = PositioningMode::absolute; }},
        {"padding=\"8\" gap=\"10\"",
         [](DesignNode& n) {
             // One number applies to all four sides.
             n.authored.layout.padding = Insets(8, 8, 8, 8);
             n.authored.layout.gap = 10;
         }},
        {"stroke=\"#ff0000 \" strokeWidth=\"2\" opacity=\"0.5\" radius=\"12\"",
         [](DesignNode& n) {
             // Colours are kept exactly as written, with the trailing space, unlike numbers; the
             // role below keeps its spaces too.
             n.authored.style.stroke = Paint::solid("#ff0000 ");
             n.authored.style.strokeWidth = 2;
             n.authored.style.opacity = 0.5;
             n.authored.style.cornerRadius = 12;
         }},
        {"role=\" hero \"", [](DesignNode& n) { n.metadata.semanticRole = " hero "; }},
        // Aliases: the first name present is read.
        {"align=\"center\"", [](DesignNode& n) { n.authored.layout.alignItems = LayoutAlignment::center; }},
        {"alignItems=\"end\" align=\"bogus\"",
         [](DesignNode& n) { n.authored.layout.alignItems = LayoutAlignment::end; }},
        {"justify=\"spaceBetween\"",
         [](DesignNode& n) { n.authored.layout.justifyContent = LayoutDistribution::spaceBetween; }},
        {"distribution=\"center\"",
         [](DesignNode& n) { n.authored.layout.justifyContent = LayoutDistribution::center; }},
        {"justifyContent=\"end\" justify=\"center\" distribution=\"x\"",
         [](DesignNode& n) { n.authored.layout.justifyContent = LayoutDistribution::end; }},
        {"constraintX=\"right\" constraintY=\"bottom\"",
         [](DesignNode& n) {
             // These are the second names for the two constraints, read when horizontalConstraint
             // and verticalConstraint are absent.
             n.authored.layout.constraints.horizontal = HorizontalConstraint::right;
             n.authored.layout.constraints.vertical = VerticalConstraint::bottom;
         }},
        {"horizontalConstraint=\"center\" constraintX=\"bad\" verticalConstraint=\"scale\" "
         "constraintY=\"bad\"",
         [](DesignNode& n) {
             // The longer names win, and the bad values under constraintX and constraintY are left
             // unread.
             n.authored.layout.constraints.horizontal = HorizontalConstraint::center;
             n.authored.layout.constraints.vertical = VerticalConstraint::scale;
         }},
        {"constraintRefWidth=\"100\"", [](DesignNode&) {}},
        {"constraintRefWidth=\"100\" constraintRefHeight=\" 200 \"",
         [](DesignNode& n) {
             // The reference size needs both parts. With a width of 100 alone, as in the row
             // before, it stays unset.
             n.authored.layout.constraints.referenceSize = Size{100, 200};
         }},
        {"fill=\"#111\" background=\"#222\" color=\"#333\"",
         [](DesignNode& n) { n.authored.style.fill = Paint::solid("#111"); }},
        {"background=\"#222\" color=\"#333\"",
         [](DesignNode& n) { n.authored.style.fill = Paint::solid("#222"); }},
        {"color=\"#333\"", [](DesignNode& n) { n.authored.style.fill = Paint::solid("#333"); }},
        {"fill=\"\"", [](DesignNode& n) { n.authored.style.fill = Paint::solid(""); }},
        // Image attributes are read on images only.
        {"assetId=\"logo\" src=\"a.png\" contentMode=\"zoom\"", [](DesignNode&) {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.attributes);
        // Built afresh for each row, so nothing set by an earlier row carries over.
        DesignNode expected = plainRect();
        row.expect(expected);
        EXPECT_EQ(normalizedRect(row.attributes), expected);
    }
}

TEST(ZezezeZANormalizerTest, InvalidAttributeValues) {
    struct Row {
        std::string attributes;
        // The name as the markup wrote it: a bad align is reported under align and not under
        // alignItems, and the same goes for justify and distribution.
        std::string attribute;
        // The value as the error shows it, which tells whether trimming came first. Numbers and
        // sizes are trimmed, so Fill loses its spaces; keywords are not, so overlay keeps its
        // leading space and is rejected because of it.
        std::string value;
        std::string reason;
    };
    const std::string number = "expected a number";
    // A number must use up the whole text, which rules out 12px, 50% and 4 8. Values that leave
    // the range of a double, such as -1e400, are refused along with inf and nan. A weight is a
    // decimal 64-bit integer: 700.0 and 0x10 have the wrong form, and the twenty-digit value
    // exceeds the largest one, which has nineteen digits. Keywords are case-sensitive, so Center
    // and Fill fail. A bad constraintRefHeight is an error even without its partner, although a
    // good one alone is ignored.
    const std::vector<Row> rows = {
        {"x=\" abc \"", "x", "abc", number},
        {"y=\"12px\"", "y", "12px", number},
        {"size=\"1e2e3\"", "size", "1e2e3", number},
        {"padding=\"4 8\"", "padding", "4 8", number},
        {"gap=\"-\"", "gap", "-", number},
        {"strokeWidth=\"thin\"", "strokeWidth", "thin", number},
        {"opacity=\"50%\"", "opacity", "50%", number},
        {"radius=\"r\"", "radius", "r", number},
        {"constraintRefHeight=\"h\"", "constraintRefHeight", "h", number},
        // A document holds finite numbers only.
        {"x=\"inf\"", "x", "inf", number},
        {"opacity=\" nan \"", "opacity", "nan", number},
        {"size=\"-1e400\"", "size", "-1e400", number},
        {"width=\"14E1020\"", "width", "14E1020", "expected a number, 'fill', or 'hug'"},
        {"height=\"-infinity\"", "height", "-infinity", "expected a number, 'fill', or 'hug'"},
        {"weight=\"700.0\"", "weight", "700.0", "expected an integer"},
        {"weight=\"12345678901234567890\"", "weight", "12345678901234567890", "expected an integer"},
        {"weight=\"0x10\"", "weight", "0x10", "expected an integer"},
        {"weight=\"+-7\"", "weight", "+-7", "expected an integer"},
        {"width=\"auto\"", "width", "auto", "expected a number, 'fill', or 'hug'"},
        {"height=\" Fill \"", "height", "Fill", "expected a number, 'fill', or 'hug'"},
        {"positioning=\" overlay\"", "positioning", " overlay",
         "expected 'inFlow', 'absolute', or 'overlay'"},
        {"positioning=\"\"", "positioning", "", "expected 'inFlow', 'absolute', or 'overlay'"},
        {"alignItems=\"Center\"", "alignItems", "Center", "expected 'start', 'center', or 'end'"},
        {"align=\"middle\"", "align", "middle", "expected 'start', 'center', or 'end'"},
        {"justify=\"middle\"", "justify", "middle", "expected 'start', 'center', 'end', or 'spaceBetween'"},
        {"distribution=\"around\"", "distribution", "around",
         "expected 'start', 'center', 'end', or 'spaceBetween'"},
        {"constraintX=\"top\"", "constraintX", "top", "expected 'left', 'right', 'center', or 'scale'"},
        {"verticalConstraint=\"left \"", "verticalConstraint", "left ",
         "expected 'top', 'bottom', 'center', or 'scale'"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.attributes);
        EXPECT_EQ(markupError(onPage("<Rect name=\"R\" " + row.attributes + "/>")),
                  ZezezeZAError::invalidAttribute("Rect", row.attribute, row.value, row.reason));
    }
}

TEST(ZezezeZANormalizerTest, EveryTagMakesItsNodeTypeAndDirection) {
    // One element of each kind that may stand on a page, with single letters as names so that the
    // ids below are those letters in lower case.
    const DesignDocument document = ZezezeZA::document(
        onPage("<Frame name=\"F\" size=\"18\"/><Row name=\"R\"/><Column name=\"C\"/><Group name=\"G\"/>"
               "<Text name=\"T\"> Line one\n  line two </Text><Rect name=\"X\"/><Ellipse name=\"E\"/>"
               "<Image name=\"I\" src=\"a.png\"/><Button name=\"B\"/><Card name=\"K\"/>"));
    struct Row {
        std::string id;
        NodeType type;
        LayoutDirection direction;
    };
    // Row and Column are the two tags that set a direction. Button and Card also hold children but
    // stay freeform.
    const std::vector<Row> rows = {
        {"p", NodeType::page, LayoutDirection::freeform},
        {"f", NodeType::frame, LayoutDirection::freeform},
        {"r", NodeType::row, LayoutDirection::row},
        {"c", NodeType::column, LayoutDirection::column},
        {"g", NodeType::group, LayoutDirection::freeform},
        {"t", NodeType::text, LayoutDirection::freeform},
        {"x", NodeType::rect, LayoutDirection::freeform},
        {"e", NodeType::ellipse, LayoutDirection::freeform},
        {"i", NodeType::image, LayoutDirection::freeform},
        {"b", NodeType::button, LayoutDirection::freeform},
        {"k", NodeType::card, LayoutDirection::freeform},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const std::optional<DesignNode> node = document.node(NodeID(row.id));
        // Stops the test at a missing node, since the lines below read through the optional.
        ASSERT_TRUE(node.has_value());
        EXPECT_EQ(node->type, row.type);
        EXPECT_EQ(node->authored.layout.direction, row.direction);
    }
    // Font size is accepted on a Frame as well; style attributes are not limited to text nodes.
    EXPECT_EQ(document.node(NodeID("f"))->authored.style.fontSize, 18);
    // The outer spaces go, while the line break and the indent of the second line stay.
    EXPECT_EQ(document.node(NodeID("t"))->authored.text, "Line one\n  line two");
}

TEST(ZezezeZANormalizerTest, GeneratedIdsFromSlugsAndPerBaseCounters) {
    struct Row {
        std::string content;
        std::vector<std::string> ids; // after the page's "p"
    };
    // A name is put in lower case, each run of other characters becomes one hyphen, and hyphens at
    // the ends are dropped: Step 2.5_final gives step-2-5-final. Letters beyond ASCII survive and
    // are lowered too. If nothing is left, the tag name serves as the base, so !!! and ... share
    // the base rect and become rect and rect-2. The first use of a base has no number, the second
    // has -2.
    const std::vector<Row> rows = {
        {"<Rect name=\"!!!\"/><Rect name=\"...\"/>", {"rect", "rect-2"}},
        {"<Card name=\"Card\"/><Card name=\"Card\"/><Card name=\"Card\"/>", {"card", "card-2", "card-3"}},
        {"<Text name=\"…\">x</Text><Group name=\"--\"/>", {"text", "group"}},
        {"<Rect name=\"Stat One Text\"/><Rect name=\"CTA Label\"/><Rect name=\"Step 2.5_final\"/>",
         {"stat-one-text", "cta-label", "step-2-5-final"}},
        {"<Rect name=\"--Hello__World--\"/><Rect name=\"  Ünïcødé  Näme \"/><Rect name=\"ΣΟΦΙΑ\"/>",
         {"hello-world", "ünïcødé-näme", "σοφια"}},
        // A decomposed accent stays with its letter.
        {"<Rect name=\"Cafe\xCC\x81 Bar\"/>", {"cafe\xCC\x81-bar"}},
        // Explicit ids are used as written (trimmed) and leave the counters alone.
        {"<Rect name=\"Box\" id=\" My Box \"/><Rect name=\"Box\"/><Rect name=\"Box\"/>",
         {"My Box", "box", "box-2"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.content);
        std::vector<std::string> expected{"p"};
        expected.insert(expected.end(), row.ids.begin(), row.ids.end());
        // The complete list is compared, page first, so both the ids and the order of their nodes
        // must fit.
        EXPECT_EQ(idsInDocumentOrder(ZezezeZA::document(onPage(row.content))), expected);
    }
}

TEST(ZezezeZANormalizerTest, IdClashesAreCaughtByTheNormaliserOrByTheModel) {
    // card-2 is generated for the second "Card" and again as the slug of "Card 2"; the counter does not test
    // it.
    EXPECT_EQ(modelError(onPage("<Card name=\"Card\"/><Card name=\"Card\"/><Card name=\"Card 2\"/>")),
              DesignDocumentError::duplicateNodeID("card-2"));
    // An explicit id equal to an earlier generated one is caught here; the reverse order only by the model,
    // even when the two nodes are otherwise identical.
    EXPECT_EQ(markupError(onPage("<Rect name=\"Rect\"/><Rect name=\"Other\" id=\"rect\"/>")),
              ZezezeZAError::duplicateID("rect"));
    // The explicit id rect is taken first. The second rectangle then generates rect from its name
    // without looking at ids in use, and the clash surfaces when the model is built.
    EXPECT_EQ(modelError(onPage("<Rect name=\"Other\" id=\"rect\"/><Rect name=\"Rect\"/>")),
              DesignDocumentError::duplicateNodeID("rect"));
    EXPECT_EQ(modelError(onPage("<Rect name=\"Rect\" id=\"rect\"/><Rect name=\"Rect\"/>")),
              DesignDocumentError::duplicateNodeID("rect"));
}

TEST(ZezezeZANormalizerTest, ImagesRegisterTheirAssets) {
    struct Row {
        std::string attributes;
        std::string assetId;
        AssetSource source;
    };
    // A source starting with a lower-case http or https scheme is remote. The match begins at the
    // first character and heeds case, so upper-case HTTP or a leading space makes a local path,
    // kept unchanged. Without an assetId the asset takes the node's id, here i. With both
    // attributes, assetId gives the key and src the source; assetId alone refers to an asset by
    // name.
    const std::vector<Row> rows = {
        {"src=\"https://example.com/a.png\"", "i", AssetSource::remoteURL("https://example.com/a.png")},
        {"src=\"http://example.com/a.png\"", "i", AssetSource::remoteURL("http://example.com/a.png")},
        {"assetId=\"logo\"", "logo", AssetSource::referencedAsset("logo")},
        {"assetId=\"logo\" src=\"Assets/logo.png\"", "logo", AssetSource::localPath("Assets/logo.png")},
        {"src=\"HTTP://x\"", "i", AssetSource::localPath("HTTP://x")},
        {"src=\" https://x\"", "i", AssetSource::localPath(" https://x")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.attributes);
        const DesignDocument document =
            ZezezeZA::document(onPage("<Image name=\"Img\" id=\"i\" " + row.attributes + "/>"));
        EXPECT_EQ(document.node(NodeID("i"))->authored.imageAssetId, AssetID(row.assetId));
        // Checked before the lookup, so an asset registered twice under different keys would be
        // caught.
        ASSERT_EQ(document.assets.size(), 1U);
        // The asset takes its display name from the image node, Img, and not from its id or
        // source.
        EXPECT_EQ(document.assets[AssetID(row.assetId)], (ImageAsset{row.assetId, "Img", row.source}));
    }
}

TEST(ZezezeZANormalizerTest, ImageContentModesAndSharedAssets) {
    // A and B share the key logo with different sources. C has a valid contentMode beside a bogus
    // fit, and D gives no mode at all.
    const DesignDocument document = ZezezeZA::document(
        onPage("<Image name=\"A\" assetId=\"logo\" src=\"first.png\" contentMode=\"cover\"/>"
               "<Image name=\"B\" assetId=\"logo\" src=\"second.png\" fit=\"stretch\"/>"
               "<Image name=\"C\" src=\"c.png\" contentMode=\"contain\" fit=\"bogus\"/>"
               "<Image name=\"D\" src=\"d.png\"/>"));
    // The markup word cover stands for the model's fill, just as contain stands for fit in C.
    EXPECT_EQ(document.node(NodeID("a"))->authored.imageContentMode, ImageContentMode::fill);
    EXPECT_EQ(document.node(NodeID("b"))->authored.imageContentMode, ImageContentMode::stretch);
    // contentMode comes before fit when both are present, so the bogus value is not read and
    // raises no error.
    EXPECT_EQ(document.node(NodeID("c"))->authored.imageContentMode, ImageContentMode::fit);
    EXPECT_EQ(document.node(NodeID("d"))->authored.imageContentMode, ImageContentMode::fit);
    EXPECT_EQ(document.node(NodeID("a"))->authored.imageAssetId, AssetID("logo"));
    EXPECT_EQ(document.node(NodeID("b"))->authored.imageAssetId, AssetID("logo"));
    // Four images make three assets: logo for A and B together, then c and d under their node ids.
    EXPECT_EQ(document.assets.size(), 3U);
    // The later image replaces the entry whole, so both name and source come from B, and A now
    // shows second.png too.
    EXPECT_EQ(document.assets[AssetID("logo")],
              (ImageAsset{"logo", "B", AssetSource::localPath("second.png")}));
}

TEST(ZezezeZANormalizerTest, DeepChainNormalises) {
    // The nesting must get through parsing, normalising and building the document, so a step that
    // limits its depth below this would fail here.
    constexpr std::size_t depth = 2'000;
    std::string markup = "<Page name=\"P\">";
    for (std::size_t level = 0; level < depth; ++level) {
        markup += "<Frame name=\"F\">";
    }
    for (std::size_t level = 0; level < depth; ++level) {
        markup += "</Frame>";
    }
    markup += "</Page>";
    // Calls the two stages one after the other, where the other tests go through the combined
    // entry point.
    const DesignDocument document = ZezezeZANormalizer().normalize(ZezezeZAParser().parse(markup));
    // The frames plus the page around them.
    EXPECT_EQ(document.nodesById.size(), depth + 1);
    // The outermost frame is f, the next f-2, and so on, so the number equals the level and the
    // innermost of 2000 frames is f-2000.
    const std::optional<DesignNode> deepest = document.node(NodeID("f-2000"));
    ASSERT_TRUE(deepest.has_value());
    // Its parent is one level up. With the check that f hangs below the page, this ties both ends
    // of the chain.
    EXPECT_EQ(deepest->parentId, NodeID("f-1999"));
    EXPECT_EQ(document.node(NodeID("f"))->parentId, NodeID("p"));
}

} // namespace
} // namespace zentik
