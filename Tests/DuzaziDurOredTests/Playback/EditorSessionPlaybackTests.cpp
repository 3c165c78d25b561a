/*
 * Drives an editor session through slide presentation and prototype preview, checking the runtime,
 * the fields reported to listeners and the active page. Each test loads the three slides through
 * `loaded`, then starts one or both players, whose runtimes the session holds apart from each
 * other. A start call builds a runtime, the driving calls change it in place, and an exit or an
 * edit that removes the shown page drops it. `HeardFields` hands over and forgets what it heard at
 * each `take`, so the place where it is created or drained decides which calls a check covers.
 */
#include "DesignCommands/NodeLifecycleCommands.hpp"
#include "DuzaziDurOredTests/EditorSessionFixture.hpp"
#include "DuzaziDurOredTests/EditorSessionProjects.hpp"
#include "DuzaziDurOredTests/EditorSessionTestAccess.hpp"
#include "DuzaziDurOredTests/Playback/PlaybackDocuments.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zentik {
namespace {

using test_support::HeardFields;
using test_support::makeAnimation;
using test_support::makeLink;
using test_support::oneFlow;
using test_support::projectOf;

using Fields = std::vector<EditorSessionField>;

class EditorSessionPlaybackTest : public test_support::EditorSessionFixture {
  protected:
    // The three slides as the session's project.
    std::unique_ptr<EditorSession> loaded(std::vector<DesignAnimation> animations = {},
                                          PrototypeStore prototypes = {}) {
        std::unique_ptr<EditorSession> session = makeSession();
        // Only the document, animations and prototypes go in. The layout and draw list that the
        // runtimes are built from belong to the session and are read back from it where a test
        // needs them.
        session->load(projectOf(test_support::threeSlides(), std::move(animations), std::move(prototypes)));
        return session;
    }
};

// The text of what the call threw; empty when it threw nothing.
std::string thrownText(const std::function<void()>& call) {
    // Only `Error` and its subclasses are caught, so an exception of another type leaves the
    // helper and fails the test. As an empty text means that nothing was thrown, a match with a
    // non-empty message also proves the throw.
    try {
        call();
    } catch (const Error& error) {
        return error.what();
    }
    return {};
}

TEST_F(EditorSessionPlaybackTest, StartingBuildsFromTheSessionOnTheActivePage) {
    const std::unique_ptr<EditorSession> session =
        loaded({makeAnimation("a", "r3")}, oneFlow(std::nullopt, {makeLink("cta-to-p1", "cta", "p1")}));
    // r3 lies on p2, so selecting it makes p2 the active page. Both players must then start at
    // index 1, which a start that ignored the active page and took the first slide would miss.
    session->select(std::optional(NodeID("r3")));
    ASSERT_EQ(session->activePageId(), NodeID("p2"));
    // Listening begins after the selection, so the fields that the selection reports stay out of
    // the first `take`.
    HeardFields heardFields(*session);

    session->startPresentation();
    EXPECT_EQ(heardFields.take(), Fields{EditorSessionField::presentationRuntime});
    // The expected runtime is built directly from the session's own document, layout, draw list
    // and animations, so equality shows that the start passes on exactly these, with the project's
    // name as the title.
    EXPECT_EQ(session->presentationRuntime(),
              PresentationRuntime::build("Loaded", session->document(), session->resolvedLayout(),
                                         session->renderCommands(), session->animations(), NodeID("p2")));
    EXPECT_EQ(session->presentationRuntime()->currentIndex, 1);

    session->startPrototypePreview();
    EXPECT_EQ(heardFields.take(), Fields{EditorSessionField::prototypePreviewRuntime});
    // The preview is built from the prototypes where the presentation takes the animations; the
    // other inputs are the same.
    EXPECT_EQ(session->prototypePreviewRuntime(),
              PrototypeRuntime::build("Loaded", session->document(), session->resolvedLayout(),
                                      session->renderCommands(), session->prototypes(), NodeID("p2")));
    EXPECT_EQ(session->prototypePreviewRuntime()->currentIndex, 1);
}

TEST_F(EditorSessionPlaybackTest, AFailedStartThrowsAndKeepsTheRunningRuntime) {
    struct Row {
        std::string name;
        std::function<void(EditorSession&)> arrange;
        std::string presentationText;
        std::string previewText;
    };
    const std::vector<Row> rows = {
        {"no pages", [](EditorSession& session) { session.load(projectOf(DesignDocument::empty("0.1"))); },
         "This document has no pages to present.", "This document has no screens to preview."},
        {"a listed page without node",
         [](EditorSession& session) {
             // A copy of the document gets a page id without a node at the front of its list.
             // After the swap the derived state is refreshed, so that it is worked out from the
             // changed document and not from the loaded one.
             DesignDocument document = session.document();
             document.pages.insert(document.pages.begin(), NodeID("ghost"));
             EditorSessionTestAccess::replaceBusDocument(session, document);
             EditorSessionTestAccess::refreshDerivedState(session);
         },
         "Page 'ghost' is listed in document.pages but does not exist.",
         "Page 'ghost' is listed in document.pages but does not exist."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<EditorSession> session = loaded();
        // Arranging may load another project, so it has to come before the runtimes are set;
        // otherwise the load could replace the state that the checks below compare with.
        row.arrange(*session);
        // Runtimes of an earlier start, still running.
        const PresentationRuntime presenting{{{NodeID("p1")}}, 0, "Earlier"};
        const PrototypeRuntime previewing{{{NodeID("p1")}}, 0, "Earlier"};
        EditorSessionTestAccess::setPresentationRuntime(*session, presenting);
        EditorSessionTestAccess::setPrototypePreviewRuntime(*session, previewing);
        // Created after the two setters, so that only the failing starts can be heard.
        HeardFields heardFields(*session);

        EXPECT_EQ(thrownText([&session] { session->startPresentation(); }), row.presentationText);
        EXPECT_EQ(thrownText([&session] { session->startPrototypePreview(); }), row.previewText);
        // A failed start must leave its player as it was: the old runtime is neither cleared nor
        // half replaced, and listeners hear of no change.
        EXPECT_EQ(session->presentationRuntime(), presenting);
        EXPECT_EQ(session->prototypePreviewRuntime(), previewing);
        EXPECT_TRUE(heardFields.take().empty());
    }
}

TEST_F(EditorSessionPlaybackTest, NextStartsEachRevealThenMovesToTheNextSlide) {
    // r2-reveal is listed first but has order 1, so r1-reveal with order 0 plays before it. Each
    // ends at delay 0.25 plus duration 0.5, which is 0.75 or three ticks of 0.25.
    const std::unique_ptr<EditorSession> session =
        loaded({makeAnimation("r2-reveal", "r2", AnimationTrigger::onTap, 1, 0.25, 0.5),
                makeAnimation("r1-reveal", "r1", AnimationTrigger::onClick, 0, 0.25, 0.5)});
    session->startPresentation();
    // Looks the runtime up again at each call, so a check sees the present state. It dereferences
    // the optional, so it may be used only while a presentation runs.
    const auto runtime = [&session]() -> const PresentationRuntime& {
        return *session->presentationRuntime();
    };
    const auto tickThrough = [&session] {
        for (int tick = 0; tick < 3; ++tick) {
            session->advancePresentation(0.25);
        }
    };

    session->showNextPresentationSlide();
    EXPECT_EQ(runtime().activeRevealAnimationId, AnimationID("r1-reveal"));
    EXPECT_TRUE(runtime().canGoNext());
    // A copy and not a reference: the second Next is compared with the state before it.
    const PresentationRuntime playing = runtime();
    session->showNextPresentationSlide();
    EXPECT_EQ(runtime(), playing) << "Next is swallowed while a reveal plays";

    session->advancePresentation(0.25);
    session->advancePresentation(0.25);
    // Two ticks make 0.5, short of the end at 0.75, so the step is not counted yet. The third tick
    // reaches 0.75, raises the step to 1 and clears the playing reveal.
    EXPECT_EQ(runtime().revealStep, 0);
    session->advancePresentation(0.25);
    EXPECT_EQ(runtime().revealStep, 1);
    EXPECT_EQ(runtime().activeRevealAnimationId, std::nullopt);

    session->showNextPresentationSlide();
    EXPECT_EQ(runtime().activeRevealAnimationId, AnimationID("r2-reveal"));
    tickThrough();
    EXPECT_EQ(runtime().revealStep, 2);
    // Finishing the last reveal does not move on by itself; it takes one more Next to leave the
    // slide.
    EXPECT_EQ(runtime().currentIndex, 0);

    session->showNextPresentationSlide();
    // The members left out here have their defaults, so moving on also drops the reveal step of 2,
    // the slide time and the finished reveals.
    EXPECT_EQ(runtime(), (PresentationRuntime{runtime().slides, 1, "Loaded"}));
}

TEST_F(EditorSessionPlaybackTest, DrivingChangesTheRuntimeInPlaceAndReportsIt) {
    const std::unique_ptr<EditorSession> session =
        loaded({}, oneFlow(std::nullopt, {makeLink("r1-to-p2", "r1", "p2")}));
    session->startPresentation();
    session->startPrototypePreview();
    struct Row {
        std::string name;
        std::function<void(EditorSession&)> drive;
        EditorSessionField field;
        std::int64_t index;
    };
    // The rows share one session and depend on their order, each going on from where the row
    // before it stopped. The presentation index runs 0, 1, 1, 0, 0 and the preview index 0, 1, 0,
    // 0.
    const std::vector<Row> rows = {
        {"next", [](EditorSession& s) { s.showNextPresentationSlide(); },
         EditorSessionField::presentationRuntime, 1},
        {"a tick", [](EditorSession& s) { s.advancePresentation(1.0 / 60); },
         EditorSessionField::presentationRuntime, 1},
        {"previous", [](EditorSession& s) { s.showPreviousPresentationSlide(); },
         EditorSessionField::presentationRuntime, 0},
        {"restart", [](EditorSession& s) { s.restartPresentation(); },
         EditorSessionField::presentationRuntime, 0},
        {"a tap", [](EditorSession& s) { s.tapPrototypePreview(NodeID("r1")); },
         EditorSessionField::prototypePreviewRuntime, 1},
        {"back", [](EditorSession& s) { s.goBackInPrototypePreview(); },
         EditorSessionField::prototypePreviewRuntime, 0},
        {"restart the preview", [](EditorSession& s) { s.restartPrototypePreview(); },
         EditorSessionField::prototypePreviewRuntime, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        HeardFields heardFields(*session);
        row.drive(*session);
        // Exactly one field is expected, so driving one player must not report the other.
        EXPECT_EQ(heardFields.take(), Fields{row.field});
        EXPECT_EQ(row.field == EditorSessionField::presentationRuntime
                      ? session->presentationRuntime()->currentIndex
                      : session->prototypePreviewRuntime()->currentIndex,
                  row.index);
    }
    EXPECT_EQ(session->presentationRuntime()->slideElapsedTime, 0) << "restart rewinds the slide";
}

TEST_F(EditorSessionPlaybackTest, WithoutARuntimeNothingHappens) {
    const std::unique_ptr<EditorSession> session = loaded();
    // Makes p2 active, so that the last check would notice an exit that went to the first page
    // although no player runs.
    session->select(std::optional(NodeID("r3")));
    HeardFields heardFields(*session);
    session->showNextPresentationSlide();
    session->advancePresentation(1);
    session->showPreviousPresentationSlide();
    session->restartPresentation();
    session->exitPresentation();
    session->tapPrototypePreview(NodeID("r1"));
    session->goBackInPrototypePreview();
    session->restartPrototypePreview();
    session->exitPrototypePreview();
    EXPECT_TRUE(heardFields.take().empty());
    EXPECT_EQ(session->presentationRuntime(), std::nullopt);
    EXPECT_EQ(session->prototypePreviewRuntime(), std::nullopt);
    EXPECT_EQ(session->activePageId(), NodeID("p2"));
}

TEST_F(EditorSessionPlaybackTest, LeavingMakesTheShownPageActiveAndChangesNothingElse) {
    const std::unique_ptr<EditorSession> session =
        loaded({}, oneFlow(std::nullopt, {makeLink("r1-to-p2", "r1", "p2")}));
    session->select(std::optional(NodeID("r1")));
    session->switchWorkspace(EditorWorkspaceMode::prototype);
    ASSERT_EQ(session->activePageId(), NodeID("p1"));
    const SelectionState selection = session->selection();

    session->startPresentation();
    // Without animations each Next changes the slide, so two of them lead from p1 to p3.
    session->showNextPresentationSlide();
    session->showNextPresentationSlide();
    HeardFields heardFields(*session);
    session->exitPresentation();
    // The order counts as well: the new active page is reported before the runtime that is gone.
    EXPECT_EQ(heardFields.take(),
              (Fields{EditorSessionField::activePageId, EditorSessionField::presentationRuntime}));
    EXPECT_EQ(session->activePageId(), NodeID("p3"));
    EXPECT_EQ(session->presentationRuntime(), std::nullopt);

    session->startPrototypePreview();
    EXPECT_EQ(session->prototypePreviewRuntime()->currentIndex, 2) << "starts on the active page";
    // The preview has to return to the first screen, because r1 with its link lies on p1. The tap
    // then leads to p2, so the exit must activate p2 and not p3, where the preview began.
    session->restartPrototypePreview();
    session->tapPrototypePreview(NodeID("r1"));
    // Throws away what the start, the restart and the tap reported, leaving only the exit for the
    // next check.
    heardFields.take();
    session->exitPrototypePreview();
    EXPECT_EQ(heardFields.take(),
              (Fields{EditorSessionField::activePageId, EditorSessionField::prototypePreviewRuntime}));
    EXPECT_EQ(session->activePageId(), NodeID("p2"));
    EXPECT_EQ(session->prototypePreviewRuntime(), std::nullopt);

    // The active page has gone from p1 to p3 to p2 by now, yet r1 is still selected, and the page
    // changes count neither as undoable nor as unsaved edits.
    EXPECT_EQ(session->selection(), selection);
    EXPECT_EQ(session->workspaceMode(), EditorWorkspaceMode::prototype);
    EXPECT_FALSE(session->canUndo());
    EXPECT_FALSE(session->hasUnpersistedDocumentChanges());
}

TEST_F(EditorSessionPlaybackTest, AnEditEndsARuntimeWhosePageLeftAndUndoDoesNotBringItBack) {
    const std::unique_ptr<EditorSession> session = loaded();
    session->select(std::optional(NodeID("r3")));
    session->startPresentation();
    session->startPrototypePreview();

    // Both players show p2, so deleting p3 leaves them running. Their slides stay as built at the
    // start, still three although the document now has two pages.
    session->dispatch(DeleteNodeCommand(NodeID("p3")));
    EXPECT_NE(session->presentationRuntime(), std::nullopt) << "the page shown is still listed";
    EXPECT_NE(session->prototypePreviewRuntime(), std::nullopt);
    EXPECT_EQ(session->presentationRuntime()->slides.size(), 3U) << "never rebuilt while it runs";

    session->dispatch(DeleteNodeCommand(NodeID("p2")));
    EXPECT_EQ(session->presentationRuntime(), std::nullopt);
    EXPECT_EQ(session->prototypePreviewRuntime(), std::nullopt);
    // Undo takes back the deletion of p2, but a runtime that has ended comes back only through a
    // new start.
    session->undo();
    EXPECT_EQ(session->presentationRuntime(), std::nullopt);
    EXPECT_EQ(session->prototypePreviewRuntime(), std::nullopt);
}

} // namespace
} // namespace zentik
