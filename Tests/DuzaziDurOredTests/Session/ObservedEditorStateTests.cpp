/*
 * Checks that changes to the editor state go through one observed object, which stores the new
 * part and tells its observers which fields changed. ReportedFields collects these reports while
 * the tests apply parts, either directly or through a writer limited to certain parts. Further
 * tests cover how copies of the view share their layout and draw list, and what happens when there
 * is no runtime to drive.
 */
#include "DuzaziDurOred/Session/Road/EditorStateWriter.hpp"
#include "DuzaziDurOred/Session/Road/ObservedEditorState.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <type_traits>
#include <vector>

namespace zentik {
namespace {

// The callback captures this, so the object must stay in place while the observation lives.
// Members are built in declaration order and destroyed in reverse, so fields exists before the
// callback is registered and outlives the observation.
struct ReportedFields {
    std::vector<EditorSessionField> fields;
    EditorSessionObservation observation;

    explicit ReportedFields(ObservedEditorState& state)
        : observation(state.observe([this](EditorSessionField field) { fields.push_back(field); })) {}
};

TEST(ObservedEditorStateTest, AnApplyStoresEveryFieldAndReportsTheChangedOnesInDeclarationOrder) {
    ObservedEditorState state{EditorState{}};
    ReportedFields reported(state);

    // The edit sets the comment before the selection, yet the selection is reported first: the
    // order comes from the fields and not from the edit.
    state.applyFocus(edited(state->focus, [](EditorFocus& focus) {
        focus.selectedCommentId = CommentID("comment");
        focus.selection.select(NodeID("rect"));
    }));
    EXPECT_EQ(reported.fields, (std::vector<EditorSessionField>{EditorSessionField::selection,
                                                                EditorSessionField::selectedCommentId}));
    EXPECT_EQ(state->focus.selectedCommentId, CommentID("comment"));

    // Equal values are stored without a word; a field changed in place is reported all the same.
    reported.fields.clear();
    state.applyFocus(state->focus);
    state.applyConnection(state->connection);
    state.applyFocus(state->focus, EditorSessionField::selection);
    EXPECT_EQ(reported.fields, (std::vector<EditorSessionField>{EditorSessionField::selection}));
}

using FocusWriter = EditorStateWriter<EditorStatePart::focus>;
using ViewAndFocusWriter = EditorStateWriter<EditorStatePart::view, EditorStatePart::focus>;
// A writer is handed on only to writers of fewer parts.
static_assert(FocusWriter::owns(EditorStatePart::focus) && !FocusWriter::owns(EditorStatePart::view));
static_assert(std::is_convertible_v<ViewAndFocusWriter, FocusWriter>);
static_assert(!std::is_convertible_v<FocusWriter, ViewAndFocusWriter>);
static_assert(std::is_convertible_v<ObservedEditorState&, ViewAndFocusWriter>);

TEST(ObservedEditorStateTest, AWriterAppliesItsPartThroughTheObservedState) {
    ObservedEditorState state{EditorState{}};
    ReportedFields reported(state);
    // The two-part writer is a temporary that is gone after this line, so the narrower writer must
    // refer to the observed state itself and not to the writer it was made from.
    const FocusWriter writer = ViewAndFocusWriter(state);

    writer.applyFocus(
        edited(writer->focus, [](EditorFocus& focus) { focus.selection.select(NodeID("rect")); }));
    EXPECT_EQ(reported.fields, (std::vector<EditorSessionField>{EditorSessionField::selection}));
    // The same address shows that a writer reads the live state and not a snapshot.
    EXPECT_EQ(&*writer, &*state);
}

TEST(ObservedEditorStateTest, ACopyOfTheViewSharesItsLayoutAndDrawListAndComparesByValue) {
    EditorDocumentView view;
    view.resolvedLayout = ResolvedLayout{};
    const EditorDocumentView copy = view;
    EXPECT_EQ(&*copy.resolvedLayout, &*view.resolvedLayout);
    EXPECT_EQ(&*copy.renderCommands, &*view.renderCommands);

    EditorDocumentView rebuilt = view;
    // A second layout of equal content gets storage of its own, so the addresses differ while the
    // views still compare equal.
    rebuilt.resolvedLayout = ResolvedLayout{};
    EXPECT_NE(&*rebuilt.resolvedLayout, &*view.resolvedLayout);
    EXPECT_EQ(rebuilt, view);
}

// The member pointer selects which runtime to drive. A default state holds none, so the step is
// not called and no field is reported.
TEST(ObservedEditorStateTest, DrivingARuntimeReportsItAndDoesNothingWithoutOne) {
    ObservedEditorState state{EditorState{}};
    ReportedFields reported(state);
    int steps = 0;
    state.driveRuntime(&EditorPlayback::presentationRuntime, EditorSessionField::presentationRuntime,
                       [&steps](PresentationRuntime&) { ++steps; });
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(reported.fields.empty());
}

} // namespace
} // namespace zentik
