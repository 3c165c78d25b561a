/*
 * Compares the SVG export's text with exact expected strings, since attribute order, number format
 * and line breaks are all part of the result. svgText() runs the exporter for a whole document,
 * and element() asks the writer for one command without the surrounding root. The small builders
 * for styles and texts supply fixed defaults that the expected strings repeat, so a changed
 * default has to be changed in those strings too. Later tests feed values that SVG or XML does not
 * allow and check how they are dropped, limited or replaced.
 */
#include "DesignExporting/SVGEscaping.hpp"
#include "DesignExporting/SVGWriter.hpp"
#include "DesignExporting/ZentikExporter.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

// The options are given by position, so a change to the order of the members of
// ZentikExportOptions has to be followed here.
ZentikExportOptions svgOptions(ZentikExportBackground background = ZentikExportBackground::document()) {
    return ZentikExportOptions{
        ZentikExportFormat::svg, std::move(background), 1, std::nullopt, std::nullopt, false};
}

std::string svgText(const std::vector<RenderCommand>& commands, Size bounds,
                    ZentikExportBackground background = ZentikExportBackground::document()) {
    const std::vector<std::uint8_t> bytes = ZentikExporter().svg(
        commands, bounds, svgOptions(std::move(background)), DesignDocument::empty("0.1"), std::nullopt);
    return std::string(bytes.begin(), bytes.end());
}

// The document is empty and there is no workspace, so an image command finds no asset and yields
// the placeholder. The placeholder keeps such a case readable in a failed comparison.
std::string element(const RenderCommand& command) {
    return svgElement(command, DesignDocument::empty("0.1"), std::nullopt, false).value_or("<none>");
}

// No stroke, stroke width 1 and opacity 1: these are the stroke="none", stroke-width="1" and
// opacity="1" found in most expected strings.
RenderStyle solidStyle(const char* fill, double cornerRadius = 0) {
    return RenderStyle{Paint(ColorValue(fill)), std::nullopt, 1, 1, cornerRadius, {}};
}

// The frame's top is 100 and the font size 16, which together give the y of 116 in textStart. The
// frame's width and height do not show up in the element.
RenderText text(std::string content, std::optional<std::int64_t> weight = std::nullopt) {
    return RenderText{
        NodeID("t"), Rect{4, 100, 50, 20}, std::move(content), ColorValue("#111111"), 16, weight, 1};
}

// The part shared by the expected texts, up to just before font-weight. It fits only texts that
// keep the id, position, colour and size set by text().
const std::string textStart =
    R"(<text id="t" x="4" y="116" fill="#111111" )"
    R"(font-family="Inter, -apple-system, BlinkMacSystemFont, 'SF Pro Display', sans-serif" )"
    R"(font-size="16" )";

// The root line and the end tag each bring their own line break around the elements, so with no
// elements two breaks meet and leave an empty line.
TEST(SVGDocument, AnEmptyAreaHasAnEmptyLineBetweenRootAndEnd) {
    EXPECT_EQ(svgText({}, {390, 844}), "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"390\" "
                                       "height=\"844\" viewBox=\"0 0 390 844\">\n\n</svg>");
    EXPECT_EQ(svgText({}, {390, 844}, ZentikExportBackground::transparent()), svgText({}, {390, 844}));
}

// The background rectangle has no id, stroke or opacity and is written before the commands, which
// puts it beneath them. Its colour has six characters after the # and starts with hex digits, so
// it reads as a colour and is written as stored, with the quote and the < escaped.
TEST(SVGDocument, AColourBackgroundComesFirstWithFiveAttributes) {
    const std::vector<RenderCommand> commands{
        RenderRect{NodeID("r"), Rect{0, 0, 10, 10}, solidStyle("#000000")}};
    EXPECT_EQ(svgText(commands, {100.25, 50}, ZentikExportBackground::color("#FF\"00<")),
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100.25\" height=\"50\" viewBox=\"0 0 100.25 "
              "50\">\n"
              "  <rect x=\"0\" y=\"0\" width=\"100.25\" height=\"50\" fill=\"#FF&quot;00&lt;\"/>\n"
              "  <rect id=\"r\" x=\"0\" y=\"0\" width=\"10\" height=\"10\" rx=\"0\" fill=\"#000000\" "
              "stroke=\"none\" "
              "stroke-width=\"1\" opacity=\"1\"/>\n"
              "</svg>");
}

