/*
 * Pins down how a session notifies its observers: which fields an operation reports, in what
 * order, and how long a subscription lasts. A table drives operations on fresh sessions and
 * compares the recorded field list, order and repetitions included. The remaining tests work on
 * the subscription handle, which ends its subscription when it is destroyed or reset, passes it on
 * when moved, and may be ended during a notification or kept after the session is gone.
 */
#include "DuzaziDurOredTests/EditorSessionFixture.hpp"
#include "Support/EditorSessionTestAccess.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zentik {
namespace {

using Field = EditorSessionField;
using test_support::HeardFields;

class EditorSessionObservationTest : public test_support::EditorSessionFixture {};

TEST_F(EditorSessionObservationTest, OperationsReportExactlyTheFieldsTheyChange) {
    // The expected list is compared as a sequence, so a row also fixes the order of the reports
    // and how often a field is reported.
    struct Row {
        std::string name;
        std::function<void(EditorSession&)> before; // not observed
        std::function<void(EditorSession&)> operation;
        std::vector<Field> heard;
    };
    const auto nothing = [](EditorSession&) {};
    const std::vector<Row> rows = {
        {"rect in design",
         nothing,
         [](EditorSession& s) { s.switchTool(EditorTool::rect); },
         {Field::activeTool}},
        {"rect again",
         [](EditorSession& s) { s.switchTool(EditorTool::rect); },
         [](EditorSession& s) { s.switchTool(EditorTool::rect); },
         {}},
        {"comment",
         nothing,
         [](EditorSession& s) { s.switchTool(EditorTool::comment); },
         {Field::activeTool, Field::lastPersistentTool, Field::panelLayout}},
        {"collapse the inspector twice",
         nothing,
         [](EditorSession& s) {
             // The second call stores a value equal to the current one and is silent, so two calls
             // give a single report. The dark theme row relies on the same rule.
             s.setPanel(EditorChromePanel::inspector, true);
             s.setPanel(EditorChromePanel::inspector, true);
         },
         {Field::collapsedPanels}},
        {"left sidebar at its default width",
         nothing,
         [](EditorSession& s) { s.setPanelWidth(EditorChromePanel::leftSidebar, 320); },
         {}},
        {"hide the hidden gallery", nothing, [](EditorSession& s) { s.hideWelcomeGallery(); }, {}},
        {"dark theme twice",
         nothing,
         [](EditorSession& s) {
             s.setThemePreference(EditorThemePreference::dark);
             s.setThemePreference(EditorThemePreference::dark);
         },
         {Field::themePreference}},
        // The timeline already shows the active page, so only the mode changes.
        {"animate with the select tool",
         nothing,
         [](EditorSession& s) { s.switchWorkspace(EditorWorkspaceMode::animate); },
         {Field::workspaceMode}},
        {"prototype with the rectangle tool",
         [](EditorSession& s) { s.switchTool(EditorTool::rect); },
         [](EditorSession& s) { s.switchWorkspace(EditorWorkspaceMode::prototype); },
         {Field::workspaceMode, Field::activeTool}},
        {"focus where the focus is",
         nothing,
         [](EditorSession& s) { s.focusWorkspaceArea(EditorWorkspaceArea::editorStage); },
         {}},
        {"show the gallery without a library",
         nothing,
         [](EditorSession& s) { s.showWelcomeGallery(); },
         {Field::exampleGalleryError, Field::isWelcomeGalleryPresented}},
        // Pushing on a side stack changes it in place: reported even when the pushed step equals the last.
        {"the same animation step twice",
         nothing,
         [](EditorSession& s) {
             // Two pushes must give two reports: the step is the same empty one both times, yet
             // the stack grows with each push.
             EditorSessionTestAccess::pushAnimationUndo(s, {});
             EditorSessionTestAccess::pushAnimationUndo(s, {});
         },
         {Field::animationUndoStack, Field::animationUndoStack}},
        // The bus compares by identity: a new bus over the same document is a change.
        {"a new command bus",
         nothing,
         [](EditorSession& s) { EditorSessionTestAccess::replaceCommandBus(s); },
         {Field::commandBus}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<EditorSession> session = makeSession();
        row.before(*session);
        // Recording starts only after the preparation has run; created any earlier, it would also
        // hold the fields that `before` changed.
        HeardFields heard(*session);
        row.operation(*session);
        EXPECT_EQ(heard.take(), row.heard);
    }
}

TEST_F(EditorSessionObservationTest, ObserversHearInSubscriptionOrderAfterTheStore) {
    const std::unique_ptr<EditorSession> session = makeSession();
    std::vector<std::string> calls;
    // The callback reads the preference back from the session. Hearing "light" there proves that
    // the new value is stored before observers are called.
    const EditorSessionObservation first = session->observe([&](Field field) {
        calls.push_back("first " + std::string(toText(field)) + " " +
                        std::string(toText(session->themePreference())));
    });
    const EditorSessionObservation second =
        session->observe([&](Field field) { calls.push_back("second " + std::string(toText(field))); });
    session->setThemePreference(EditorThemePreference::light);
    EXPECT_EQ(calls, (std::vector<std::string>{"first themePreference light", "second themePreference"}));
}

TEST_F(EditorSessionObservationTest, AnEndedSubscriptionHearsNothing) {
    const std::unique_ptr<EditorSession> session = makeSession();
    int destroyedHeard = 0;
    int resetHeard = 0;
    int keptHeard = 0;
    {
        // The handle dies at the end of this block, and its subscription with it, before the tool
        // is switched below.
        const EditorSessionObservation destroyed = session->observe([&](Field) { ++destroyedHeard; });
    }
    EditorSessionObservation reset = session->observe([&](Field) { ++resetHeard; });
    reset.reset();
    EditorSessionObservation kept = session->observe([&](Field) { ++keptHeard; });
    // A moved handle carries the subscription; the emptied one ends nothing.
    EditorSessionObservation moved = std::move(kept);
    // Assigning over a handle ends the subscription it holds. This must not touch the one that was
    // moved away, which the count of 2 and the active `moved` confirm.
    kept = EditorSessionObservation();
    session->switchTool(EditorTool::pan);
    EXPECT_EQ(destroyedHeard, 0);
    EXPECT_EQ(resetHeard, 0);
    EXPECT_EQ(keptHeard, 2); // activeTool, lastPersistentTool
    EXPECT_FALSE(reset.isActive());
    EXPECT_TRUE(moved.isActive());
}

TEST_F(EditorSessionObservationTest, EndingSubscriptionsWhileNotifying) {
    const std::unique_ptr<EditorSession> session = makeSession();
    std::vector<std::string> calls;
    // Declared before `first` because the callback of `first` captures it by reference; it
    // receives its subscription only afterwards.
    EditorSessionObservation second;
    EditorSessionObservation first = session->observe([&](Field field) {
        calls.push_back("first " + std::string(toText(field)));
        // Ends its own subscription and the next one's while the session is notifying.
        first.reset();
        // The second observer comes later in the round that is already running, so it must be
        // skipped at once and not merely from the next round on.
        second.reset();
    });
    second = session->observe([&](Field field) { calls.push_back("second " + std::string(toText(field))); });
    int thirdHeard = 0;
    const EditorSessionObservation third = session->observe([&](Field) { ++thirdHeard; });
    session->switchTool(EditorTool::pan);
    // Switching to pan reports two fields. The first observer hears one before it ends itself, the
    // second hears none, and the third still hears both, so removing subscriptions mid-round
    // neither skips nor repeats the others.
    EXPECT_EQ(calls, std::vector<std::string>{"first activeTool"});
    EXPECT_EQ(thirdHeard, 2);
}

TEST_F(EditorSessionObservationTest, HandlesMayOutliveTheirSession) {
    std::unique_ptr<EditorSession> session = makeSession();
    EditorSessionObservation observation = session->observe([](Field) {});
    // Destroying the session makes the handle inactive. Resetting that handle afterwards must not
    // reach into the destroyed session.
    session.reset();
    EXPECT_FALSE(observation.isActive());
    observation.reset();
}

#if !defined(NDEBUG) && GTEST_HAS_DEATH_TEST
// Built only without NDEBUG, because the check for calls from inside an observer stops the
// process, and only where the test framework supports death tests.
TEST_F(EditorSessionObservationTest, ObserversMustNotCallOperations) {
    const std::unique_ptr<EditorSession> session = makeSession();
    EditorSession& observed = *session;
    const EditorSessionObservation observation =
        observed.observe([&observed](Field) { observed.switchTool(EditorTool::select); });
    // The statement runs in a child process, so the abort does not end the test run and the
    // session in this process stays as it was.
    EXPECT_DEATH(observed.switchTool(EditorTool::pan),
                 "an observer of the editor session called one of its operations");
}
#endif

} // namespace
} // namespace zentik
