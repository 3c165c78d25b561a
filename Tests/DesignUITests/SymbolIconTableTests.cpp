/*
 * Checks the symbol table itself, entry by entry, and its lookup by name.
 */
#include "DesignUI/Theme/SymbolIconTable.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

namespace zentik {
namespace {

TEST(SymbolIconTableTests, NamesAreUniqueAndFilledVariantsAreOtherArtwork) {
    std::set<std::string_view> names;
    for (const SymbolIconEntry& entry : symbolIconTable()) {
        // insert reports false for a name already seen, which is how a duplicate shows up.
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name << " is in the table twice";
        EXPECT_FALSE(entry.plain.file.empty()) << entry.name;
        if (entry.filled) {
            // A filled variant identical to the plain artwork would make the two states look the
            // same.
            EXPECT_NE(*entry.filled, entry.plain) << entry.name;
        }
    }
}

TEST(SymbolIconTableTests, FindsTheEntryOfANameAndNoneForAnUnknownName) {
    const auto undo = findSymbolIcon("arrow.counterclockwise");
    ASSERT_TRUE(undo);
    EXPECT_EQ(undo->plain, (SymbolArtwork{SymbolArtwork::Origin::adwaita, "actions/edit-undo-symbolic"}));
    // The lookup needs the whole name: a longer name starting with a known one finds nothing.
    EXPECT_EQ(findSymbolIcon("arrow.counterclockwise.circle"), std::nullopt);
    EXPECT_EQ(findSymbolIcon(""), std::nullopt);
}

} // namespace
} // namespace zentik
