/*
 * Tests the list of review comments against a real editor session, from the order of its rows down
 * to keys, drafts, scrolling and narrow widths. The fixture writes a project to disk, opens it in
 * the session and places a list on the session's bridge. Actions on a row change the session's
 * document at once, while rows catch up later, so tests call settle() before they look at redrawn
 * rows and leave it out where they want a row that is out of date. Rows are made only when they
 * are about to show, and they hold the drafts; many checks therefore compare row pointers and the
 * number of rows made.
 */
#include "DesignUI/Panels/CommentListSection.hpp"
#include "DesignUI/Panels/CommentReplyBubble.hpp"
#include "DesignUI/Panels/CommentRow.hpp"
#include "DesignUI/Panels/CommentRowsView.hpp"
#include "DesignUI/Panels/CommentTextField.hpp"
#include "DesignUI/Panels/CommentTextPreview.hpp"
#include "DesignUI/Panels/SectionHeader.hpp"
#include "DesignUI/Panels/WorkReviewPanel.hpp"
#include "DesignUI/Theme/WindowColorScheme.hpp"
#include "DesignUITests/Qt/PanelWorkspace.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/RootViewTesting.hpp"
#include "DesignUITests/Qt/Screenshots.hpp"
#include "Fixtures/PanelFixtures.hpp"

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace zentik {

namespace {

// A resolved comment also gets a fixed time of resolution, so the fixture's data agrees with its
// status.
DesignComment reviewComment(const std::string& id, const std::string& body, CommentAnchor anchor,
                            CommentStatus status = CommentStatus::open) {
    DesignComment comment;
    comment.id = CommentID(id);
    comment.body = body;
    comment.anchor = std::move(anchor);
    comment.status = status;
    if (status == CommentStatus::resolved) {
        comment.resolvedAt = "2026-04-01T00:00:00Z";
    }
    return comment;
}

// Three comments still open ("comment-1" on the title with two replies, "comment-10" at a point,
// "comment-2" addressed near the photo) and a resolved one.
std::vector<DesignComment> reviewComments() {
    DesignComment onTitle =
        reviewComment("comment-1", "Is the title big enough?", CommentAnchor::node(NodeID("title")));
    // One reply has an author and the other has none, so both looks of a reply bubble can be
    // checked on one row.
    onTitle.replies = {
        CommentReply{CanonicalText("reply"), "Making it larger.", std::string("Agent"), std::nullopt},
        CommentReply{CanonicalText("reply-2"), "Thanks", std::nullopt, std::nullopt}};
    // The ids are chosen for their text order, in which "comment-10" comes before "comment-2";
    // sorting by number would swap the two.
    return {
        onTitle,
        reviewComment("comment-10", "Move this up", CommentAnchor::point(Point{12.9, -3.7})),
        reviewComment("comment-2", "Crop the photo", CommentAnchor::pointOnNode(Point{5, 5}, NodeID("photo")),
                      CommentStatus::addressed),
        reviewComment("comment-3", "Done long ago", CommentAnchor::rect(Rect{0, 0, 20, 10}),
                      CommentStatus::resolved),
    };
}

// `count` open comments at points, "comment-00" onwards, so id text order is their number's.
std::vector<DesignComment> numberedComments(int count) {
    std::vector<DesignComment> comments;
    for (int number = 0; number < count; ++number) {
        char id[16];
        // Two digits keep text order and number order the same up to 99. The ten characters of
        // "comment-00" fit the buffer with its end mark.
        std::snprintf(id, sizeof id, "comment-%02d", number);
        comments.push_back(reviewComment(id, "Note " + std::to_string(number),
                                         CommentAnchor::point(Point{double(number), 0})));
    }
    return comments;
}

// The review list of a real session on the panel workspace, whose document holds `comments`.
struct ReviewList {
    test_support::PanelWorkspace workspace;
    test_support::PanelSession panel;
    // Declared last and so destroyed first, while the session it shows still exists.
    std::unique_ptr<CommentListSection> list;

    // The comments go through the project codec and the session's own opening of a file, so the
    // tests work on a loaded document and not on one assembled in memory.
    explicit ReviewList(const std::vector<DesignComment>& comments = reviewComments()) {
        ZentikProject project = test_support::fixtures::panelProject();
        // Drops whatever comments the shared fixture project brings along, leaving exactly those
        // passed in.
        project.document.comments = CommentStore();
        for (const DesignComment& comment : comments) {
            project.document.comments.insertOrAssign(comment.id.text(), comment);
        }
        const std::filesystem::path path = workspace.root() / "review.zentik";
        ZentikProjectCodec().write(project, path);
        session().openWorkspace(workspace.root());
        session().openWorkspaceDocument(path);
        list = placeList();
        list->show();
        test_support::settle();
    }

    // Makes another list on the same session. The caller owns it and has to show it; nothing is
    // shared between two lists but the session.
    std::unique_ptr<CommentListSection> placeList() {
        auto placed = std::make_unique<CommentListSection>(panel.bridge(), DesignEditorTheme{});
        applyEditorTheme(*placed, DesignEditorTheme{});
        placed->setAutoFillBackground(true);
        placed->resize(420, 560);
        return placed;
    }

    EditorSession& session() { return panel.session(); }
    QScrollBar& scrollBar() const { return *list->rowsView().verticalScrollBar(); }
    void scrollTo(int value) {
        scrollBar().setValue(value);
        test_support::settle();
    }
    // Null when no row has been made for the id, which for a long list can also mean that it has
    // not been scrolled into view.
    CommentRow* row(const char* id) const { return list->row(CanonicalText(id)); }
    // Reads the session's document, not the rows, so it is current without settle(). It gives null
    // once the comment is deleted.
    const DesignComment* stored(const char* id) { return session().document().comments[CommentID(id)]; }
    // Lists the rows that have been made, in list order, which may be fewer than the comments in
    // the document.
    std::vector<std::string> shownIds() const {
        std::vector<std::string> ids;
        for (const CommentRow* shown : list->rows()) {
            ids.push_back(shown->comment().id.rawValue());
        }
        return ids;
    }
    // Needed before tests that depend on keyboard focus, since focus is only given in an active
    // window.
    bool showFocused() {
        list->activateWindow();
        return QTest::qWaitForWindowExposed(list.get()) && QTest::qWaitForWindowActive(list.get());
    }
};

// Records the presses of Return a widget receives.
class KeyPressRecorder final : public QObject {
  public:
    explicit KeyPressRecorder(QObject& watched) { watched.installEventFilter(this); }
    int presses = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return) {
            ++presses;
        }
        // False passes the event on, so watching a widget does not change how it handles the key.
        // Keypad Enter is a different key and is not counted.
        return false;
    }
};

