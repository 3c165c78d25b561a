/*
 * Tests the comment popovers on the canvas and the bubble that holds such a panel next to its pin.
 * The thread panel and the draft panel are driven through their editors and buttons, and their
 * callbacks are recorded so that a test can compare exactly what was sent and in what order.
 * Nothing is stored behind the callbacks: a document change is imitated by handing the thread
 * panel another comment through updateComment(). The bubble tests need no comment at all, only a
 * content widget of fixed size, a viewport and pin rectangles whose expected positions can be
 * worked out by hand.
 */
#include "DesignUI/Canvas/CommentBubble.hpp"
#include "DesignUI/Canvas/CommentDraftPopover.hpp"
#include "DesignUI/Canvas/CommentPinPopover.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <string>
#include <vector>

namespace zentik {

namespace {

// A thread panel in a window of its own, recording every callback as one line.
struct ThreadUnderTest {
    QWidget window;
    std::vector<std::string> calls;
    CommentPinPopover* popover;

    // The window is declared before the popover and so exists when it is passed as the popover's
    // parent. The callbacks capture this, so the struct must not be moved or copied.
    explicit ThreadUnderTest(const DesignComment& comment)
        : popover(new CommentPinPopover(
              DesignEditorTheme{},
              {.onSave = [this](const std::string& body) { calls.push_back("save " + body); },
               .onAddReply = [this](const std::string& body) { calls.push_back("reply " + body); },
               .onSetStatus =
                   [this](CommentStatus status) { calls.push_back("status " + std::string(toText(status))); },
               .onDelete = [this] { calls.push_back("delete"); }},
              &window)) {
        // The popover takes its comment only here; the window is sized afterwards, when the size
        // hint can reflect that comment.
        popover->openComment(comment);
        window.resize(popover->sizeHint());
    }

    bool showFocused() {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowExposed(&window) && QTest::qWaitForWindowActive(&window);
    }

    // Moves the caret to the end first, so the text is appended to what the field already holds.
    void type(QPlainTextEdit& field, const QString& text) const {
        field.setFocus();
        field.moveCursor(QTextCursor::End);
        QTest::keyClicks(&field, text);
    }
};

// The id is fixed to "c1", so two calls describe the same comment in two states. A test that needs
// another comment has to change the id itself.
DesignComment comment(std::string body, CommentStatus status = CommentStatus::open,
                      std::vector<CommentReply> replies = {}) {
    return {CommentID("c1"), std::move(body),   CommentAnchor::point({10.7, -3.2}),
            status,          std::nullopt,      std::nullopt,
            std::nullopt,    std::move(replies)};
}

} // namespace

class CommentBubbleTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void saveNeedsATrimmedBodyThatDiffersFromTheStoredOneAndSendsItAsTyped() {
        ThreadUnderTest thread(comment("Hello"));
        QVERIFY(thread.showFocused());
        QPushButton& save = thread.popover->saveButton();
        QVERIFY(!save.isEnabled());
        // The draft is now "Hello   ", which trims to the stored "Hello", so there is nothing to
        // save.
        thread.type(thread.popover->bodyEditor(), QStringLiteral("   "));
        QVERIFY(!save.isEnabled());
        thread.popover->bodyEditor().setPlainText(QStringLiteral(" Hello!"));
        QVERIFY(save.isEnabled());
        QTest::mouseClick(&save, Qt::LeftButton);
        // Two spaces: one ends the recorder's "save " prefix and one is the leading space of the
        // draft, which is sent untrimmed.
        QCOMPARE(thread.calls, (std::vector<std::string>{"save  Hello!"}));

        // The trimmed draft is compared with the stored body as it is. "Hello" differs from
        // "Hello\n", so Save is enabled before any edit.
        ThreadUnderTest trailingBreak(comment("Hello\n"));
        QVERIFY(trailingBreak.popover->saveButton().isEnabled());
    }

    void aReplyIsSentTrimmedAndTheFieldEmptied() {
        ThreadUnderTest thread(comment("Hello"));
        QVERIFY(thread.showFocused());
        thread.type(thread.popover->replyField(), QStringLiteral("  "));
        QVERIFY(!thread.popover->replyButton().isEnabled());
        // The field now holds "  ok "; unlike a saved body, a reply loses the spaces at both ends
        // before it is sent.
        thread.type(thread.popover->replyField(), QStringLiteral("ok "));
        QTest::mouseClick(&thread.popover->replyButton(), Qt::LeftButton);
        QCOMPARE(thread.calls, (std::vector<std::string>{"reply ok"}));
        QVERIFY(thread.popover->replyField().toPlainText().isEmpty());
        QVERIFY(!thread.popover->replyButton().isEnabled());
    }

