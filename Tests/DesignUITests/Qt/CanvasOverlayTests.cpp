/*
 * Checks what the canvas paints and offers over a document while it is zoomed, selected, dragged
 * on or right-clicked. A test puts a small document in a ShownStage, brings a page point into view
 * at a chosen scale with show, and turns page points into view positions with viewPoint. Events go
 * straight to the hosting view, and the outcome is read from grabbed pixels, the controller's
 * gesture state or the session's document. A preview lasts only while the button is held, so it
 * has to be read between press and release, and the document's change after the release.
 */
#include "DesignUI/Canvas/AnchoredCanvasScrollView.hpp"
#include "DesignUI/Canvas/CanvasDocumentHostingView.hpp"
#include "DesignUI/Canvas/CanvasStage.hpp"
#include "DesignUI/Canvas/CanvasView.hpp"
#include "DesignUI/Canvas/GestureOverlayGeometry.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUITests/Qt/CanvasTesting.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/Screenshots.hpp"
#include "DesignUITests/Qt/ShownStage.hpp"
#include "DesignUITests/Qt/StageTesting.hpp"
#include "Support/CanvasControllerTestAccess.hpp"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zentik {

using test_support::finishStageTurn;
using test_support::isColour;
using test_support::overBlack;
using test_support::placedNode;
using test_support::sendMouse;
using test_support::ShownStage;
using test_support::StageUnderTest;

namespace {

// A black page 8000 x 6000 with the black "slab" at (1000, 1000, 5000, 3000): only the chrome is bright.
DesignDocument darkDocument() {
    DesignDocument document = test_support::canvasDocument(
        {8000, 6000}, {placedNode("slab", NodeType::rect, {1000, 1000, 5000, 3000}, "#000000")});
    // The page is filled black as well as the slab, since isBright would otherwise count the
    // page's own fill as chrome.
    document.nodesById.update(
        NodeID("page"), [](DesignNode& page) { page.authored.style.fill = Paint(ColorValue("#000000")); });
    return document;
}

// A white page 800 x 600 with the card "card" (520, 60, 160, 100) and "row" (60, 300, 520, 140), a row of
// three cells 140 x 100 spaced 20 apart.
DesignDocument rowDocument() {
    // The row places its children itself: with a padding of 20 and a gap of 20 the cells start at
    // x 80, 240 and 400, all at y 320. The third ends at 540, which leaves the row's own fill bare
    // from there to its right edge at 580. Tests below aim at these places, so a change to the
    // sizes here moves their points too.
    DesignNode row = placedNode("row", NodeType::row, {60, 300, 520, 140}, "#E2E8F0");
    row.authored.layout.direction = LayoutDirection::row;
    row.authored.layout.gap = 20;
    row.authored.layout.padding = Insets(20);
    DesignDocument document = test_support::canvasDocument(
        {800, 600}, {placedNode("card", NodeType::rect, {520, 60, 160, 100}, "#8B5CF6"), std::move(row)});
    // The cells get a size but no position, and the order in which they are attached is their
    // order in the row.
    for (const char* id : {"cell-1", "cell-2", "cell-3"}) {
        DesignNode cell = test_support::makeNode(id, NodeType::rect);
        cell.authored.layout.width = Dimension::fixed(140);
        cell.authored.layout.height = Dimension::fixed(100);
        cell.authored.style.fill = Paint(ColorValue("#3366FF"));
        test_support::attach(document, NodeID("row"), std::move(cell));
    }
    return document;
}

// Two white pages 400 x 300 side by side: "page" with "box", and the empty "page-2" at x 500.
DesignDocument twoPageDocument() {
    // The first page covers x 0 to 400 and the second x 500 to 900, so a point at x 600 can only
    // belong to the second.
    DesignDocument document =
        test_support::canvasDocument({400, 300}, {placedNode("box", NodeType::rect, {20, 30, 100, 50})});
    DesignNode second = test_support::makePage("page-2", 400, 300);
    second.authored.layout.x = 500;
    second.authored.style.fill = Paint(ColorValue("#FFFFFF"));
    test_support::addRootPage(document, std::move(second));
    return document;
}

// The strongest channel decides, not the average, so a saturated colour counts as well: (51, 102,
// 255) is bright through its blue alone.
bool isBright(QRgb pixel) {
    return std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) > 128;
}