// The image in the middle names an asset the empty document lacks, so it yields no element. Its
// neighbours must then be joined exactly as if it had never been in the list.
TEST(SVGDocument, ElementsFollowTheCommandsInOrderAndSkipUnwrittenOnes) {
    const std::vector<RenderCommand> commands{
        RenderEllipse{NodeID("b"), Rect{0, 0, 2, 2}, solidStyle("#000000")},
        RenderImage{NodeID("gone"), AssetID("missing"), Rect{0, 0, 1, 1}, ImageContentMode::fit, {}, 1},
        RenderRect{NodeID("a"), Rect{0, 0, 2, 2}, solidStyle("#000000")},
    };
    const std::string svg = svgText(commands, {10, 10});
    EXPECT_LT(svg.find("<ellipse id=\"b\""), svg.find("<rect id=\"a\""));
    EXPECT_EQ(svg.find("gone"), std::string::npos);
    EXPECT_TRUE(svg.ends_with("opacity=\"1\"/>\n</svg>"));
    // An unwritten element leaves no trace, not even its line break.
    EXPECT_EQ(svg, svgText({commands[0], commands[2]}, {10, 10}));
    // With its only command unwritten, the document equals the empty one, including the empty
    // line.
    EXPECT_EQ(svgText({commands[1]}, {10, 10}), svgText({}, {10, 10}));
}

