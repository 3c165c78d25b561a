/*
 * Checks how an export scope and a document become the file name, without extension, that an
 * export gets. One test feeds node names through exportBaseName and compares the bytes, the other
 * follows the fallback from name to id to the fixed word "export".
 */
#include "Fixtures/DocumentFixtures.hpp"
#include "ZentikCLI/ExportBaseName.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentik::cli {
namespace {

// The id is always "target" and only the name changes, so a result that follows the name cannot
// come from the id.
DesignDocument documentWithNodeNamed(const std::string& name) {
    DesignDocument document = DesignDocument::empty("0.1");
    fixtures::addRootPage(document, fixtures::makePage("page-1"));
    fixtures::attach(document, NodeID("page-1"), fixtures::makeNode("target", NodeType::frame, name));
    return document;
}

TEST(ExportBaseNameTest, LowerCasesAndReplacesEveryOtherScalarByADash) {
    struct Row {
        std::string name;
        std::string expected;
    };
    // "!!!" would become three dashes, and a name of dashes alone gives "export"; underscores
    // count as content, so "___" stays. The literal for Ä is split because a hex escape would take
    // the following B as another digit.
    const std::vector<Row> rows = {
        {"Hero Banner", "hero-banner"},
        {"Caf\xC3\xA9 Menu!", "caf\xC3\xA9-menu-"},
        {"!!!", "export"},
        {"--", "export"},
        {"\xC3\x84"
         "B  c",
         "\xC3\xA4"
         "b--c"}, // ÄB  c
        {"_x-", "_x-"},
        {"___", "___"},
        {"e\xCC\x81t\xC3\xA9", "e\xCC\x81t\xC3\xA9"},       // a combining mark is kept
        {"\xE2\x85\xA7 \xD9\xA3", "\xE2\x85\xB7-\xD9\xA3"}, // Ⅷ ٣: other numbers, lowered where cased
        {"Logo\xF0\x9F\x98\x80.svg", "logo--svg"},          // an emoji is one scalar, one dash
        {"\xCE\xA3\xCE\x9F\xCE\xA6\xCE\x99\xCE\x91", "\xCF\x83\xCE\xBF\xCF\x86\xCE\xB9\xCE\xB1"}, // ΣΟΦΙΑ
    };
    for (const Row& row : rows) {
        const DesignDocument document = documentWithNodeNamed(row.name);
        EXPECT_EQ(exportBaseName(ZentikExportScope::node(NodeID("target")), document), row.expected)
            << row.name;
    }
}

// The node is a frame, yet a page scope accepts it: the name is looked up without checking the
// type. With several nodes the first one decides.
TEST(ExportBaseNameTest, FallsBackToTheIdThenToExport) {
    const DesignDocument document = documentWithNodeNamed("Hero");
    EXPECT_EQ(exportBaseName(ZentikExportScope::page(NodeID("target")), document), "hero");
    EXPECT_EQ(exportBaseName(ZentikExportScope::page(NodeID("Gone Node")), document), "gone-node");
    EXPECT_EQ(exportBaseName(ZentikExportScope::nodes({NodeID("target"), NodeID("page-1")}), document),
              "hero");
    EXPECT_EQ(exportBaseName(ZentikExportScope::nodes({}), document), "export");
}

} // namespace
} // namespace zentik::cli
