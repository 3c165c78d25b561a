/*
 * Checks the set of session fields: duplicates collapse, listing follows the enum's declaration
 * order whatever the insertion order, and two sets can be intersected.
 */
#include "DesignUI/Services/SessionFieldSet.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace zentik {
namespace {

using SetField = EditorSessionField;

TEST(SessionFieldSetTests, ListsEachFieldOnceInDeclarationOrder) {
    // Inserted out of order, with panelLayout given twice, so both sorting and uniqueness show in
    // the listing below.
    SessionFieldSet fields{SetField::exampleLibrary, SetField::panelLayout, SetField::title};
    fields.insert(SetField::panelLayout);
    EXPECT_EQ(fields.fields(),
              (std::vector<SetField>{SetField::title, SetField::panelLayout, SetField::exampleLibrary}));
    EXPECT_EQ(fields.size(), 3u);
    EXPECT_EQ(toText(fields), "{title, panelLayout, exampleLibrary}");
    EXPECT_EQ(toText(SessionFieldSet{}), "{}");
}

TEST(SessionFieldSetTests, CommonFields) {
    const SessionFieldSet watched{SetField::activeTool, SetField::selection};
    const SessionFieldSet changed{SetField::activeTool, SetField::panelLayout};
    // intersects must agree with &: it is true exactly when the intersection has a field, here
    // activeTool.
    EXPECT_TRUE(watched.intersects(changed));
    EXPECT_EQ(watched & changed, SessionFieldSet{SetField::activeTool});
    EXPECT_FALSE(watched.intersects(SessionFieldSet{SetField::title, SetField::exampleLibrary}));
    EXPECT_TRUE((watched & SessionFieldSet{SetField::title}).empty());
}

} // namespace
} // namespace zentik
