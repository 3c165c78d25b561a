/*
 * Filters a small in-memory workspace tree by query text and compares whole result trees, so both
 * the surviving items and their nesting are checked. The query is trimmed and matched without
 * regard to case against names and relative paths. A matching folder is returned with its whole
 * subtree, while a folder that only contains matches is rebuilt around them.
 */
#include "DuzaziDurOred/Workspace/WorkspaceFileSearch.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentik {
namespace {

using Item = ZentikWorkspaceFileItem;
using Kind = ZentikWorkspaceFileKind;

Item file(std::string name, std::string relativePath, Kind kind = Kind::other) {
    return Item{std::move(name), std::move(relativePath), kind, {}};
}

Item folder(std::string name, std::string relativePath, std::vector<Item> children) {
    return Item{std::move(name), std::move(relativePath), Kind::folder, std::move(children)};
}

// These constants are built from one another, and namespace-scope objects are initialized in the
// order they are written here. An item must therefore stand above the folder that holds it, or the
// folder would copy an item not yet constructed.
const Item kLogo = file("logo.svg", "Brand/logo.svg", Kind::image);
const Item kBrandNotes = file("notes.txt", "Brand/Deep/notes.txt");
const Item kBrandDeep = folder("Deep", "Brand/Deep", {kBrandNotes});
const Item kBrand = folder("Brand", "Brand", {kLogo, kBrandDeep});
const Item kHome = file("Home.zentik", "Pages/Home.zentik", Kind::zentik);
const Item kAbout = file("About.zentik", "Pages/About.zentik", Kind::zentik);
const Item kHomeCopy = file("home copy.png", "Pages/Sub/home copy.png", Kind::image);
const Item kOther = file("other.png", "Pages/Sub/other.png", Kind::image);
const Item kSub = folder("Sub", "Pages/Sub", {kHomeCopy, kOther});
const Item kPages = folder("Pages", "Pages", {kAbout, kHome, kSub});
const Item kTrouble = file("\xC3\xA4rger.txt", "\xC3\xA4rger.txt"); // "ärger.txt"
const Item kBrandFile = file("brand-brief.zentik", "brand-brief.zentik", Kind::zentik);
const std::vector<Item> kTree = {kBrand, kPages, kTrouble, kBrandFile};

TEST(WorkspaceFileSearchTest, FiltersTheTree) {
    struct Row {
        std::string query;
        std::vector<Item> expected;
    };
    // "DEEP" matches the folder Deep, so notes.txt stays although its own name does not match,
    // while its sibling logo.svg goes. "home" matches two files at different depths, so Pages
    // loses About.zentik and Sub loses other.png.
    const std::vector<Row> rows = {
        {"", kTree},
        {"   ", kTree},
        {" \t\n\xE2\x80\x83", kTree},
        // A folder's own match keeps all of its descendants; the relative path makes "brand" match its files
        // too.
        {"brand", {kBrand, kBrandFile}},
        {"DEEP", {folder("Brand", "Brand", {kBrandDeep})}},
        // A nested match keeps each ancestor with only the matching branches.
        {"home", {folder("Pages", "Pages", {kHome, folder("Sub", "Pages/Sub", {kHomeCopy})})}},
        {"  Copy ", {folder("Pages", "Pages", {folder("Sub", "Pages/Sub", {kHomeCopy})})}},
        // Relative paths match across segments.
        {"pages/sub", {folder("Pages", "Pages", {kSub})}},
        {"sub/other", {folder("Pages", "Pages", {folder("Sub", "Pages/Sub", {kOther})})}},
        {"\xC3\x84RGER", {kTrouble}},  // "ÄRGER"
        {"a\xCC\x88rger", {kTrouble}}, // "ärger" spelt decomposed
        {"nothing like it", {}},
    };
    // The same constant tree serves all rows, so a row's result cannot depend on an earlier query.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.query);
        EXPECT_EQ(ZentikWorkspaceFileSearch::filter(kTree, row.query), row.expected);
    }
}

} // namespace
} // namespace zentik