    void ctrlReturnActsOnTheFocusedFieldOnlyWhenItsConditionHolds() {
        ThreadUnderTest thread(comment("Hello"));
        QVERIFY(thread.showFocused());
        // Gives Save something to do as well, so that only the focus decides which of the two
        // actions the key runs.
        thread.popover->bodyEditor().setPlainText(QStringLiteral("Changed"));
        thread.type(thread.popover->replyField(), QStringLiteral("Sure"));
        QTest::keyClick(&thread.popover->replyField(), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(thread.calls, (std::vector<std::string>{"reply Sure"}));
        // Blank reply: nothing, and the key does not reach the body's Save either.
        QTest::keyClick(&thread.popover->replyField(), Qt::Key_Return, Qt::ControlModifier);
        // The reply just sent left the field blank. Had the key fallen through to Save, "save
        // Changed" would be recorded here, as the body still differs.
        QCOMPARE(thread.calls.size(), size_t(1));
        thread.popover->bodyEditor().setFocus();
        QTest::keyClick(&thread.popover->bodyEditor(), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(thread.calls, (std::vector<std::string>{"reply Sure", "save Changed"}));
    }

    void deleteTakesTwoClicksAndOtherActionsEndTheConfirmation() {
        struct Row {
            const char* name;
            // Runs after the first click on Delete and performs the one action that should cancel
            // the confirmation.
            std::function<void(ThreadUnderTest&)> interrupt;
        };
        const std::vector<Row> rows = {
            {"save",
             [](ThreadUnderTest& thread) {
                 thread.popover->bodyEditor().setPlainText(QStringLiteral("New"));
                 QTest::mouseClick(&thread.popover->saveButton(), Qt::LeftButton);
             }},
            {"status button",
             [](ThreadUnderTest& thread) {
                 QTest::mouseClick(&thread.popover->statusButton(), Qt::LeftButton);
             }},
            {"resolve",
             [](ThreadUnderTest& thread) {
                 QTest::mouseClick(&thread.popover->resolveButton(), Qt::LeftButton);
             }},
            {"reply",
             [](ThreadUnderTest& thread) {
                 thread.popover->replyField().setPlainText(QStringLiteral("ok"));
                 QTest::mouseClick(&thread.popover->replyButton(), Qt::LeftButton);
             }},
            {"a body change from the document",
             [](ThreadUnderTest& thread) { thread.popover->updateComment(comment("Edited by an agent")); }},
        };
        for (const Row& row : rows) {
            ThreadUnderTest thread(comment("Hello"));
            QVERIFY(thread.showFocused());
            QPushButton& remove = thread.popover->deleteButton();
            QTest::mouseClick(&remove, Qt::LeftButton);
            QCOMPARE(remove.text(), QStringLiteral("Confirm"));
            QCOMPARE(remove.toolTip(), QStringLiteral("Click again to delete"));
            row.interrupt(thread);
            QVERIFY2(!thread.popover->isConfirmingDelete(), row.name);
            QCOMPARE(remove.text(), QStringLiteral("Delete"));
            QCOMPARE(remove.toolTip(), QStringLiteral("Delete comment"));
            // Checks that the interrupting action did not itself complete the delete. Other calls,
            // such as "save New", are expected here and therefore not compared.
            QVERIFY2(std::find(thread.calls.begin(), thread.calls.end(), "delete") == thread.calls.end(),
                     row.name);
        }

        ThreadUnderTest thread(comment("Hello"));
        QVERIFY(thread.showFocused());
        // The uninterrupted case: the first click must call nothing, and the second sends the
        // delete.
        QTest::mouseClick(&thread.popover->deleteButton(), Qt::LeftButton);
        QVERIFY(thread.calls.empty());
        QTest::mouseClick(&thread.popover->deleteButton(), Qt::LeftButton);
        QCOMPARE(thread.calls, (std::vector<std::string>{"delete"}));
    }

    void theStatusButtonsFollowTheStatus() {
        struct Row {
            CommentStatus status;
            QString title;
            QString toolTip;
            std::string sends;
            bool canResolve;
        };
        // Only an addressed comment offers Reopen. A resolved one shows the same button as an open
        // one, but its Resolve button is disabled.
        const std::vector<Row> rows = {
            {CommentStatus::open, "Done", "Mark addressed", "status addressed", true},
            {CommentStatus::addressed, "Reopen", "Reopen comment", "status open", true},
            {CommentStatus::resolved, "Done", "Mark addressed", "status addressed", false},
        };
        for (const Row& row : rows) {
            ThreadUnderTest thread(comment("Hello", row.status));
            QVERIFY(thread.showFocused());
            QCOMPARE(thread.popover->statusButton().text(), row.title);
            QCOMPARE(thread.popover->statusButton().toolTip(), row.toolTip);
            QCOMPARE(thread.popover->resolveButton().isEnabled(), row.canResolve);
            QTest::mouseClick(&thread.popover->statusButton(), Qt::LeftButton);
            QCOMPARE(thread.calls, (std::vector<std::string>{row.sends}));
        }
    }

    void aDocumentChangeReplacesTheBodyAndAnotherIdEmptiesTheReply() {
        ThreadUnderTest thread(comment("Hello"));
        thread.popover->bodyEditor().setPlainText(QStringLiteral("Unsaved"));
        thread.popover->replyField().setPlainText(QStringLiteral("Half a reply"));
        // Same id and same body, only the status differs: the unsaved draft has to survive.
        thread.popover->updateComment(comment("Hello", CommentStatus::addressed));
        QCOMPARE(thread.popover->bodyEditor().toPlainText(), QStringLiteral("Unsaved"));
        // The stored body changed from "Hello", so it replaces the draft, while the half-written
        // reply stays.
        thread.popover->updateComment(comment("From the agent"));
        QCOMPARE(thread.popover->bodyEditor().toPlainText(), QStringLiteral("From the agent"));
        QCOMPARE(thread.popover->replyField().toPlainText(), QStringLiteral("Half a reply"));
        // Only the id differs from the comment shown now, so the emptied reply can come from
        // nothing else.
        DesignComment other = comment("From the agent");
        other.id = CommentID("c2");
        thread.popover->updateComment(other);
        QVERIFY(thread.popover->replyField().toPlainText().isEmpty());
    }

    void repliesShowOnlyWhenThereAreSome() {
        ThreadUnderTest bare(comment("Hello"));
        QVERIFY(bare.popover->replyList() == nullptr);
        // The second reply has neither author nor date, which covers the fallback heading.
        ThreadUnderTest answered(comment("Hello", CommentStatus::open,
                                         {{CanonicalText("r1"), "First", "Ana", "2026-12-13"},
                                          {CanonicalText("r2"), "Second", std::nullopt, std::nullopt}}));
        QVERIFY(answered.popover->replyList() != nullptr);
        QStringList texts;
        for (const QLabel* label : answered.popover->replyList()->findChildren<QLabel*>()) {
            texts.push_back(label->text());
        }
        // Each reply gives a heading and then its text. Author and date are joined by a middle
        // dot; with both absent the heading reads "Reply".
        QCOMPARE(texts, (QStringList{QStringLiteral("Ana \u00B7 2026-12-13"), QStringLiteral("First"),
                                     QStringLiteral("Reply"), QStringLiteral("Second")}));
    }

    void theDraftPostsOnlyNonBlankText() {
        QWidget window;
        int posts = 0;
        std::vector<std::string> bodies;
        auto* draft = new CommentDraftPopover(
            DesignEditorTheme{},
            {.onBodyChanged = [&bodies](const std::string& body) { bodies.push_back(body); },
             .onPost = [&posts] { ++posts; },
             .onCancel = {}},
            &window);
        // The fractional width 120.5 shows up as 120 in the label checked below.
        draft->showDraft(CommentAnchor::rect({0, 0, 120.5, 80}), "");
        window.resize(draft->sizeHint());
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(draft->anchorLabel().text(), QStringLiteral("Region 0, 0, 120x80"));
        QCOMPARE(draft->postButton().toolTip(), QStringLiteral("Post comment (Ctrl-Return)"));
        draft->focusEditor();
        QTest::keyClicks(&draft->editor(), QStringLiteral("  "));
        QVERIFY(!draft->postButton().isEnabled());
        // The shortcut obeys the same condition as the button, so with only spaces typed it posts
        // nothing.
        QTest::keyClick(&draft->editor(), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(posts, 0);
        QTest::keyClicks(&draft->editor(), QStringLiteral("x"));
        // The body is reported as typed, with the two spaces from before; blankness only matters
        // for posting.
        QCOMPARE(bodies.back(), std::string("  x"));
        QVERIFY(draft->postButton().isEnabled());
        QTest::keyClick(&draft->editor(), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(posts, 1);
    }

    void aBubbleStandsAboveItsPinOrBelowWithoutRoomAndInsideTheViewport() {
        QWidget viewport;
        viewport.resize(600, 400);
        auto* content = new QWidget;
        content->setFixedSize(200, 100);
        CommentBubble bubble(*content, viewport);
        // The pin spans x 289 to 311, so its centre is 300, and its top edge is at y 300. There is
        // ample room above for the 100-high content and the arrow.
        bubble.pointAt(QRectF(289, 300, 22, 22));
        QVERIFY(bubble.pointsDown());
        // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the edge that
        // touches the pin.
        QCOMPARE(bubble.geometry().bottom() + 1, 300);
        QCOMPARE(bubble.mapToParent(bubble.arrowTip().toPoint()), QPoint(300, 300));

        // Only 20 pixels are left above this pin, so the bubble goes below it, starting at 20 + 22
        // = 42.
        bubble.pointAt(QRectF(289, 20, 22, 22));
        QVERIFY(!bubble.pointsDown());
        QCOMPARE(bubble.geometry().top(), 42);

        // Near the right edge the bubble stays inside; its arrow still points at the pin.
        bubble.pointAt(QRectF(580, 300, 22, 22));
        QVERIFY(bubble.geometry().right() < 600);
        // The pin's centre is at x 591, and a 200-wide content centred there would reach 691. The
        // bubble is pushed left, which leaves the arrow right of its middle.
        QVERIFY(bubble.arrowTip().x() > bubble.width() / 2.0);
        // A pin far off screen leaves the bubble inside the viewport.
        bubble.pointAt(QRectF(1e300, 1e300, 22, 22));
        // 1e300 does not fit an int, so the position has to be limited before it is turned into
        // widget coordinates.
        QVERIFY(viewport.rect().contains(bubble.geometry()));
    }

    void aBubbleTooTallForEitherSideTakesTheRoomierOneAndScrollsClearOfItsPin() {
        struct Row {
            const char* name;
            QRectF pin;
            bool pointsDown;
            // The bubble's edge that faces the pin.
            int edge;
        };
        // A 300-high panel in a 400-high viewport: with its 8-high arrow it fits neither above nor below.
        const std::vector<Row> rows = {
            {"more room above", QRectF(289, 250, 22, 22), true, 250},
            {"more room below", QRectF(289, 80, 22, 22), false, 102},
        };
        // The first pin leaves 250 above and 400 - 272 = 128 below. The second leaves 80 above and
        // 400 - 102 = 298 below, just short of the 308 needed.
        for (const Row& row : rows) {
            QWidget viewport;
            viewport.resize(600, 400);
            auto* content = new QWidget;
            content->setFixedSize(200, 300);
            CommentBubble bubble(*content, viewport);
            // Both are shown because a scroll bar counts as visible only when its ancestors are.
            viewport.show();
            bubble.show();
            bubble.pointAt(row.pin);
            QCOMPARE(bubble.pointsDown(), row.pointsDown);
            QVERIFY2(!QRectF(bubble.geometry()).intersects(row.pin), row.name);
            // The edge facing the pin is the bottom one when the bubble stands above and the top
            // one when it hangs below: 250 is the first pin's top, 102 = 80 + 22 the second pin's
            // bottom.
            QCOMPARE(row.pointsDown ? bubble.geometry().bottom() + 1 : bubble.geometry().top(), row.edge);
            QVERIFY2(viewport.rect().contains(bubble.geometry()), row.name);
            QCOMPARE(bubble.mapToParent(bubble.arrowTip().toPoint()),
                     QPoint(300, row.pointsDown ? 250 : 102));
            // The rest of the panel is reached by scrolling inside the bubble.
            QScrollBar& scrollBar = *bubble.scrollArea().verticalScrollBar();
            QVERIFY2(scrollBar.isVisible(), row.name);
            scrollBar.setValue(scrollBar.maximum());
            // At full scroll the panel's lower end meets the scroll area's lower end, so no part
            // of the panel is out of reach. Both sides are the position one past the last pixel
            // row.
            QCOMPARE(content->mapTo(&bubble, QPoint(0, content->height())).y(),
                     bubble.scrollArea().geometry().bottom() + 1);
        }
    }
};

ZENTIK_QT_TEST(CommentBubbleTests)

} // namespace zentik

#include "CommentBubbleTests.moc"
