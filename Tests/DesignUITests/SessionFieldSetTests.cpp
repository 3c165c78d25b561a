#include "DesignUI/Services/SessionFieldSet.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace zentik {
namespace {

using Field = EditorSessionField;

TEST(SessionFieldSetTests, ListsEachFieldOnceInDeclarationOrder) {
    SessionFieldSet fields{Field::exampleLibrary, Field::panelLayout, Field::title};
    fields.insert(Field::panelLayout);
    EXPECT_EQ(fields.fields(), (std::vector<Field>{Field::title, Field::panelLayout, Field::exampleLibrary}));
    EXPECT_EQ(fields.size(), 3u);
    EXPECT_EQ(toText(fields), "{title, panelLayout, exampleLibrary}");
    EXPECT_EQ(toText(SessionFieldSet{}), "{}");
}

TEST(SessionFieldSetTests, CommonFields) {
    const SessionFieldSet watched{Field::activeTool, Field::selection};
    const SessionFieldSet changed{Field::activeTool, Field::panelLayout};
    EXPECT_TRUE(watched.intersects(changed));
    EXPECT_EQ(watched & changed, SessionFieldSet{Field::activeTool});
    EXPECT_FALSE(watched.intersects(SessionFieldSet{Field::title, Field::exampleLibrary}));
    EXPECT_TRUE((watched & SessionFieldSet{Field::title}).empty());
}

} // namespace
} // namespace zentik