// The first and last bright pixel of a run through `from` along one axis, looking `reach` pixels either way.
std::pair<int, int> brightRun(const QImage& image, QPoint from, bool vertical, int reach) {
    // The start values mean that nothing was found: last below first. The first bright pixel sets
    // both, later ones move only last, and a span without a bright pixel returns {0, -1}. Dark
    // pixels in between don't end the search, so the pair tells the outermost bright pixels within
    // reach, as offsets from `from`.
    int first = 0;
    int last = -1;
    for (int step = -reach; step <= reach; ++step) {
        const QPoint at = vertical ? QPoint(from.x(), from.y() + step) : QPoint(from.x() + step, from.y());
        if (isBright(image.pixel(at))) {
            if (last < first) {
                first = step;
            }
            last = step;
        }
    }
    return {first, last};
}

// Searches all menus below the owner, nested ones included, and returns the first action whose
// text equals the title exactly, or null when there is none. The action still belongs to its menu.
QAction* menuAction(QWidget& owner, const QString& title) {
    for (QMenu* menu : owner.findChildren<QMenu*>()) {
        for (QAction* action : menu->actions()) {
            if (action->text() == title) {
                return action;
            }
        }
    }
    return nullptr;
}

} // namespace

class CanvasOverlayTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Zooming from 0.25 to 4 changes the slab's size on screen sixteenfold, while the selection's
    // outline has to stay 2 pixels wide. The point looked at lies a quarter down the left edge, at
    // page (1000, 1750), away from the corner and from the middle of the edge, where a handle's
    // dot would widen the count.
    void theSelectionChromeKeepsItsSizeOnScreenAtEveryZoom() {
        ShownStage shown(darkDocument());
        QVERIFY(shown.exposed);
        shown.harness.session().select(std::optional(NodeID("slab")));
        finishStageTurn();
        const Rect slab{1000, 1000, 5000, 3000};
        for (double scale : {0.25, 1.0, 4.0}) {
            const Point leftEdge{slab.x, slab.y + slab.height / 4};
            shown.show(scale, leftEdge);
            const QImage image = shown.grab();
            const QPointF edge = shown.viewPoint(leftEdge);
            // Rows that cross a dash of the left edge hold exactly 2 pixels of it.
            int widest = 0;
            // The outline is dashed, so a single row may fall into a gap and show nothing. Looking
            // at 41 rows and keeping the widest count finds a dash wherever the pattern happens to
            // start.
            for (int row = -20; row <= 20; ++row) {
                int bright = 0;
                for (int column = -6; column <= 6; ++column) {
                    bright += isBright(image.pixel(int(edge.x()) + column, int(edge.y()) + row)) ? 1 : 0;
                }
                widest = std::max(widest, bright);
            }
            QCOMPARE(widest, 2);
        }
        // The handles are painted, not widgets, so a screen reader can find them only as
        // accessible children of the hosting view. Two opposite corners are looked up by name.
        QAccessibleInterface* viewport = QAccessible::queryAccessibleInterface(&shown.hosting());
        QStringList names;
        for (int index = 0; index < viewport->childCount(); ++index) {
            names << viewport->child(index)->text(QAccessible::Name);
        }
        QVERIFY(names.contains(QStringLiteral("Resize topLeading")));
        QVERIFY(names.contains(QStringLiteral("Resize bottomTrailing")));
    }

    void eachDotIsTenPixelsCentredOnItsAnchor() {
        ShownStage shown(darkDocument());
        QVERIFY(shown.exposed);
        shown.harness.session().select(std::optional(NodeID("slab")));
        finishStageTurn();
        const Rect slab{1000, 1000, 5000, 3000};
        // At 0.02 the slab is only 100 x 60 pixels on screen, still large enough that a search of
        // 12 pixels from one edge doesn't reach the opposite one.
        for (double scale : {0.02, 1.0, 4.0}) {
            for (ResizeHandle handle : {ResizeHandle::top, ResizeHandle::leading, ResizeHandle::bottom}) {
                const Point anchor = resizeHandleAnchor(slab, handle);
                shown.show(scale, anchor);
                const QImage image = shown.grab();
                const QPointF at = shown.viewPoint(anchor);
                // Across the edge the handle sits on: the other axis runs along the frame's stroke.
                const bool vertical = handle != ResizeHandle::leading;
                const auto [first, last] = brightRun(image, at.toPoint(), vertical, 12);
                // Offsets -5 to 4 make ten pixels, five on each side of the anchor, because pixel
                // 0 begins at the anchor and counts to its right or lower side. The 2 pixel
                // outline under the dot lies within that span and doesn't lengthen it.
                QCOMPARE(first, -5);
                QCOMPARE(last, 4);
            }
        }
    }

    // Runs the same drag with three tools in turn. Each leaves its own tint over the black page,
    // and the tint or the gesture state has to be gone once the button is released.
    void theMarqueeAndTheCreationPreviewFillTheirFrames() {
        ShownStage shown(darkDocument());
        QVERIFY(shown.exposed);
        shown.show(1, {600, 600});
        const SRGBColor accent = DesignEditorTheme{ColorScheme::dark}.accent();
        CanvasDocumentHostingView& hosting = shown.hosting();
        // On the page's background, beside the slab: nothing is hit, so the drag draws a marquee.
        const QPointF start = shown.viewPoint({500, 500});
        const QPointF end = shown.viewPoint({700, 700});
        const QPoint middle = shown.viewPoint({600, 600}).toPoint();
        sendMouse(hosting, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        // A move event has no button of its own, so the pressed button is passed as held. Without
        // it the move would be a hover and not a drag.
        sendMouse(hosting, QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton);
        QCOMPARE(shown.canvas().controller().state().gesture.marquee(), (Rect{500, 500, 200, 200}));
        QVERIFY(isColour(shown.grab().pixel(middle), overBlack(accent, 0.12)));
        sendMouse(hosting, QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
        QVERIFY(!shown.canvas().controller().state().gesture.marquee());
        QVERIFY(isColour(shown.grab().pixel(middle), Qt::black));

        // The same press and move now draw a new rectangle instead of a marquee. The frame is
        // equal, so the fill's opacity, 0.10 against the marquee's 0.12, tells the two apart in
        // the pixels.
        shown.harness.session().switchTool(EditorTool::rect);
        finishStageTurn();
        sendMouse(hosting, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        sendMouse(hosting, QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton);
        QCOMPARE(shown.canvas().controller().creationPreviewFrame(), (Rect{500, 500, 200, 200}));
        QVERIFY(isColour(shown.grab().pixel(middle), overBlack(accent, 0.10)));
        QAccessibleInterface* viewport = QAccessible::queryAccessibleInterface(&hosting);
        // The preview has to be announced while it is being drawn, so the accessible children are
        // read before the release.
        bool labelled = false;
        for (int index = 0; index < viewport->childCount(); ++index) {
            labelled = labelled || viewport->child(index)->text(QAccessible::Name) == "Creation preview";
        }
        QVERIFY(labelled);
        sendMouse(hosting, QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
        QVERIFY(!shown.canvas().controller().state().gesture.creationPreview());

        // Below the slab, away from the rectangle just made.
        shown.harness.session().switchTool(EditorTool::ellipse);
        shown.show(1, {600, 4400});
        sendMouse(hosting, QEvent::MouseButtonPress, shown.viewPoint({500, 4300}), Qt::LeftButton,
                  Qt::LeftButton);
        // The ellipse spans (500, 4300) to (700, 4500), a radius of 100 around (600, 4400). The
        // point (580, 4400) is well inside it. The point (505, 4305) is 95 off on both axes, and
        // 0.95 squared twice is about 1.8, more than 1, so it lies in the frame but outside the
        // curve.
        sendMouse(hosting, QEvent::MouseMove, shown.viewPoint({700, 4500}), Qt::NoButton, Qt::LeftButton);
        // Beside the centre: the selected rectangle's distance to the page's bottom runs down x 600.
        QVERIFY(
            isColour(shown.grab().pixel(shown.viewPoint({580, 4400}).toPoint()), overBlack(accent, 0.12)));
        // The corner lies outside the ellipse.
        QVERIFY(isColour(shown.grab().pixel(shown.viewPoint({505, 4305}).toPoint()), Qt::black));
    }

    void guidesCrossTheWholeContentAndAnInvalidProposalDrawsNothing() {
        ShownStage shown(darkDocument());
        QVERIFY(shown.exposed);
        shown.show(1, {100, 3000});
        CanvasController& controller = shown.canvas().controller();
        // Taken before the gesture is set, as the picture that a proposal which can't be dropped
        // must leave unchanged to the last pixel.
        const QImage before = shown.grab();
        DropProposal invalid;
        invalid.nodeId = NodeID("slab");
        invalid.targetParentId = NodeID("page");
        CanvasControllerTestAccess::setGesture(controller,
                                               {TransientGesture::Drag{{}, std::nullopt, invalid, {}}});
        shown.repaint();
        QCOMPARE(shown.grab(), before);

        // Only the position is set, and the second guide is a copy, so both keep the default axis.
        // The pixels below look for them as upright lines at page x 100 and 300. Both lie left of
        // the slab, on the bare black page.
        SnapGuide first;
        first.position = 100;
        SnapGuide second = first;
        second.position = 300;
        CanvasControllerTestAccess::setGesture(
            controller, {TransientGesture::Drag{{}, std::nullopt, invalid, {first, second}}});
        const QColor guide = overBlack(named_colors::orange, 0.9);
        // Near the top, in the middle and near the bottom of the page, which is 6000 high: a guide
        // that spanned only the slab, from y 1000 to 4000, would be missing at the first and the
        // last.
        for (double pageY : {10.0, 3000.0, 5990.0}) {
            shown.show(1, {200, pageY});
            const QImage image = shown.grab();
            for (double pageX : {100.0, 300.0}) {
                const QPointF at = shown.viewPoint({pageX, pageY});
                // One pixel wide on the line, whichever side of it the pixel grid puts it.
                const int x = int(at.x());
                // The inequality holds when exactly one of the two columns has the guide's colour.
                // Both would mean a line two pixels wide, and neither a missing one.
                QVERIFY(isColour(image.pixel(x - 1, int(at.y())), guide, 4) !=
                        isColour(image.pixel(x, int(at.y())), guide, 4));
                QVERIFY(!isBright(image.pixel(int(at.x()) + 2, int(at.y()))));
            }
        }
    }

    void theContextMenuOfAPageBackgroundDeletesThatPageInOneStep() {
        ShownStage shown(twoPageDocument());
        QVERIFY(shown.exposed);
        shown.show(1, {600, 150});
        const QPointF onSecondPage = shown.viewPoint({600, 150});
        QContextMenuEvent event(QContextMenuEvent::Mouse, onSecondPage.toPoint(),
                                shown.hosting().mapToGlobal(onSecondPage.toPoint()));
        // The event is handled before sendEvent returns, so the menu can be looked up right after
        // it.
        QApplication::sendEvent(&shown.hosting(), &event);
        // The node menu among the canvas's menus: the one that deletes.
        QStringList titles;
        for (QMenu* menu : shown.canvas().findChildren<QMenu*>()) {
            QStringList items;
            for (QAction* action : menu->actions()) {
                items << (action->isSeparator() ? QStringLiteral("-") : action->text());
            }
            if (items.contains(QStringLiteral("Delete"))) {
                titles = items;
            }
        }
        // Compared as a whole list, so the order of the items and the place of the separator count
        // too.
        QCOMPARE(titles, (QStringList{"Bring to Front", "Bring Forward", "Send Backward", "Send to Back", "-",
                                      "Delete"}));
        QAction* remove = menuAction(shown.canvas(), QStringLiteral("Delete"));
        QVERIFY(remove);
        // Nothing can be undone before the deletion. One undo then brings the second page back and
        // leaves nothing more to undo, which shows that the deletion was a single step.
        QVERIFY(!shown.harness.session().canUndo());
        remove->trigger();
        finishStageTurn();
        QCOMPARE(shown.harness.session().document().pages, std::vector<NodeID>{NodeID("page")});
        shown.harness.session().undo();
        QCOMPARE(shown.harness.session().document().pages.size(), std::size_t(2));
        QVERIFY(!shown.harness.session().canUndo());
    }

    void aDragOnTheStageMovesTheNodeAndDuplicatesItWithAlt() {
        ShownStage shown(twoPageDocument());
        QVERIFY(shown.exposed);
        shown.show(1, {200, 150});
        EditorSession& session = shown.harness.session();
        CanvasDocumentHostingView& hosting = shown.hosting();
        // Looks the frame up afresh on each call, because the resolved layout changes with every
        // edit. The box has to exist, as the lookup is dereferenced unchecked.
        const auto boxFrame = [&session] { return session.resolvedLayout()[NodeID("box")]->globalFrame; };
        const std::size_t nodes = session.document().nodesById.size();

        sendMouse(hosting, QEvent::MouseButtonPress, shown.viewPoint({40, 40}), Qt::LeftButton,
                  Qt::LeftButton);
        // Alt is held for the move and the release, so the drop adds one node and the original
        // keeps its frame.
        sendMouse(hosting, QEvent::MouseMove, shown.viewPoint({70, 60}), Qt::NoButton, Qt::LeftButton,
                  Qt::AltModifier);
        sendMouse(hosting, QEvent::MouseButtonRelease, shown.viewPoint({100, 70}), Qt::LeftButton,
                  Qt::NoButton, Qt::AltModifier);
        finishStageTurn();
        QCOMPARE(session.document().nodesById.size(), nodes + 1);
        QCOMPARE(boxFrame(), (Rect{20, 30, 100, 50}));

        // Without Alt at the release the node itself moves by the pointer's travel. The press keeps clear of
        // the selected box's resize handles.
        sendMouse(hosting, QEvent::MouseButtonPress, shown.viewPoint({45, 60}), Qt::LeftButton,
                  Qt::LeftButton);
        // Alt is held here but let go before the release. The node count stays at one more than at
        // the start, so the modifier at the release decides and not the one during the move.
        sendMouse(hosting, QEvent::MouseMove, shown.viewPoint({65, 70}), Qt::NoButton, Qt::LeftButton,
                  Qt::AltModifier);
        sendMouse(hosting, QEvent::MouseButtonRelease, shown.viewPoint({75, 80}), Qt::LeftButton,
                  Qt::NoButton);
        finishStageTurn();
        QCOMPARE(session.document().nodesById.size(), nodes + 1);
        // Moved by the travel (30, 20), then snapped by the session's own rule.
        QCOMPARE(boxFrame().x, 50.0);
        QVERIFY(std::abs(boxFrame().y - 50) <= 6);
    }

    void aDraggedNodeAndTheNeighboursOfAFlowDropPaintAtTheirPreviewedPlaces() {
        ShownStage shown(rowDocument());
        QVERIFY(shown.exposed);
        shown.show(1, {400, 300});
        const QColor purple(0x8B, 0x5C, 0xF6);
        // Grabs the stage anew on each call, so it shows the gesture as it stands at that moment.
        const auto colourAt = [&shown](Point page) {
            return shown.grab().pixel(shown.viewPoint(page).toPoint());
        };

        // The card dragged by (40, 40) paints at its preview, and its old place shows the page.
        sendMouse(shown.hosting(), QEvent::MouseButtonPress, shown.viewPoint({600, 110}), Qt::LeftButton,
                  Qt::LeftButton);
        // The card's frame goes from (520, 60) to (560, 100) with its size kept. The point (700,
        // 190) is only in the new frame and (530, 140) only in the old one, so both the drawing
        // and the clearing are checked.
        sendMouse(shown.hosting(), QEvent::MouseMove, shown.viewPoint({640, 150}), Qt::NoButton,
                  Qt::LeftButton);
        QVERIFY(isColour(colourAt({700, 190}), purple));
        // Below the travel label, which stands over the dragged bounds' top-left corner.
        QVERIFY(isColour(colourAt({530, 140}), Qt::white));

        // Over the row between the first two cells: the second cell stands where the insertion reflows it.
        QVERIFY(isColour(colourAt({550, 330}), QColor(0xE2, 0xE8, 0xF0)));
        // At x 230 the pointer is in the gap between the first cell, which ends at 220, and the
        // second, which starts at 240. Inserting the card, 160 wide plus a gap of 20, pushes the
        // second cell to 420. It then covers x 550, where the row's own fill showed before.
        sendMouse(shown.hosting(), QEvent::MouseMove, shown.viewPoint({230, 370}), Qt::NoButton,
                  Qt::LeftButton);
        QCOMPARE(shown.canvas().controller().state().gesture.dropProposal()->kind,
                 DropProposalKind::insertIntoFlow);
        // The cells show through the drop target's tint: the first, which stays, gives their colour.
        QVERIFY(isColour(colourAt({550, 330}), QColor(colourAt({100, 400}))));
        // In a negated check a wider tolerance is the stricter one: the row's fill, slightly
        // changed by the tint, must not pass for a cell.
        QVERIFY(!isColour(colourAt({550, 330}), QColor(0xE2, 0xE8, 0xF0), 20));
        test_support::saveScreenshot(shown.harness.stage(), QStringLiteral("preview-flow-drop"));
    }

    void screenshots() {
        ShownStage selection(rowDocument(), {900, 640});
        selection.harness.session().select(std::optional(NodeID("card")));
        finishStageTurn();
        selection.show(0.5, {600, 110});
        const QPixmap half =
            QPixmap::fromImage(test_support::restingGrab(selection.canvas(), selection.canvas()));
        // The first grab has to be taken before this call, since both pictures come from the same
        // canvas at different zooms.
        selection.show(4, {600, 110});
        const QPixmap magnified =
            QPixmap::fromImage(test_support::restingGrab(selection.canvas(), selection.canvas()));
        QPixmap both(half.width() + magnified.width(), std::max(half.height(), magnified.height()));
        // A new pixmap's pixels are undefined until they are filled, and the shorter picture would
        // leave some uncovered.
        both.fill(Qt::black);
        {
            // The inner scope ends the painter before the label takes the pixmap, which must not
            // be in the middle of being painted then.
            QPainter painter(&both);
            painter.drawPixmap(0, 0, half);
            painter.drawPixmap(half.width(), 0, magnified);
        }
        QLabel pair;
        pair.setPixmap(both);
        pair.resize(both.size());
        pair.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pair));
        test_support::saveScreenshot(pair, QStringLiteral("gestures-selection"));

        ShownStage drag(rowDocument(), {900, 640});
        drag.show(1, {400, 300});
        const Rect cell = drag.harness.session().resolvedLayout()[NodeID("cell-2")]->globalFrame;
        // The card's left edge 3 points right of the second cell's, over the row.
        const Point press{540, 80};
        // With the second cell at x 240 the pointer goes to 540 + (240 + 3 - 520) = 263. The press
        // was 20 right of the card's left edge, so that edge arrives at 243, near enough to the
        // cell's edge at 240 to snap and bring up a guide.
        const Point over{press.x + (cell.x + 3 - 520), 330};
        sendMouse(drag.hosting(), QEvent::MouseButtonPress, drag.viewPoint(press), Qt::LeftButton,
                  Qt::LeftButton);
        sendMouse(drag.hosting(), QEvent::MouseMove, drag.viewPoint(over), Qt::NoButton, Qt::LeftButton);
        const CanvasViewState& state = drag.canvas().controller().state();
        QVERIFY(state.gesture.dropProposal());
        QCOMPARE(state.gesture.dropProposal()->kind, DropProposalKind::insertIntoFlow);
        QVERIFY(!state.gesture.snapGuides().empty());
        // Saved before the release, because the drop preview and the guides belong to the held
        // drag.
        test_support::saveScreenshot(drag.harness.stage(), QStringLiteral("gestures-drag"));
        sendMouse(drag.hosting(), QEvent::MouseButtonRelease, drag.viewPoint(over), Qt::LeftButton,
                  Qt::NoButton);

        ShownStage creation(rowDocument(), {900, 640});
        creation.show(1, {400, 300});
        creation.harness.session().switchTool(EditorTool::rect);
        finishStageTurn();
        sendMouse(creation.hosting(), QEvent::MouseButtonPress, creation.viewPoint({120, 60}), Qt::LeftButton,
                  Qt::LeftButton);
        sendMouse(creation.hosting(), QEvent::MouseMove, creation.viewPoint({300, 140}), Qt::NoButton,
                  Qt::LeftButton, Qt::ShiftModifier);
        // The pointer travels 180 across and 80 down. Shift makes the frame a square on the longer
        // side, so its height becomes 180 too.
        QCOMPARE(creation.canvas().controller().creationPreviewFrame(), (Rect{120, 60, 180, 180}));
        test_support::saveScreenshot(creation.harness.stage(), QStringLiteral("gestures-creation"));
    }
};

// The include of the .moc file at the end is needed because a class with Q_OBJECT is defined in a
// source file, and its generated code has to be compiled together with it.
ZENTIK_QT_TEST(CanvasOverlayTests)

} // namespace zentik

#include "CanvasOverlayTests.moc"