void click(QAbstractButton& button) {
    QTest::mouseClick(&button, Qt::LeftButton);
}

// How far the letters of a field's widest line reach from the viewport's left edge, the spaces a line
// ends in left out.
qreal widestLineOfLetters(const CommentTextField& field) {
    qreal widest = 0;
    const QFontMetricsF metrics(field.font());
    // Goes through the laid-out lines of each paragraph, not the paragraphs themselves, because
    // wrapping happens inside a block.
    for (QTextBlock block = field.document()->firstBlock(); block.isValid(); block = block.next()) {
        const QTextLayout& layout = *block.layout();
        for (int index = 0; index < layout.lineCount(); ++index) {
            const QTextLine line = layout.lineAt(index);
            const QString letters = block.text().mid(line.textStart(), line.textLength()).trimmed();
            // Adding the line's own x makes a line that starts further in count as reaching
            // further. An empty document gives 0.
            widest = std::max(widest, line.x() + metrics.horizontalAdvance(letters));
        }
    }
    return widest;
}

using Ids = std::vector<std::string>;

} // namespace

class CommentListTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Qt Test runs init() before each test function, so settings stored by one test cannot affect
    // the next.
    void init() { test_support::resetUserDefaults(); }

    void rowsFollowIdTextOrderAndPlaceholdersSayWhyNoneShow() {
        ReviewList review;
        QCOMPARE(review.list->header().title(), QStringLiteral("Comments"));
        QCOMPARE(review.shownIds(), (Ids{"comment-1", "comment-10", "comment-2"}));
        QCOMPARE(review.list->placeholderText(), QString());

        for (const char* id : {"comment-1", "comment-10", "comment-2"}) {
            review.session().setCommentStatus(CommentID(id), CommentStatus::resolved);
        }
        test_support::settle();
        QVERIFY(review.list->rows().empty());
        // The document still holds the resolved "comment-3", so this text differs from the one
        // shown after every comment is deleted.
        QCOMPARE(review.list->placeholderText(), QStringLiteral("No active comments"));

        for (const char* id : {"comment-1", "comment-10", "comment-2", "comment-3"}) {
            review.session().deleteComment(CommentID(id));
        }
        test_support::settle();
        QCOMPARE(review.list->placeholderText(), QStringLiteral("No comments"));
    }

    void aRowShowsItsCommentAndItsActions() {
        ReviewList review;
        CommentRow* row = review.row("comment-10");
        QVERIFY(row);
        QCOMPARE(row->bodyField().text(), QStringLiteral("Move this up"));
        QCOMPARE(row->bodyField().placeholderText(), QStringLiteral("Comment"));
        // The point is 12.9, -3.7: both parts are cut towards zero, as rounding would give 13, -4.
        QCOMPARE(row->anchorText(), QStringLiteral("Point 12, -3"));
        QCOMPARE(row->statusDot().toolTip(), QStringLiteral("Select anchor"));
        QCOMPARE(row->copyButton().toolTip(), QStringLiteral("Copy LLM context"));
        QCOMPARE(row->saveButton().toolTip(), QStringLiteral("Save comment (Ctrl-Return)"));
        // A fresh row's draft equals the stored body, so there is nothing to save.
        QVERIFY(!row->saveButton().isEnabled());
        QCOMPARE(row->statusButton().text(), QStringLiteral("Done"));
        QCOMPARE(row->statusButton().toolTip(), QStringLiteral("Mark addressed"));
        QCOMPARE(row->resolveButton().toolTip(), QStringLiteral("Resolve comment"));
        QCOMPARE(row->deleteButton().toolTip(), QStringLiteral("Delete comment"));
        QCOMPARE(row->replyField().placeholderText(), QStringLiteral("Reply..."));
        QCOMPARE(row->replyButton().toolTip(), QStringLiteral("Add reply"));
        QVERIFY(!row->replyButton().isEnabled());
        QVERIFY(row->replyBubbles().empty());

        const std::vector<CommentReplyBubble*> bubbles = review.row("comment-1")->replyBubbles();
        QCOMPARE(bubbles.size(), std::size_t{2});
        QVERIFY(bubbles[0]->showsAuthor());
        QCOMPARE(bubbles[0]->authorText(), QStringLiteral("Agent"));
        QCOMPARE(bubbles[0]->bodyText(), QStringLiteral("Making it larger."));
        // The second reply was stored without an author, so its bubble leaves the author line out.
        QVERIFY(!bubbles[1]->showsAuthor());
        QCOMPARE(review.row("comment-2")->statusButton().text(), QStringLiteral("Reopen"));
    }

    void anAnchorNoIntegerHoldsStillDraws() {
        // Neither value can be converted to an int, which C++ leaves undefined, so the anchor text
        // has to print them as floating-point numbers.
        const double nan = std::numeric_limits<double>::quiet_NaN();
        CommentRow row(reviewComment("comment-1", "Odd", CommentAnchor::point(Point{nan, 1e300})), {});
        row.show();
        QCOMPARE(row.anchorText(), QStringLiteral("Point nan, 1e+300"));
    }

    void aClickOnTheRowOrItsDotSelectsTheComment() {
        ReviewList review;
        CommentRow* row = review.row("comment-10");
        QVERIFY(row);
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(4, row->height() / 2));
        // The session knows the selection right after the click; the row's own mark below is
        // checked only after settle().
        QCOMPARE(review.session().selectedCommentId(), std::optional<CommentID>(CommentID("comment-10")));
        test_support::settle();
        QVERIFY(row->isSelected());
        QVERIFY(!review.row("comment-1")->isSelected());
        // The selected row shows the accent behind it.
        const QColor behind = row->grab().toImage().pixelColor(4, row->height() / 2);
        QVERIFY(behind != review.row("comment-1")->grab().toImage().pixelColor(4, 4));

        click(review.row("comment-2")->statusDot());
        QCOMPARE(review.session().selectedCommentId(), std::optional<CommentID>(CommentID("comment-2")));
    }

    void saveSendsTheDraftAndTheSessionStoresItTrimmed() {
        ReviewList review;
        CommentRow* row = review.row("comment-10");
        QVERIFY(row);
        // Three states of the save condition follow: blank text, text equal to the stored body,
        // and text that still differs once trimmed. Only the last enables the button.
        row->bodyField().setText(QStringLiteral("   "));
        QVERIFY(!row->saveButton().isEnabled());
        row->bodyField().setText(QStringLiteral("Move this up"));
        QVERIFY(!row->saveButton().isEnabled());
        row->bodyField().setText(QStringLiteral("  Move it up  "));
        QVERIFY(row->saveButton().isEnabled());
        QTest::keyClick(&row->bodyField(), Qt::Key_Return);
        QCOMPARE(review.stored("comment-10")->body, std::string("Move it up"));
        test_support::settle();
        // The stored body is the trimmed one, and it comes back into the draft, so the typed
        // spaces are gone from the field too.
        QCOMPARE(row->draftBody(), std::string("Move it up"));

        // Shift+Return breaks the line instead of saving.
        QTest::keyClick(&row->bodyField(), Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(&row->bodyField(), "now");
        // The break was inserted and not sent: the draft has the new line while the stored body
        // changes only with the click below.
        QCOMPARE(row->draftBody(), std::string("Move it up\nnow"));
        QCOMPARE(row->bodyField().shownLineCount(), 2);
        click(row->saveButton());
        QCOMPARE(review.stored("comment-10")->body, std::string("Move it up\nnow"));

        // The field grows to three lines and no further.
        const int twoLines = row->bodyField().height();
        // Two heights are compared rather than fixed pixel values, so the check does not depend on
        // the font.
        row->bodyField().setText(QStringLiteral("1\n2\n3"));
        const int threeLines = row->bodyField().height();
        QVERIFY(threeLines > twoLines);
        row->bodyField().setText(QStringLiteral("1\n2\n3\n4\n5"));
        // Five lines of text still show as three, at the same height as a text of exactly three
        // lines.
        QCOMPARE(row->bodyField().shownLineCount(), 3);
        QCOMPARE(row->bodyField().height(), threeLines);

        // Keypad Enter posts a reply as Return does.
        row->replyField().setText(QStringLiteral("Entered"));
        QTest::keyClick(&row->replyField(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(review.stored("comment-10")->replies.back().body, std::string("Entered"));
    }

    void aFirstClickIntoABodyPutsTheCaretThereAndTypingReachesIt() {
        ReviewList review;
        QVERIFY(review.showFocused());
        CommentRow* row = review.row("comment-10");
        QVERIFY(row);
        CommentTextPreview* body = nullptr;
        for (CommentTextPreview* preview : row->findChildren<CommentTextPreview*>()) {
            // The placeholder tells the body's preview from the others in the row.
            if (preview->placeholder() == QStringLiteral("Comment")) {
                body = preview;
            }
        }
        QVERIFY(body);
        // Looked up with findChild and not with bodyField(), which hands back an edit field; the
        // point here is that the row starts with previews and no such field.
        QVERIFY(!row->findChild<CommentTextField*>());

        // The click lands 2 pixels from the left edge, so the caret is expected before the first
        // letter.
        QTest::mouseClick(body, Qt::LeftButton, {}, QPoint(2, body->height() / 2));
        auto* field = row->findChild<CommentTextField*>(QStringLiteral("commentBody"));
        QVERIFY(field);
        QVERIFY(field->hasFocus());
        QCOMPARE(field->textCursor().position(), 0);
        QTest::keyClicks(field, "Now ");
        // The typed text stands in front of the old body, which shows that the same click both
        // made the field and placed its caret.
        QCOMPARE(row->draftBody(), std::string("Now Move this up"));
        QVERIFY(row->saveButton().isEnabled());
    }

    void ctrlReturnActsOnlyInTheFocusedFieldWhoseActionCanRun() {
        ReviewList review;
        QVERIFY(review.showFocused());
        CommentRow* row = review.row("comment-10");
        QVERIFY(row);
        row->bodyField().setText(QStringLiteral("Edited draft"));
        row->replyField().setText(QStringLiteral("On it"));
        // Both actions could run, so only the focused field can decide which one Ctrl+Return
        // triggers.
        QVERIFY(row->canSave() && row->canReply());
        row->replyField().setFocus();
        QTest::keyClick(&row->replyField(), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(review.stored("comment-10")->replies.size(), std::size_t{1});
        // The key in the reply field must not also save the body, whose draft stays unsaved.
        QCOMPARE(review.stored("comment-10")->body, std::string("Move this up"));
        QCOMPARE(row->draftBody(), std::string("Edited draft"));

        // Nothing to save: the key is not taken and reaches the field.
        test_support::settle();
        // Setting the draft back to the stored text takes the save condition away.
        row->bodyField().setText(QStringLiteral("Move this up"));
        row->bodyField().setFocus();
        KeyPressRecorder recorder(row->bodyField());
        const std::size_t repliesBefore = review.stored("comment-10")->replies.size();
        QTest::keyClick(&row->bodyField(), Qt::Key_Return, Qt::ControlModifier);
        // The press came through to the field because the row had no use for it.
        QCOMPARE(recorder.presses, 1);
        QCOMPARE(review.stored("comment-10")->body, std::string("Move this up"));
        QCOMPARE(review.stored("comment-10")->replies.size(), repliesBefore);

        // With something to save the body field's Ctrl+Return saves and is taken.
        row->bodyField().setText(QStringLiteral("Saved by keys"));
        QTest::keyClick(&row->bodyField(), Qt::Key_Return, Qt::ControlModifier);
        // Still 1 from the press before: this one was claimed for saving and did not reach the
        // field as a key press.
        QCOMPARE(recorder.presses, 1);
        QCOMPARE(review.stored("comment-10")->body, std::string("Saved by keys"));
    }

    void deleteTakesTwoClicksAndOnlySomeChangesEndTheFirst() {
        ReviewList review;
        CommentRow* row = review.row("comment-10");
        QVERIFY(row);
        click(row->deleteButton());
        QVERIFY(row->isConfirmingDelete());
        QCOMPARE(row->deleteSymbolName(), std::string_view("trash.fill"));
        QCOMPARE(row->deleteButton().toolTip(), QStringLiteral("Click again to delete"));
        // The first click only asks for confirmation; the comment is still in the document.
        QVERIFY(review.stored("comment-10"));

        // Selecting the comment and changing its status keep the pending delete.
        click(row->statusDot());
        click(row->statusButton());
        test_support::settle();
        QCOMPARE(review.stored("comment-10")->status, CommentStatus::addressed);
        // Both clicks changed the session and the row was redrawn, yet the confirmation is still
        // pending.
        QVERIFY(row->isConfirmingDelete());

        // A save ends it: two further clicks are needed.
        row->bodyField().setText(QStringLiteral("Saved first"));
        click(row->saveButton());
        test_support::settle();
        QVERIFY(!row->isConfirmingDelete());
        QCOMPARE(row->deleteSymbolName(), std::string_view("trash"));
        QCOMPARE(row->deleteButton().toolTip(), QStringLiteral("Delete comment"));
        click(row->deleteButton());
        // With the old confirmation ended by the save, this click counts as a first one again. It
        // also arms the row for the next case.
        QVERIFY(review.stored("comment-10"));

        // A body changed elsewhere ends it too.
        review.session().updateCommentBody(CommentID("comment-10"), "Changed by an agent");
        test_support::settle();
        QVERIFY(!row->isConfirmingDelete());

        // So does hiding the panel.
        click(row->deleteButton());
        review.list->hide();
        review.list->show();
        test_support::settle();
        QVERIFY(!row->isConfirmingDelete());

        // Two clicks with nothing between them. The stored comment is gone at once, the row only
        // after settle().
        click(row->deleteButton());
        click(row->deleteButton());
        QVERIFY(!review.stored("comment-10"));
        test_support::settle();
        QCOMPARE(review.shownIds(), (Ids{"comment-1", "comment-2"}));
    }

    void statusButtonsMarkReopenAndResolve() {
        ReviewList review;
        CommentRow* row = review.row("comment-10");
        QVERIFY(row);
        click(row->statusButton());
        QCOMPARE(review.stored("comment-10")->status, CommentStatus::addressed);
        test_support::settle();
        QCOMPARE(row->statusButton().text(), QStringLiteral("Reopen"));
        QCOMPARE(row->statusButton().toolTip(), QStringLiteral("Reopen comment"));

        click(row->statusButton());
        QCOMPARE(review.stored("comment-10")->status, CommentStatus::open);
        test_support::settle();
        QCOMPARE(row->statusButton().text(), QStringLiteral("Done"));

        // The status as drawn decides: a row not yet redrawn after a change elsewhere marks it addressed.
        review.session().setCommentStatus(CommentID("comment-10"), CommentStatus::addressed);
        // The row still draws the comment as open, so the click asks for addressed, which it
        // already is. A row that read the session here would have reopened it.
        click(row->statusButton());
        QCOMPARE(review.stored("comment-10")->status, CommentStatus::addressed);
        test_support::settle();

        click(row->resolveButton());
        QCOMPARE(review.stored("comment-10")->status, CommentStatus::resolved);
        test_support::settle();
        // Resolving takes the comment out of the list although it stays in the document.
        QCOMPARE(review.shownIds(), (Ids{"comment-1", "comment-2"}));
    }

    void repliesNeedTextCarryTheDesignerAndSurviveARefusal() {
        ReviewList review;
        CommentRow* row = review.row("comment-10");
        QVERIFY(row);
        row->replyField().setText(QStringLiteral("  \n "));
        QTest::keyClick(&row->replyField(), Qt::Key_Return);
        QVERIFY(review.stored("comment-10")->replies.empty());
        // Return on blank text neither sends nor clears the field, and adds no line break either.
        QCOMPARE(row->replyBody(), std::string("  \n "));

        row->replyField().setText(QStringLiteral("  Looks good  "));
        QVERIFY(row->replyButton().isEnabled());
        click(row->replyButton());
        // A reference into the stored comment, so it is used only before the document changes
        // again.
        const std::vector<CommentReply>& replies = review.stored("comment-10")->replies;
        QCOMPARE(replies.size(), std::size_t{1});
        QCOMPARE(replies[0].body, std::string("Looks good"));
        // The author is set along the way; the row's field only supplied the text.
        QCOMPARE(replies[0].author, std::optional<std::string>("Designer"));
        QCOMPARE(row->replyBody(), std::string());
        test_support::settle();
        QCOMPARE(row->replyBubbles().size(), std::size_t{1});
        QCOMPARE(row->replyBubbles()[0]->authorText(), QStringLiteral("Designer"));
        QCOMPARE(row->replyBubbles()[0]->bodyText(), QStringLiteral("Looks good"));

        // The comment is gone before the row is redrawn: the refusal is dropped and the text stays.
        row->replyField().setText(QStringLiteral("Still there?"));
        review.session().deleteComment(CommentID("comment-10"));
        // No settle() after the deletion, so the row still exists and can send a reply to a
        // comment the session no longer has. Keeping the text means the user does not lose it.
        click(row->replyButton());
        QCOMPARE(row->replyBody(), std::string("Still there?"));
    }

    void copyWritesExactlyTheContextTextOrLeavesTheClipboard() {
        ReviewList review;
        QClipboard& clipboard = *QGuiApplication::clipboard();
        // A known text, so that a copy that does nothing would be noticed.
        clipboard.setText(QStringLiteral("before"));
        click(review.row("comment-1")->copyButton());
        const std::string expected =
            review.session().exportCommentContextForLLM(CommentID("comment-1")).promptText();
        QCOMPARE(clipboard.text(), QString::fromStdString(expected));
        // The expected text comes from the session itself; this makes sure it really contains the
        // comment's body.
        QVERIFY(clipboard.text().contains(QStringLiteral("Is the title big enough?")));

        clipboard.setText(QStringLiteral("kept"));
        CommentRow* row = review.row("comment-10");
        // The row pointer was fetched before the deletion and is used without settle() in between,
        // while the row has not been removed yet.
        review.session().deleteComment(CommentID("comment-10"));
        click(row->copyButton());
        // With the comment gone there is no context to copy, and the clipboard must not be emptied
        // or overwritten.
        QCOMPARE(clipboard.text(), QStringLiteral("kept"));
    }

    void aNewStoredBodyReplacesTheDraftAndOtherEditsMakeNoRows() {
        ReviewList review;
        CommentRow* edited = review.row("comment-10");
        CommentRow* other = review.row("comment-1");
        QVERIFY(edited && other);
        edited->bodyField().setText(QStringLiteral("Typing here"));
        edited->replyField().setText(QStringLiteral("Half a reply"));
        other->bodyField().setText(QStringLiteral("Other draft"));
        // The baseline for the whole test: none of the edits below may replace a row, since a new
        // row would lose its drafts.
        const int made = review.list->rowsMade();

        // An edit to a layer changes the document but no comment, so drafts and rows have to come
        // through untouched.
        review.session().moveLayer(NodeID("subtitle"), -1);
        test_support::settle();
        QCOMPARE(review.list->rowsMade(), made);
        QCOMPARE(review.row("comment-10"), edited);
        QCOMPARE(edited->draftBody(), std::string("Typing here"));
        QCOMPARE(other->draftBody(), std::string("Other draft"));

        review.session().updateCommentBody(CommentID("comment-10"), "Written elsewhere");
        test_support::settle();
        // The new stored body wins over the unsaved draft, but only in that row and only for the
        // body: the reply and the other row's draft stay.
        QCOMPARE(edited->draftBody(), std::string("Written elsewhere"));
        QCOMPARE(edited->replyBody(), std::string("Half a reply"));
        QCOMPARE(other->draftBody(), std::string("Other draft"));

        // Undo brings the old body back into the draft.
        review.session().undo();
        test_support::settle();
        QCOMPARE(edited->draftBody(), std::string("Move this up"));
        // Still the baseline, so the replaced draft and the undo were applied to existing rows.
        QCOMPARE(review.list->rowsMade(), made);
    }

    void twoPlacementsKeepTheirOwnDrafts() {
        ReviewList review;
        // Two lists on one session, each with its own row for the same comment. Drafts and pending
        // deletes belong to the row, so they do not cross over.
        std::unique_ptr<CommentListSection> second = review.placeList();
        second->show();
        test_support::settle();
        review.row("comment-10")->bodyField().setText(QStringLiteral("Only in the first"));
        CommentRow* copy = second->row(CanonicalText("comment-10"));
        QVERIFY(copy && copy != review.row("comment-10"));
        QCOMPARE(copy->draftBody(), std::string("Move this up"));
        click(copy->deleteButton());
        QVERIFY(copy->isConfirmingDelete());
        QVERIFY(!review.row("comment-10")->isConfirmingDelete());
    }

    void theReviewTabListsTheCommentsUnderItsHeader() {
        ReviewList review;
        WorkReviewPanel tab(review.panel.bridge(), {});
        tab.resize(340, 560);
        tab.show();
        test_support::settle();
        QVERIFY(tab.comments().isVisible());
        QCOMPARE(tab.comments().rows().size(), std::size_t{3});
        // The tab builds a list of its own, hence a different row for the same comment.
        QVERIFY(tab.comments().row(CanonicalText("comment-10")) != review.row("comment-10"));
    }

    void aListBehindAnotherPageShowsTheSessionAsItIsWhenItComesForward() {
        ReviewList review;
        QStackedWidget pages;
        // An empty first page is in front, so the list behind it stays hidden while the session
        // changes.
        pages.addWidget(new QWidget);
        auto* behind = new CommentListSection(review.panel.bridge(), {});
        pages.addWidget(behind);
        pages.resize(420, 560);
        pages.show();
        test_support::settle();

        review.session().setCommentStatus(CommentID("comment-10"), CommentStatus::resolved);
        review.session().updateCommentBody(CommentID("comment-1"), "Bigger title?");
        review.session().selectComment(CommentID("comment-2"));
        test_support::settle();
        // A hidden list makes no rows, even after a change of status, body and selection.
        QCOMPARE(behind->rowsMade(), 0);

        pages.setCurrentWidget(behind);
        test_support::settle();
        // This reads the fixture's visible list, for comparison with the one that has just come
        // forward.
        QCOMPARE(review.shownIds(), (Ids{"comment-1", "comment-2"}));
        QCOMPARE(behind->rows().size(), std::size_t{2});
        QCOMPARE(behind->rows()[0]->comment().id.rawValue(), std::string("comment-1"));
        QCOMPARE(behind->rows()[0]->bodyField().text(), QStringLiteral("Bigger title?"));
        // The selection made while the list was hidden is shown as well, without a further change
        // in the session.
        QVERIFY(behind->rows()[1]->isSelected());
        QCOMPARE(behind->placeholderText(), QString());

        pages.setCurrentIndex(0);
        // The same again for a list that already has rows: it must drop them on coming forward and
        // say why it is empty.
        for (const char* id : {"comment-1", "comment-2"}) {
            review.session().setCommentStatus(CommentID(id), CommentStatus::resolved);
        }
        test_support::settle();
        pages.setCurrentWidget(behind);
        test_support::settle();
        QVERIFY(behind->rows().empty());
        QCOMPARE(behind->placeholderText(), QStringLiteral("No active comments"));
    }

    // A list brought forward in a narrow column, as the review tab or the sidebar's short list: a body past
    // three lines shows its scroll bar, and its lines break at the width left beside it, each starting at
    // the field's left edge.
    void aLongBodyShowsEveryLineWholeWhenItsListComesForward() {
        const std::string longBody =
            "Review thread: the headline wraps too early on the narrow layout, and the "
            "button label is cut at the right edge of its capsule when the card is "
            "shown at its smallest size.";
        // The long body is in the first comment, so its row is within view even in the short list.
        ReviewList review({reviewComment("comment-1", longBody, CommentAnchor::point(Point{1, 2})),
                           reviewComment("comment-2", "Review thread", CommentAnchor::point(Point{3, 4}))});
        struct Placement {
            const char* name;
            bool isReviewTab;
            QSize size;
        };
        for (const Placement& placement : {Placement{"review tab", true, {282, 560}},
                                           Placement{"short sidebar list", false, {277, 140}}}) {
            QStackedWidget pages;
            pages.addWidget(new QWidget);
            // The cast gives both branches the common type QWidget*; the two classes would not
            // convert to each other.
            QWidget* list = placement.isReviewTab
                                ? static_cast<QWidget*>(new WorkReviewPanel(review.panel.bridge(), {}))
                                : new CommentListSection(review.panel.bridge(), {});
            pages.addWidget(list);
            pages.resize(placement.size);
            pages.show();
            QVERIFY(QTest::qWaitForWindowExposed(&pages));
            test_support::settle();
            // Brought forward only after the window is shown and settled, so the list is laid out
            // on changing from hidden to visible.
            pages.setCurrentWidget(list);
            test_support::settle();
            QVERIFY(test_support::saveScreenshot(
                pages, QStringLiteral("review-long-body-%1").arg(placement.isReviewTab ? "tab" : "sidebar")));

            CommentRow* row = list->findChild<CommentRow*>();
            // findChild returns the first row it meets, so the id is checked before the field is
            // measured.
            QVERIFY2(row && row->comment().id == CommentID("comment-1"), placement.name);
            CommentTextField& field = row->bodyField();
            QVERIFY2(field.verticalScrollBar()->isVisible(), placement.name);
            // Text scrolled sideways would hide the beginnings of lines even if each line were
            // narrow enough.
            QVERIFY2(field.horizontalScrollBar()->value() == 0, placement.name);
            // The viewport excludes the scroll bar, so a line broken at the full field width would
            // be too wide here.
            QVERIFY2(widestLineOfLetters(field) <= field.viewport()->width(),
                     qPrintable(QStringLiteral("%1: a line %2 wide in a field %3 wide")
                                    .arg(placement.name)
                                    .arg(widestLineOfLetters(field))
                                    .arg(field.viewport()->width())));
            // The start of the text shows, as the field's first line.
            QVERIFY2(field.cursorForPosition(QPoint(1, 1)).position() == 0, placement.name);
        }
    }

    void rowsAreMadeAsTheyScrollIntoViewAndKeepTheirState() {
        ReviewList review(numberedComments(40));
        const std::size_t madeAtFirst = review.list->rows().size();
        // The view holds only part of the 40 rows; otherwise the rest of the test would prove
        // nothing.
        QVERIFY(madeAtFirst > 0 && madeAtFirst < 40);
        QCOMPARE(review.list->rowsMade(), static_cast<int>(madeAtFirst));
        QVERIFY(!review.row("comment-39"));
        CommentRow* first = review.row("comment-00");
        QVERIFY(first);
        // Leaves a draft, a reply and a pending delete in the first row, to be looked for after
        // scrolling away and back.
        first->bodyField().setText(QStringLiteral("Draft kept"));
        first->replyField().setText(QStringLiteral("Reply kept"));
        click(first->deleteButton());

        review.scrollTo(review.scrollBar().maximum());
        CommentRow* last = review.row("comment-39");
        QVERIFY(last);
        QVERIFY(last->isVisible());
        // The last row ends the list above its padding, inside the view.
        const QWidget& rowsHost = *review.list->rowsView().widget();
        // The host's height accounts for all the comments, made or not, so the last row ends
        // exactly one padding above its lower end.
        QCOMPARE(last->geometry().bottom() + 1 + CommentListSection::listVerticalPadding, rowsHost.height());
        QCOMPARE(rowsHost.height() - review.scrollBar().value(),
                 review.list->rowsView().viewport()->height());
        // Jumping to the end must not make the rows that were passed over.
        QVERIFY(review.list->rowsMade() < 40);

        // Rows made on the way keep list order and the rows' spacing, with none overlapping.
        const std::vector<CommentRow*> made = review.list->rows();
        for (std::size_t index = 1; index < made.size(); ++index) {
            QVERIFY(made[index - 1]->comment().id.text() < made[index]->comment().id.text());
            // Not an equality, because two neighbours in this vector may have rows not made yet
            // between them, and their space is kept free.
            QVERIFY(made[index]->y() >=
                    made[index - 1]->geometry().bottom() + 1 + CommentListSection::rowSpacing);
        }

        // Back at the top the same row shows, with what was typed and the pending delete.
        review.scrollTo(0);
        // The same pointer, so the row was kept while out of view and not rebuilt from the
        // document.
        QCOMPARE(review.row("comment-00"), first);
        QCOMPARE(first->y(), CommentListSection::listVerticalPadding);
        QCOMPARE(first->draftBody(), std::string("Draft kept"));
        QCOMPARE(first->replyBody(), std::string("Reply kept"));
        QVERIFY(first->isConfirmingDelete());

        // A comment above a made row going away keeps that row; an unrelated edit makes none.
        const int madeBefore = review.list->rowsMade();
        review.session().setCommentStatus(CommentID("comment-01"), CommentStatus::resolved);
        review.session().moveLayer(NodeID("subtitle"), -1);
        test_support::settle();
        QCOMPARE(review.row("comment-39"), last);
        QCOMPARE(review.row("comment-00"), first);
        QVERIFY(!review.row("comment-01"));
        // Removing one row moves the following ones up, which can bring at most one more into
        // view; the layer edit adds none.
        QVERIFY(review.list->rowsMade() <= madeBefore + 1);
        QCOMPARE(first->draftBody(), std::string("Draft kept"));
    }

    void rowsAreFittedBesideTheScrollBarTheirListShows() {
        CommentRowsView view(CommentListSection::listVerticalPadding, CommentListSection::rowSpacing,
                             [](const DesignComment& comment) { return new CommentRow(comment, {}); });
        // A view without a session: comments are handed to it directly and the lambda builds each
        // row.
        view.resize(320, 240);
        view.show();
        test_support::settle();
        QVERIFY(!view.verticalScrollBar()->isVisible());

        // No event is processed before the rows are looked at: a list too tall for the view has its scroll
        // bar already, and the rows made are as wide as the room beside it, which they keep.
        view.setComments(numberedComments(30), std::nullopt);
        // Checked without settle(), so the scroll bar has to be decided while the comments are
        // being set.
        QVERIFY(view.verticalScrollBar()->isVisible());
        const int room = view.viewport()->width();
        QCOMPARE(room, view.width() - view.verticalScrollBar()->width());
        const std::vector<CommentRow*> made = view.rows();
        QVERIFY(!made.empty());
        for (const CommentRow* row : made) {
            // Rows made at the full width and narrowed later would wrap their text twice, with
            // heights that no longer match their places.
            QCOMPARE(row->width(), room);
        }
        test_support::settle();
        // Processing events must not change the width again, which would mean that the first
        // layout was only provisional.
        QCOMPARE(view.viewport()->width(), room);
        QCOMPARE(view.rows().front()->width(), room);
    }

    void aPreviewLaysItsTextOutAgainInANewFont() {
        // Counts the calls of the callback that supplies an edit field. Laying out text must not
        // need one, so the last line of the test expects 0.
        int realized = 0;
        CommentTextField* never = nullptr;
        CommentTextPreview preview(QStringLiteral("Comment"), QFont(QStringLiteral("DejaVu Sans"), 12),
                                   [&]() -> CommentTextField& {
                                       ++realized;
                                       return *never;
                                   });
        preview.setText(QStringLiteral("A note that wraps onto a second line here"));
        // The height is passed back unchanged; only the width is set, and the preview works out
        // its height for two lines by itself.
        preview.resize(200, preview.height());
        const int twoLines = preview.height();

        // At the same width, a smaller face fits the note on one line: the height follows the new font.
        QFont smaller(QStringLiteral("DejaVu Sans"));
        smaller.setPixelSize(6);
        // The width stays 200, so only the font can be the cause of the new height.
        preview.setFont(smaller);
        QCOMPARE(preview.height(),
                 CommentTextField::heightForLines(1, QFontMetrics(smaller).lineSpacing(), 0));
        QVERIFY(preview.height() < twoLines);
        QCOMPARE(realized, 0);
    }

    void tabWalksIntoRowsNotMadeYet() {
        ReviewList review(numberedComments(40));
        QVERIFY(review.showFocused());
        const std::vector<CommentRow*> made = review.list->rows();
        CommentRow* lastMade = made.back();
        // Numbers start at 0, so the count of rows made is the number of the first one missing:
        // with rows 00 to 05 made, the next is 06.
        const std::size_t nextNumber = made.size();
        char nextId[16];
        std::snprintf(nextId, sizeof nextId, "comment-%02zu", nextNumber);
        QVERIFY(!review.row(nextId));

        lastMade->replyField().setFocus();
        // Qt moves focus only among widgets that exist, so the next row has to be made while this
        // key is handled. The lookup below comes before settle() for that reason.
        QTest::keyClick(&lastMade->replyField(), Qt::Key_Tab);
        CommentRow* next = review.row(nextId);
        QVERIFY(next);
        QVERIFY(next->isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("commentBody"));
        test_support::settle();
        // The focused field was brought into view.
        const QWidget& viewport = *review.list->rowsView().viewport();
        const QWidget& focused = *QApplication::focusWidget();
        // Compared in the viewport's coordinates: the whole field has to be inside, not just its
        // top.
        QVERIFY(viewport.rect().contains(QRect(focused.mapTo(&viewport, QPoint(0, 0)), focused.size())));

        // Going back leads to the field the focus came from, so the new row was put into the tab
        // order right after the last one.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), &lastMade->replyField());
    }

    void narrowRowsGiveTheActionsALineAndTheAnchorItsWidth() {
        ReviewList review;
        // The left sidebar at its narrowest and its default width, the review tab at its default.
        for (const int width : {280, 320, 340}) {
            review.list->resize(width, 560);
            test_support::settle();
            CommentRow* row = review.row("comment-2");
            QVERIFY(row);
            // At each of the three widths the buttons move to a line below the text, which leaves
            // the anchor label room for its full text.
            QVERIFY(row->showsActionsBelowText());
            const auto* anchor = row->findChild<QLabel*>(QStringLiteral("commentAnchor"));
            QCOMPARE(anchor->text(), QStringLiteral("Point 5, 5 near photo"));
            // The actions keep their size, below the text and inside the row.
            QVERIFY(row->resolveButton().width() >= 44 && row->saveButton().width() >= 28);
            QVERIFY(row->deleteButton().geometry().top() > anchor->geometry().bottom());
            QVERIFY(row->rect().contains(row->deleteButton().geometry()));
            // The one-line body must not be wrapped by the buttons taking width from it.
            QCOMPARE(row->bodyField().shownLineCount(), 1);
        }
        review.list->resize(420, 560);
        test_support::settle();
        QVERIFY(!review.row("comment-2")->showsActionsBelowText());
        // On a wide row the buttons start higher than the anchor, so they stand beside the text
        // and not under it.
        QVERIFY(
            review.row("comment-2")->deleteButton().geometry().top() <
            review.row("comment-2")->findChild<QLabel*>(QStringLiteral("commentAnchor"))->geometry().top());
    }

    // The anchor shows what fits its label's width, ending in an ellipsis only where the whole does not fit,
    // also after the width changed while the list was hidden.
    void anchorIsCutOnlyWhereItDoesNotFit() {
        ReviewList review;
        const QString whole = QStringLiteral("Point 5, 5 near photo");
        const auto anchor = [&review] {
            // Looked up on each call, so the checks do not rely on a label kept from an earlier
            // layout.
            return review.row("comment-2")->findChild<QLabel*>(QStringLiteral("commentAnchor"));
        };
        const auto fitted = [&] {
            // The expected text is worked out from the label's own font and present width, so the
            // check holds for whatever font is in use.
            return anchor()->fontMetrics().elidedText(whole, Qt::ElideRight, anchor()->width());
        };
        const auto showAt = [&](int width) {
            review.list->resize(width, 560);
            test_support::settle();
            // Paints at once, so that the text read next belongs to the new width.
            anchor()->repaint();
        };
        showAt(420);
        QCOMPARE(anchor()->text(), whole);
        showAt(100);
        // U+2026 is the single ellipsis character that elidedText() puts at the cut.
        QVERIFY(anchor()->text().endsWith(QChar(0x2026)));
        QCOMPARE(anchor()->text(), fitted());
        showAt(420);
        QCOMPARE(anchor()->text(), whole);

        review.list->hide();
        // The width changes while the list is hidden, so the label has to be fitted again on being
        // shown rather than keep the text that suited 420.
        review.list->resize(100, 560);
        review.list->show();
        QVERIFY(QTest::qWaitForWindowExposed(review.list.get()));
        test_support::settle();
        anchor()->repaint();
        QCOMPARE(anchor()->text(), fitted());
    }

    void reviewListScreenshot() {
        ReviewList review;
        // The picture combines several states in one image: a selected row, one waiting for the
        // second delete click and one with an unsent reply.
        review.session().selectComment(CommentID("comment-1"));
        test_support::settle();
        click(review.row("comment-10")->deleteButton());
        review.row("comment-2")->replyField().setText(QStringLiteral("Cropped to the face"));
        QVERIFY(QTest::qWaitForWindowExposed(review.list.get()));
        test_support::settle();
        // Makes sure the selection has reached the row before the image is taken.
        QVERIFY(review.row("comment-1")->isSelected());
        QVERIFY(test_support::saveScreenshot(*review.list, QStringLiteral("review-list")));
    }
};

ZENTIK_QT_TEST(CommentListTests)

} // namespace zentik

#include "CommentListTests.moc"
