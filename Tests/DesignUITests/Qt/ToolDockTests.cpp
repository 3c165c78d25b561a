/*
 * Checks the tool dock on a real canvas stage, then the rounded shadow painter on its own. The
 * dock tests change the session or click a button, let finishStageTurn bring the dock up to date,
 * and read the buttons back through the small helpers below. The shadow tests compare the kept
 * image with a slow reference made by blurring the whole shape, and use image cache keys to tell a
 * reused image from a new one.
 */
#include "DesignUI/Canvas/BottomToolDock.hpp"
#include "DesignUI/Canvas/CanvasStage.hpp"
#include "DesignUI/Canvas/RoundedRectShadow.hpp"
#include "DesignUI/Canvas/StyleEffects.hpp"
#include "DesignUI/Canvas/ToolModeButton.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/StageTesting.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QTest>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace zentik {

using test_support::finishStageTurn;
using test_support::StageUnderTest;

namespace {

// Keeps the order of the dock, so comparing with a list checks the order of the buttons as well as
// which ones exist.
std::vector<std::string> titlesOf(const BottomToolDock& dock) {
    std::vector<std::string> titles;
    for (const ToolModeButton* button : dock.buttons()) {
        titles.push_back(button->definition().title);
    }
    return titles;
}

// Throws when the mode has no such button, so callers can use the reference without a null check.
ToolModeButton& buttonOf(const BottomToolDock& dock, EditorTool tool) {
    for (ToolModeButton* button : dock.buttons()) {
        if (button->definition().id == tool) {
            return *button;
        }
    }
    throw std::logic_error("no button for the tool");
}

// Returns a list so that a test can tell no selection, or more than one, from the expected single
// tool.
std::vector<EditorTool> selectedTools(const BottomToolDock& dock) {
    std::vector<EditorTool> selected;
    for (const ToolModeButton* button : dock.buttons()) {
        if (button->isSelected()) {
            selected.push_back(button->definition().id);
        }
    }
    return selected;
}

} // namespace

class ToolDockTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void showsTheToolsOfEachMode() {
        StageUnderTest harness;
        harness.stage().show();
        QVERIFY(QTest::qWaitForWindowExposed(&harness.stage()));
        const BottomToolDock& dock = harness.stage().toolDock();
        QCOMPARE(titlesOf(dock), (std::vector<std::string>{"Select", "Move", "Comment", "Hand", "Rectangle",
                                                           "Ellipse", "Text", "Image"}));
        QVERIFY(dock.divider() != nullptr);
        // 12 points of spacing and 8 of the divider's own clear space on each side of its line.
        const QWidget& divider = *dock.divider();
        // The line lies 8 into the divider widget, after its clear space, and is mapped into the
        // dock's coordinates to be compared with the buttons.
        const int line = divider.mapTo(&dock, QPoint(8, 0)).x();
        // A button's geometry is relative to its parent, so the parent's position is added to
        // bring it into the dock's coordinates too.
        const QRect hand = buttonOf(dock, EditorTool::pan)
                               .geometry()
                               .translated(buttonOf(dock, EditorTool::pan).parentWidget()->pos());
        const QRect rectangle = buttonOf(dock, EditorTool::rect)
                                    .geometry()
                                    .translated(buttonOf(dock, EditorTool::rect).parentWidget()->pos());
        // QRect::right() is the last pixel inside, hence the + 1. With the hand ending at pixel
        // 199 the line is at 220, and the rectangle button starts at 241.
        QCOMPARE(line - (hand.right() + 1), 20);
        QCOMPARE(rectangle.left() - (line + 1), 20);
        QCOMPARE(dock.height(), 50);
        const QRect select = buttonOf(dock, EditorTool::select).geometry();
        // Neither rectangle is translated here, which works only while the two buttons share a
        // parent.
        QCOMPARE(buttonOf(dock, EditorTool::move).geometry().left() - (select.right() + 1), 1);

