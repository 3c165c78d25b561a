/*
 * Checks what the markup parser accepts, what tree it builds, and the wording and offset of its
 * errors. Failure tests are tables: expectFailures passes each markup through parseFailure, which
 * turns the thrown error into its text, and compares that with the expected message. Success tests
 * parse a string and compare the result with a tree built by element. The last test repeats
 * parsing, copying, comparing and failing on a very deep tree.
 */
#include "ZezezeZA/ZezezeZA.hpp"
#include "ZezezeZA/ZezezeZAError.hpp"
#include "ZezezeZA/ZezezeZAParser.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace zentik {
namespace {

// The UTF-8 bytes of U+0301. Joining it to other text with + keeps a following letter such as "a"
// out of the hex escape, since \x81a would be read as a single escape.
const std::string kCombiningAcute = "\xCC\x81";
// Man, ZWJ, woman, ZWJ, girl: five scalars, one character.
const std::string kFamily = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";

// The description of the parse error the markup raises; a note when it raises none.
std::string parseFailure(const std::string& markup) {
    // Only ZezezeZAError is caught. Any other exception leaves the helper and fails the calling
    // test in GoogleTest.
    try {
        ZezezeZAParser().parse(markup);
    } catch (const ZezezeZAError& error) {
        EXPECT_EQ(error.errorCase(), ZezezeZAError::Case::parse);
        return error.what();
    }
    // Can never equal an expected message, because those start with the error prefix, so markup
    // that parses by mistake fails its row.
    return "(parsed)";
}

struct FailureRow {
    std::string markup;
    std::string message; // without the "ZezezeZA parse error: " prefix
};

// EXPECT_EQ does not stop the loop, so one run reports every failing row, and the trace names the
// markup it came from.
void expectFailures(const std::vector<FailureRow>& rows) {
    for (const FailureRow& row : rows) {
        SCOPED_TRACE(row.markup);
        EXPECT_EQ(parseFailure(row.markup), "ZezezeZA parse error: " + row.message);
    }
}

// Parts left out default to empty, so element("Frame") also demands no attributes, no children and
// no text.
ZezezeZAElement element(std::string tag, ZezezeZAElement::Attributes attributes = {},
                        std::vector<ZezezeZAElement> children = {}, std::string text = {}) {
    return ZezezeZAElement(std::move(tag), std::move(attributes), std::move(children), std::move(text));
}

TEST(ZezezeZAParserTest, EveryScannerMessageWithItsOffset) {
    // Offsets count from 0 and point at the character that broke the rule, or just past the end
    // when input runs out: "<a b=" has five characters and fails at offset 5. Whitespace is
    // skipped but still counted, so "  hello" fails at 2. Messages about missing closing tags,
    // mismatches, duplicates and encoding carry no offset. A closing tag is held against the
    // innermost open element, and case matters.
    expectFailures({
        {"", "Input is empty."},
        {" \n \r\n\t", "Input is empty."},
        {"hello", "Expected '<' at offset 0."},
        {"  hello", "Expected '<' at offset 2."},
        {"</x>", "Unexpected closing tag at offset 1."},
        {"<", "Expected tag name at offset 1."},
        {"< a/>", "Expected tag name at offset 1."},
        {"<!-- -->", "Expected tag name at offset 1."},
        {"<?x?>", "Expected tag name at offset 1."},
        {"<a", "Expected attribute name at offset 2."},
        {"<a / >", "Expected attribute name at offset 3."},
        {"<a:b/>", "Expected attribute name at offset 2."},
        {"<a b/>", "Expected '=' at offset 4."},
        {"<a b=c/>", "Expected quoted attribute value at offset 5."},
        {"<a b = c/>", "Expected quoted attribute value at offset 7."},
        {"<a b=", "Expected quoted attribute value at offset 5."},
        {"<a b='x/>", "Unterminated quoted attribute value."},
        {"<a b=\"x'/>", "Unterminated quoted attribute value."},
        {"<a b='1' b=\"2\"/>", "Duplicate attribute 'b' on tag 'a'."},
        {"<Column></Row>", "Closing tag 'Row' does not match opening tag 'Column'."},
        {"<a><b></a></b>", "Closing tag 'a' does not match opening tag 'b'."},
        {"<A></a>", "Closing tag 'a' does not match opening tag 'A'."},
        {"<Page><Frame/>", "Tag 'Page' is missing closing tag."},
        {"<a><b></b>text", "Tag 'a' is missing closing tag."},
        {"<a><b>", "Tag 'b' is missing closing tag."},
        {"<a></ a>", "Expected closing tag name at offset 5."},
        {"<a></a", "Expected '>' at offset 6."},
        {"<a></a b>", "Expected '>' at offset 7."},
        {"<a><b/></>", "Expected closing tag name at offset 9."},
        {"<a/> x", "Unexpected content after root element."},
        {"<a/><b/>", "Unexpected content after root element."},
        {"<a b='\xff'/>", "Input is not valid UTF-8."},
        {"<a>caf\xc3</a>", "Input is not valid UTF-8."},
    });
}

TEST(ZezezeZAParserTest, OffsetsCountUserPerceivedCharacters) {
    // A user-perceived character counts once however many scalars it has. In the family row "<a>"
    // takes 0 to 2, the family 3, "</" 4 and 5, so the space is at 6. CR LF is also one character,
    // which puts "hello" at 1 in the row after it.
    expectFailures({
        // e + combining acute is one character, so the "/" sits at offset 4, not at byte 6.
        {"<e" + kCombiningAcute + " x/>", "Expected '=' at offset 4."},
        {"<a>" + kFamily + "</ a>", "Expected closing tag name at offset 6."},
        {"\r\nhello", "Expected '<' at offset 1."},
        {"<a\r\n b/>", "Expected '=' at offset 5."},
        // A "<" or "/" carrying a combining mark is another character, not the markup sign.
        {"<" + kCombiningAcute + "a/>", "Expected '<' at offset 0."},
        {"<a>x</" + kCombiningAcute + "a>", "Expected tag name at offset 5."},
        {"<a>x<" + kCombiningAcute + "/a>", "Tag 'a' is missing closing tag."},
    });
}

TEST(ZezezeZAParserTest, ReadsTagsAttributesChildrenAndRawText) {
    const std::string markup = "<Page name=\"Poster\" width='1080'>\n"
                               "  <Frame name=\"F\"/>\n"
                               "  <Text name='T'>Fish &amp; chips</Text>\n"
                               "</Page>";
    // The root's text joins three runs: newline and two spaces before Frame, the same before Text,
    // and a last newline. The entity in "Fish &amp; chips" stays as written, because text is not
    // decoded.
    const ZezezeZADocument expected{
        element("Page", {{"name", "Poster"}, {"width", "1080"}},
                {element("Frame", {{"name", "F"}}), element("Text", {{"name", "T"}}, {}, "Fish &amp; chips")},
                "\n  \n  \n")};
    EXPECT_EQ(ZezezeZAParser().parse(markup), expected);
    // The free function must give the same document as the parser class.
    EXPECT_EQ(ZezezeZA::parse(markup), expected);
}

TEST(ZezezeZAParserTest, TextOfAnElementIsTheUntrimmedRunsAroundItsChildren) {
    const ZezezeZADocument document = ZezezeZAParser().parse("<Page>\n    <Frame/>\n</Page>");
    EXPECT_EQ(document.root.text, "\n    \n");
    ASSERT_EQ(document.root.children.size(), 1U);
    EXPECT_EQ(document.root.children[0], element("Frame"));

    // Only the element's own runs are joined, in order and with no separator; "inner" belongs to c
    // and must not leak into the root.
    EXPECT_EQ(ZezezeZAParser().parse("<a>one<b/>two<c>inner</c>three</a>").root.text, "onetwothree");
}

TEST(ZezezeZAParserTest, SelfClosingRootHasNothingButItsTag) {
    EXPECT_EQ(ZezezeZAParser().parse("  <myTag/>\n").root, element("myTag"));
    // An empty pair gives the same element as the self-closing form, and whitespace may stand
    // between the closing name and ">".
    EXPECT_EQ(ZezezeZAParser().parse("<a></a  >").root, element("a"));
}

TEST(ZezezeZAParserTest, QuotedValuesAreLiteral) {
    struct Row {
        std::string markup;
        ZezezeZAElement::Attributes attributes;
    };
    // Between the quotes everything is kept: the other quote sign, line breaks, "<", "&" and outer
    // spaces. Outside them, whitespace around "=" is optional, and so is the gap between two
    // attributes, as in a='1'b='2'.
    const std::vector<Row> rows = {
        {"<a b='say \"hi\"' c=\"it's\"/>", {{"b", "say \"hi\""}, {"c", "it's"}}},
        {"<a b='line\nbreak <x> & &amp;'/>", {{"b", "line\nbreak <x> & &amp;"}}},
        {"<a a='1'b='2'/>", {{"a", "1"}, {"b", "2"}}},
        {"<a\n  b\t=\r\n'  spaced  '  />", {{"b", "  spaced  "}}},
        {"<a b=''/>", {{"b", ""}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.markup);
        EXPECT_EQ(ZezezeZAParser().parse(row.markup).root, element("a", row.attributes));
    }
}

TEST(ZezezeZAParserTest, NamesTakeUnicodeLettersNumbersUnderscoresAndHyphens) {
    // A name may begin with a digit or a hyphen, unlike in XML.
    const ZezezeZADocument document =
        ZezezeZAParser().parse("<1st-élément_x -b='1' 名前='2' x2='3'></1st-élément_x>");
    EXPECT_EQ(document.root, element("1st-élément_x", {{"-b", "1"}, {"名前", "2"}, {"x2", "3"}}));
}

TEST(ZezezeZAParserTest, ClosingTagMatchesItsCanonicallyEquivalentForm) {
    const std::string composed = "caf\xC3\xA9";
    const std::string decomposed = "cafe" + kCombiningAcute;
    // The tree keeps the opening tag's spelling, byte for byte. Equivalence decides only whether
    // the closing tag matches.
    EXPECT_EQ(ZezezeZAParser().parse("<" + composed + "></" + decomposed + ">").root.tag, composed);
    EXPECT_EQ(ZezezeZAParser().parse("<" + decomposed + "></" + composed + ">").root.tag, decomposed);
    // Canonically equivalent attribute names are one name.
    EXPECT_EQ(parseFailure("<a " + composed + "='1' " + decomposed + "='2'/>"),
              "ZezezeZA parse error: Duplicate attribute '" + decomposed + "' on tag 'a'.");
}

TEST(ZezezeZAParserTest, HundredThousandNestedElementsParseCopyAndCompare) {
    // Deep enough that one call frame per level could exhaust the stack in parsing, copying,
    // comparing or destroying the tree.
    constexpr std::size_t depth = 100'000;
    std::string markup;
    for (std::size_t level = 0; level < depth; ++level) {
        markup += "<a>";
    }
    markup += "deepest";
    for (std::size_t level = 0; level < depth; ++level) {
        markup += "</a>";
    }
    const ZezezeZADocument document = ZezezeZAParser().parse(markup);

    std::size_t levels = 1;
    // The test walks down with a loop as well, so its own depth does not depend on the markup.
    // Counting starts at 1 for the root.
    const ZezezeZAElement* current = &document.root;
    while (!current->children.empty()) {
        ASSERT_EQ(current->children.size(), 1U);
        current = &current->children.front();
        ++levels;
    }
    EXPECT_EQ(levels, depth);
    EXPECT_EQ(current->text, "deepest");

    ZezezeZADocument copy = document;
    EXPECT_EQ(copy, document);
    // Changing only the innermost text shows two things: the copy shares no nodes with the
    // original, and comparison reaches the last level.
    ZezezeZAElement* deepest = &copy.root;
    while (!deepest->children.empty()) {
        deepest = &deepest->children.front();
    }
    deepest->text = "changed";
    EXPECT_NE(copy, document);

    // Unclosed at every level: the error unwinds through all of them.
    EXPECT_EQ(parseFailure(markup.substr(0, depth * 3)),
              "ZezezeZA parse error: Tag 'a' is missing closing tag.");
}

} // namespace
} // namespace zentik