TEST(SVGElements, RectanglesAndEllipses) {
    RenderStyle stroked = solidStyle("#FF000080", 2.5);
    // A gradient fill is written as none, and the shadow set below leaves no trace in the element;
    // the stroke and the other attributes are still written.
    stroked.fill = Paint::linearGradient({{ColorValue("#000000"), 0}}, {0, 0}, {1, 1});
    stroked.stroke = Paint(ColorValue("#00FF00"));
    stroked.strokeWidth = 0.0004;
    stroked.opacity = 0.12345;
    stroked.effects = {StyleEffect{StyleEffect::Kind::shadow, ColorValue("#000000"), 1, 1, 4, 0.5}};
    // An ellipse is written by its centre and radii: the frame at (10, 20) of size 5 x 7 gives cx
    // = 10 + 2.5, cy = 20 + 3.5, rx = 2.5 and ry = 3.5. The default RenderStyle writes none for
    // both paints.
    const struct {
        RenderCommand command;
        std::string expected;
    } rows[] = {
        {RenderRect{NodeID("r"), Rect{10.00049, 0, 100, 20}, solidStyle("#FFFFFF", 4)},
         R"(<rect id="r" x="10" y="0" width="100" height="20" rx="4" fill="#FFFFFF" stroke="none" stroke-width="1" opacity="1"/>)"},
        {RenderRect{NodeID("g"), Rect{-0.0005, 1.5, 2, 3}, stroked},
         R"(<rect id="g" x="-0.001" y="1.5" width="2" height="3" rx="2.5" fill="none" stroke="#00FF00" stroke-width="0" opacity="0.123"/>)"},
        {RenderRect{NodeID("alpha"), Rect{0, 0, 1, 1}, solidStyle("#FF000080")},
         R"(<rect id="alpha" x="0" y="0" width="1" height="1" rx="0" fill="#FF000080" stroke="none" stroke-width="1" opacity="1"/>)"},
        {RenderEllipse{NodeID("e"), Rect{0, 0, 25, 10}, RenderStyle{}},
         R"(<ellipse id="e" cx="12.5" cy="5" rx="12.5" ry="5" fill="none" stroke="none" stroke-width="1" opacity="1"/>)"},
        {RenderEllipse{NodeID("e2"), Rect{10, 20, 5, 7}, solidStyle("#ABCDEF")},
         R"(<ellipse id="e2" cx="12.5" cy="23.5" rx="2.5" ry="3.5" fill="#ABCDEF" stroke="none" stroke-width="1" opacity="1"/>)"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(element(row.command), row.expected);
    }
}

// SVG places text by its baseline, and the writer puts that one font size below the frame's top. A
// missing weight is written as 400, and -100 is raised to 1.
TEST(SVGElements, TextSitsOneFontSizeBelowItsTopWithAWholeWeight) {
    EXPECT_EQ(element(text("Hello")), textStart + R"(font-weight="400" opacity="1">Hello</text>)");
    EXPECT_EQ(element(text("Hello", 650)), textStart + R"(font-weight="650" opacity="1">Hello</text>)");
    EXPECT_EQ(element(text("", -100)), textStart + R"(font-weight="1" opacity="1"></text>)");

    RenderText sized = text("x");
    // A fractional size moves the baseline with it: 100 + 12.75 = 112.75.
    sized.fontSize = 12.75;
    sized.opacity = 0.5;
    EXPECT_EQ(element(sized),
              R"(<text id="t" x="4" y="112.75" fill="#111111" )"
              R"(font-family="Inter, -apple-system, BlinkMacSystemFont, 'SF Pro Display', sans-serif" )"
              R"(font-size="12.75" font-weight="400" opacity="0.5">x</text>)");
}

// A stored file may hold values SVG forbids: such an attribute is left out or brought into SVG's range.
TEST(SVGElements, ValuesSVGForbidsAreLeftOutOrBroughtIntoRange) {
    const auto sizedText = [](double fontSize, std::optional<std::int64_t> weight) {
        RenderText sized = text("x", weight);
        sized.fontSize = fontSize;
        return sized;
    };
    // Repeated apart from textStart because a font size of 0 or less is left out, and textStart
    // ends with that attribute.
    const std::string family =
        R"(font-family="Inter, -apple-system, BlinkMacSystemFont, 'SF Pro Display', sans-serif" )";
    // The negative corner radius and stroke width must both come out as 0.
    RenderStyle negative = solidStyle("#000000", -3);
    negative.strokeWidth = -2;
    // A font size that is left out still counts for the position: -5 gives y = 100 - 5 = 95.
    // Weights are held between 1 and 1000, so 1001 and the largest integer both give 1000. A
    // negative width or height becomes 0, but an ellipse's centre is still taken from the stored
    // frame: x = 10 and width -10 give cx = 5 with rx = 0.
    const struct {
        const char* name;
        RenderCommand command;
        std::string expected;
    } rows[] = {
        {"negative font size", sizedText(-5, std::nullopt),
         R"(<text id="t" x="4" y="95" fill="#111111" )" + family +
             R"(font-weight="400" opacity="1">x</text>)"},
        {"zero font size", sizedText(0, 700),
         R"(<text id="t" x="4" y="100" fill="#111111" )" + family +
             R"(font-weight="700" opacity="1">x</text>)"},
        {"largest weight", sizedText(16, std::numeric_limits<std::int64_t>::max()),
         textStart + R"(font-weight="1000" opacity="1">x</text>)"},
        {"weight just above the range", sizedText(16, 1001),
         textStart + R"(font-weight="1000" opacity="1">x</text>)"},
        {"weight 0", sizedText(16, 0), textStart + R"(font-weight="1" opacity="1">x</text>)"},
        {"negative rectangle", RenderRect{NodeID("r"), Rect{5, 6, -20, -1}, negative},
         R"(<rect id="r" x="5" y="6" width="0" height="0" rx="0" fill="#000000" stroke="none" stroke-width="0" opacity="1"/>)"},
        {"negative ellipse", RenderEllipse{NodeID("e"), Rect{10, 0, -10, 4}, negative},
         R"(<ellipse id="e" cx="5" cy="2" rx="0" ry="2" fill="#000000" stroke="none" stroke-width="0" opacity="1"/>)"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(element(row.command), row.expected) << row.name;
    }
}

// A colour text the PNG export and the canvas leave transparent is written "none", which a viewer would
// otherwise paint black; one that reads is written as stored.
TEST(SVGElements, ColoursThatDoNotReadAreWrittenNone) {
    // Six or eight hex digits after the # are read; three, four or five digits, colour names and
    // an empty text are not. Lower-case digits keep their case when written.
    const struct {
        const char* color;
        const char* written;
    } rows[] = {
        {"#FDE68", "none"}, {"#FDE6", "none"},      {"white", "none"},          {"#F00", "none"},
        {"", "none"},       {"#FDE68A", "#FDE68A"}, {"#fde68a80", "#fde68a80"},
    };
    // Each colour passes through the four places that write one: fill, stroke, text and
    // background.
    for (const auto& row : rows) {
        RenderStyle style = solidStyle(row.color);
        style.stroke = Paint(ColorValue(row.color));
        const std::string written = row.written;
        EXPECT_EQ(element(RenderRect{NodeID("r"), Rect{0, 0, 10, 10}, style}),
                  R"(<rect id="r" x="0" y="0" width="10" height="10" rx="0" fill=")" + written +
                      R"(" stroke=")" + written + R"(" stroke-width="1" opacity="1"/>)")
            << row.color;
        RenderText coloured = text("Hi");
        coloured.color = ColorValue(row.color);
        // Only the start of the text element is compared, up to the attribute after the fill, so
        // the rest of it does not matter here.
        const std::string start = R"(<text id="t" x="4" y="116" fill=")" + written + R"(" font-family)";
        EXPECT_EQ(element(coloured).substr(0, start.size()), start) << row.color;
        // There are no commands, so the background rectangle is the one element that can contain
        // this text.
        EXPECT_NE(svgText({}, {10, 10}, ZentikExportBackground::color(row.color))
                      .find(R"(height="10" fill=")" + written + R"("/>)"),
                  std::string::npos)
            << row.color;
    }
}

// Ids, colours and content are all escaped. The apostrophe and the line break in the content stay
// as they are, since neither ends an attribute in double quotes or starts markup.
TEST(SVGElements, TextsAndIdsAreEscapedOnce) {
    RenderText escaped = text("a < b & \"c\" > d's\nnext");
    escaped.nodeId = NodeID("&id\"");
    // A colour the exports read however it goes on: "12" is its number, and it has six characters.
    escaped.color = ColorValue("#12<456");
    EXPECT_EQ(element(escaped),
              R"(<text id="&amp;id&quot;" x="4" y="116" fill="#12&lt;456" )"
              R"(font-family="Inter, -apple-system, BlinkMacSystemFont, 'SF Pro Display', sans-serif" )"
              "font-size=\"16\" font-weight=\"400\" opacity=\"1\">a &lt; b &amp; &quot;c&quot; &gt; "
              "d's\nnext</text>");
    // An id that already looks escaped is treated as plain text, so its ampersand is escaped again
    // and a reader gets back the stored id. The first 22 characters reach just past the id's
    // closing quote.
    EXPECT_EQ(element(RenderRect{NodeID("a&amp;b"), Rect{}, RenderStyle{}}).substr(0, 22),
              "<rect id=\"a&amp;amp;b\"");
}

TEST(SVGEscaping, CharactersXMLForbidsBecomeReplacementCharacters) {
    // The three UTF-8 bytes of U+FFFD.
    const std::string replacement = "\xEF\xBF\xBD";
    // Bytes that are not valid UTF-8 are replaced one by one: the three bytes of an encoded
    // surrogate give three replacements, and a character cut after two bytes gives two. Tab, line
    // feed, carriage return and 0x7F are allowed and stay. Some literals are split because a hex
    // escape takes every hex digit that follows, so "\x01b" would be the single character 0x1B.
    // The null character needs an explicit string length.
    const struct {
        std::string input;
        std::string expected;
    } rows[] = {
        {"a\x01"
         "b",
         "a" + replacement + "b"},
        {std::string("x\0y", 3), "x" + replacement + "y"},
        {"\x08\x0B\x0C\x0E\x1F", replacement + replacement + replacement + replacement + replacement},
        {"tab\tline\ncr\r", "tab\tline\ncr\r"},
        {"\xEF\xBF\xBE|\xEF\xBF\xBF", replacement + "|" + replacement}, // U+FFFE, U+FFFF
        {"\xC3\xA9\xF0\x9F\x98\x80\xEF\xBF\xBD\x7F", "\xC3\xA9\xF0\x9F\x98\x80\xEF\xBF\xBD\x7F"},
        {"bad\xFFtail", "bad" + replacement + "tail"},
        {"\xED\xA0\x80", replacement + replacement + replacement}, // an encoded surrogate
        {"cut\xE2\x82", "cut" + replacement + replacement},
        {"&<>\"'", "&amp;&lt;&gt;&quot;'"},
        {"caf\xC3\xA9 & cr\xC3\xA8me <b>\x01"
         "end",
         "caf\xC3\xA9 &amp; cr\xC3\xA8me &lt;b&gt;" + replacement + "end"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(svgEscaped(row.input), row.expected);
    }
    // The same replacement has to reach the content of a written element, not just the escaping
    // function.
    EXPECT_EQ(element(text("\x01")),
              textStart + "font-weight=\"400\" opacity=\"1\">" + replacement + "</text>");
}

// Only the last extension counts, so a.tar.jpg is a JPEG. A name that is nothing but .jpg has no
// extension, and a bare final dot gives none either. These, like extensions without an entry of
// their own such as gif, fall back to image/png.
TEST(SVGElements, MimeTypeFollowsTheLowerCasedExtension) {
    const struct {
        const char* file;
        const char* mime;
    } rows[] = {
        {"/w/Assets/photo.JPG", "image/jpeg"}, {"/w/a.jpeg", "image/jpeg"}, {"/w/a.Svg", "image/svg+xml"},
        {"/w/a.WEBP", "image/webp"},           {"/w/a.gif", "image/png"},   {"/w/a.tar.jpg", "image/jpeg"},
        {"/w/noextension", "image/png"},       {"/w/.jpg", "image/png"},    {"/w/a.", "image/png"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(mimeType(row.file), row.mime) << row.file;
    }
}

} // namespace
} // namespace zentik