        for (const EditorWorkspaceMode mode :
             {EditorWorkspaceMode::prototype, EditorWorkspaceMode::animate}) {
            harness.session().switchWorkspace(mode);
            finishStageTurn();
            QCOMPARE(titlesOf(dock), (std::vector<std::string>{"Select", "Comment", "Hand"}));
            QVERIFY(dock.divider() == nullptr);
        }
    }

    void clicksChooseAndDoubleClicksKeepTools() {
        StageUnderTest harness;
        EditorSession& session = harness.session();
        const BottomToolDock& dock = harness.stage().toolDock();
        const DesignEditorTheme theme{ColorScheme::dark};

        QTest::mouseClick(&buttonOf(dock, EditorTool::ellipse), Qt::LeftButton);
        // The session changes during the click itself, while the dock's selection is read only
        // after the stage turn.
        QCOMPARE(session.activeTool(), EditorTool::ellipse);
        finishStageTurn();
        QCOMPARE(selectedTools(dock), std::vector{EditorTool::ellipse});

        // The dock has no button for the frame tool, so nothing may stay selected, not even the
        // ellipse chosen before.
        session.switchTool(EditorTool::frame);
        finishStageTurn();
        QVERIFY(selectedTools(dock).empty());

        QTest::mouseDClick(&buttonOf(dock, EditorTool::rect), Qt::LeftButton);
        finishStageTurn();
        QCOMPARE(session.activeTool(), EditorTool::rect);
        QVERIFY(session.stickyCreationTools().contains(EditorTool::rect));
        // The dot marks a tool kept by a double click. It is white while that tool is active and
        // takes the accent once another is chosen, as the check after the next click shows.
        QCOMPARE(buttonOf(dock, EditorTool::rect).stickyDotColor(), std::optional(QColor(Qt::white)));
        QTest::mouseClick(&buttonOf(dock, EditorTool::select), Qt::LeftButton);
        finishStageTurn();
        QCOMPARE(buttonOf(dock, EditorTool::rect).stickyDotColor(), std::optional(toQColor(theme.accent())));

        QTest::mouseDClick(&buttonOf(dock, EditorTool::pan), Qt::LeftButton);
        finishStageTurn();
        QCOMPARE(session.activeTool(), EditorTool::pan);
        // The hand becomes active on a double click but is not kept the way the rectangle is, so
        // it has no dot.
        QVERIFY(!buttonOf(dock, EditorTool::pan).stickyDotColor());
    }

    // The blur is the costly part of the dock's shadow: it runs once, then again only for a new dock size or
    // theme, while every paint draws the kept image.
    void blursTheShadowOnceAndAgainForANewSizeOrTheme() {
        StageUnderTest harness;
        CanvasStage& stage = harness.stage();
        stage.resize(900, 600);
        stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage));
        const BottomToolDock& dock = stage.toolDock();
        // repaint() paints before it returns, unlike update(), so the shadow image can be read on
        // the next line.
        stage.repaint();
        const QImage first = dock.shadowImage();
        QVERIFY(!first.isNull());
        // 18 points of blur on each side at one pixel a point.
        QCOMPARE(first.size(), dock.size() + QSize(36, 36));

        // Under the dock's bottom edge the canvas is darker than beside the dock, and the shadow falls
        // down: above the dock the canvas stays as it is.
        const QImage shown = stage.grab().toImage();
        const QRect docked = dock.geometry();
        const QColor beside = shown.pixelColor(docked.left() - 60, docked.bottom() + 4);
        QVERIFY(shown.pixelColor(docked.center().x(), docked.bottom() + 4).lightness() < beside.lightness());
        // Eight points above the dock would lie within the 18 of blur if the shadow were not moved
        // down. The reference pixel, 60 to the left, is out of reach either way.
        QCOMPARE(shown.pixelColor(docked.center().x(), docked.top() - 8),
                 shown.pixelColor(docked.left() - 60, docked.top() - 8));

        stage.repaint();
        // Copies of a QImage share their data and cache key, so an equal key means that this paint
        // kept the image and did not blur again.
        QCOMPARE(dock.shadowImage().cacheKey(), first.cacheKey());

        // Prototype mode has three buttons instead of eight, which makes the dock narrower and
        // calls for a new shadow.
        harness.session().switchWorkspace(EditorWorkspaceMode::prototype);
        finishStageTurn();
        stage.repaint();
        const QImage narrower = dock.shadowImage();
        QVERIFY(narrower.cacheKey() != first.cacheKey());
        QCOMPARE(narrower.size(), dock.size() + QSize(36, 36));

        // The size stays the same here, so a new key can only come from the theme.
        stage.setTheme(DesignEditorTheme{ColorScheme::light});
        stage.repaint();
        const qint64 lightKey = dock.shadowImage().cacheKey();
        QVERIFY(lightKey != narrower.cacheKey());
        stage.repaint();
        QCOMPARE(dock.shadowImage().cacheKey(), lightKey);
    }

    // Only a narrow rectangle is blurred and its middle column repeated: the pixels of blurring the whole.
    void aWideShadowHasThePixelsOfTheWholeBlur() {
        const RoundedShadowLook look{12, 11, QPointF(0, 10), QColor::fromRgbF(0, 0, 0, 0.34F)};
        QImage screen(600, 200, QImage::Format_ARGB32_Premultiplied);
        screen.fill(Qt::white);
        RoundedRectShadow shadow;
        {
            QPainter painter(&screen);
            shadow.paint(painter, QRectF(40, 40, 400, 50), look);
        }
        // The 400 by 50 rectangle with a margin of 18 on each side, which must equal the shadow's
        // own margin or the images differ in size.
        QImage caster(436, 86, QImage::Format_ARGB32_Premultiplied);
        caster.fill(Qt::transparent);
        {
            QPainter painter(&caster);
            painter.setRenderHint(QPainter::Antialiasing);
            QPainterPath shape;
            shape.addRoundedRect(QRectF(18, 18, 400, 50), 12, 12);
            painter.fillPath(shape, Qt::black);
        }
        QCOMPARE(shadow.image(), castShadow(caster, 11, 1, look.tint));
        // Drawn 10 down: full under the rectangle's lower half, half way at its moved bottom edge, none
        // above the blur's reach.
        QCOMPARE(screen.pixelColor(240, 75), QColor(168, 168, 168));
        QCOMPARE(screen.pixelColor(240, 100), QColor(215, 215, 215));
        QCOMPARE(screen.pixelColor(240, 31), QColor(Qt::white));
    }

    // A fractional width keeps its fraction at the shadow's right edge, on screens of one and two pixels per
    // point: the repeated middle spans whole pixels.
    void aFractionalWidthHasThePixelsOfTheWholeBlur() {
        const RoundedShadowLook look{18, 28, QPointF(0, 18), QColor::fromRgbF(0, 0, 0, 0.24F)};
        // The widths stay fractional in device pixels too: 300.25 points at two pixels per point
        // are 600.5 pixels.
        for (const auto& [width, ratio] : {std::pair{300.5, 1.0}, std::pair{287.25, 1.0},
                                           std::pair{300.25, 2.0}, std::pair{299.75, 2.0}}) {
            const QRectF shape(64, 64, width, 180.5);
            QImage screen(QSize(500, 400) * ratio, QImage::Format_ARGB32_Premultiplied);
            screen.setDevicePixelRatio(ratio);
            screen.fill(Qt::transparent);
            RoundedRectShadow shadow;
            {
                QPainter painter(&screen);
                shadow.paint(painter, shape, look);
            }
            const double reach = 43;
            const QSizeF covered = shape.size() + QSizeF(2 * reach, 2 * reach);
            // Rounded up so that a partly covered last column is kept: 300.25 and twice 43 make
            // 386.25 points, which is 772.5 pixels at ratio 2 and gives a width of 773.
            QImage caster(QSize(static_cast<int>(std::ceil(covered.width() * ratio)),
                                static_cast<int>(std::ceil(covered.height() * ratio))),
                          QImage::Format_ARGB32_Premultiplied);
            caster.fill(Qt::transparent);
            {
                QPainter painter(&caster);
                painter.setRenderHint(QPainter::Antialiasing);
                // The caster has no device pixel ratio set, unlike the screen, so its painter is
                // scaled by hand to draw in points.
                painter.scale(ratio, ratio);
                QPainterPath path;
                path.addRoundedRect(QRectF(QPointF(reach, reach), shape.size()), 18, 18);
                painter.fillPath(path, Qt::black);
            }
            QImage whole = castShadow(caster, 28, ratio, look.tint);
            whole.setDevicePixelRatio(ratio);
            QVERIFY2(shadow.image() == whole, qPrintable(QStringLiteral("%1 at %2").arg(width).arg(ratio)));
        }
    }

    void tooltipsAndAccessibleNames() {
        StageUnderTest harness;
        const BottomToolDock& dock = harness.stage().toolDock();
        // The exact wording is compared, so a changed title, shortcut or mode text in a tool's
        // definition has to be followed here.
        QCOMPARE(buttonOf(dock, EditorTool::pan).toolTip(),
                 QStringLiteral("Hand (H) - Mode - Hand tool of common design editors"));
        QCOMPARE(buttonOf(dock, EditorTool::image).accessibleName(), QStringLiteral("Image, Create once"));
        QCOMPARE(buttonOf(dock, EditorTool::select).accessibleName(), QStringLiteral("Select, Mode"));
    }
};

ZENTIK_QT_TEST(ToolDockTests)

} // namespace zentik

#include "ToolDockTests.moc"
