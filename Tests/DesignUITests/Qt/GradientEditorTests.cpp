/*
 * Builds the gradient ramp and the gradient paint panel inside small host widgets, sends them
 * mouse and key events, and compares the paint, the selected index and the recorded calls that
 * result. One host holds a bare ramp whose paint and selection stay as they were given. The other
 * host owns the paint and the index itself: an edit of the stops runs through its callbacks into
 * the held paint and back to the panel by setPaint, so a test can follow several edits in a row.
 * The tests share only the default locale, which is set before each one and reset after it.
 */
#include "DesignUI/Inspector/ColorHexField.hpp"
#include "DesignUI/Inspector/GradientPaintPanel.hpp"
#include "DesignUI/Inspector/GradientRampEditor.hpp"
#include "DesignUI/Inspector/GradientStopEditing.hpp"
#include "DesignUI/Inspector/GradientStopHandle.hpp"
#include "DesignUI/Inspector/InlineColorPanel.hpp"
#include "DesignUI/Inspector/InspectorLineEdit.hpp"
#include "DesignUI/Inspector/InspectorNumberField.hpp"
#include "DesignUI/Inspector/PaintPreviewSwatch.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUITests/Qt/InspectorColorTesting.hpp"
#include "DesignUITests/Qt/LayoutFitTesting.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/Screenshots.hpp"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <cstddef>
#include <vector>

namespace zentik {
namespace {

using Stops = std::vector<GradientStop>;

// The gradient runs from the middle of the left edge to the middle of the right edge. The stops
// are passed on in the order given, so a test can hand in an unsorted list and see which parts
// work on the sorted one.
Paint linearPaint(Stops stops) {
    return Paint::linearGradient(std::move(stops), {0, 0.5}, {1, 0.5});
}

// The host has to be declared before the ramp pointer, because the ramp's initializer already
// passes the host as its parent. As the parent, the host also deletes the ramp, so nothing here
// does.
struct HostedRamp {
    QWidget host;
    std::vector<std::size_t> selections;
    GradientRampEditor* ramp;

    HostedRamp(const Paint& paint, std::size_t selected, int width = 300)
        : ramp(new GradientRampEditor([this](std::size_t position) { selections.push_back(position); },
                                      &host)) {
        ramp->resize(width, GradientRampEditor::rampHeight);
        // The ramp gets the paint as stored for its swatch and the normalised stops for its
        // handles. Handle positions and the selected index therefore count in order of location,
        // not in the order of the paint's own list.
        ramp->setGradient(paint, normalizedStops(paint), selected);
        host.show();
    }
    GradientStopHandle& handle(std::size_t position) { return *ramp->handles().at(position); }
    // Dividing by 2.0 keeps a half pixel if the handle's width is odd; an integer division would
    // drop it.
    double centerX(std::size_t position) { return handle(position).x() + GradientStopHandle::width / 2.0; }
    std::vector<bool> selected() {
        std::vector<bool> marks;
        for (const GradientStopHandle* handle : ramp->handles()) {
            marks.push_back(handle->isSelected());
        }
        return marks;
    }
};

// Works for linear and radial paints only; for another kind std::get throws. The reference points
// into the paint, so it must not be used after that paint has been replaced.
const std::vector<GradientStop>& storedStops(const Paint& paint) {
    if (const auto* radial = std::get_if<Paint::RadialGradient>(&paint.value())) {
        return radial->stops;
    }
    return std::get<Paint::LinearGradient>(paint.value()).stops;
}

// The editor over a paint and a selection index held by the test, wired as the paint row wires it: the
// colour field edits the selected stop of the normalised list, and each store shows the new paint.
struct HostedGradientPanel {
    Paint paint;
    // May lie past the last stop. It is handed to the panel as it is, and the panel settles which
    // stop it names.
    std::size_t index;
    // One text line for each callback that ran, in order, written before the paint changes.
    // Numbers come from std::to_string and so have six decimals.
    std::vector<std::string> calls;
    QWidget host;
    GradientPaintPanel* panel;

    // Only the callback that fits the paint's kind is set: a direction for a linear paint, a
    // centre and radius for a radial one. The callbacks reach the panel through this, and the
    // pointer is assigned only after they are made, so none of them may run before the constructor
    // has got that far.
    HostedGradientPanel(Paint shown, std::size_t selected) : paint(std::move(shown)), index(selected) {
        GradientPaintActions actions;
        actions.onUpdateStops = [this](const Stops& stops) { setStops(stops); };
        if (std::holds_alternative<Paint::LinearGradient>(paint.value())) {
            // A chosen direction is only logged. The paint keeps its old points, so a test of the
            // presets has to look at the calls.
            actions.onSetDirection = [this](Point start, Point end) {
                calls.push_back("direction " + std::to_string(start.x) + " " + std::to_string(start.y) + " " +
                                std::to_string(end.x) + " " + std::to_string(end.y));
            };
        } else {
            actions.onSetRadial = [this](Point center, double radius) {
                calls.push_back("radial " + std::to_string(center.x) + " " + std::to_string(center.y) + " " +
                                std::to_string(radius));
                paint = Paint::radialGradient(storedStops(paint), center, radius);
                // Showing the new paint makes the next field edit start from the values just
                // stored, so a changed centre survives a later change of the radius.
                panel->setPaint(paint);
            };
        }
        panel = new GradientPaintPanel(
            {[this] { return index; }, [this](const std::size_t& position) { index = position; }},
            {[this] { return selectedStop(normalizedStops(paint), index)->color; },
             [this](const ColorValue& color) {
                 // The recoloured list is the normalised one, so the first colour edit also leaves
                 // the stored stops in order of location.
                 setStops(recoloredStops(normalizedStops(paint), index, color));
             }},
            std::move(actions), &host);
        panel->setPaint(paint);
        resizeTo(360);
        host.show();
    }
    // The panel and its window `width` wide and as tall as the panel's lines need at that width.
    void resizeTo(int width) {
        // The panel is sized by hand because the host has no layout. The host then takes over the
        // panel's size, so the order of the two calls matters.
        panel->resize(width, panel->heightForWidth(width));
        host.resize(panel->size());
    }
    // Replaces the stops and keeps the rest of the paint: the end points of a linear gradient, or
    // the centre and radius of a radial one.
    void setStops(const Stops& stops) {
        calls.push_back("stops " + std::to_string(stops.size()));
        if (auto* linear = std::get_if<Paint::LinearGradient>(&paint.value())) {
            // The pointer looks into the paint that is being replaced. The new paint is built in
            // full before the assignment, and the pointer is not used after it.
            paint = Paint::linearGradient(stops, linear->startPoint, linear->endPoint);
        } else {
            const auto& radial = std::get<Paint::RadialGradient>(paint.value());
            paint = Paint::radialGradient(stops, radial.center, radial.radius);
        }
        panel->setPaint(paint);
    }
    std::vector<bool> selected() {
        std::vector<bool> marks;
        for (const GradientStopHandle* handle : panel->ramp().handles()) {
            marks.push_back(handle->isSelected());
        }
        return marks;
    }
};

} // namespace

// A Q_OBJECT class inside a .cpp file needs the generated .moc file included after it, as the end
// of the file does.
class GradientEditorTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Qt Test calls init before each test and cleanup after it. The number fields are typed into
    // and compared with a decimal point, which a system locale with a decimal comma would upset.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanup() { QLocale::setDefault(QLocale::system()); }

    void theRampPutsTheSwatchAndTheHandlesAtTheirPlaces() {
        HostedRamp hosted(linearPaint({{"#FF0000", 1}, {"#00FF00", 0}, {"#0000FF", 0.5}}), 1);
        QCOMPARE(hosted.ramp->height(), 54);
        QCOMPARE(hosted.ramp->swatch().geometry(), QRect(0, 6, 300, 26));
        QCOMPARE(hosted.ramp->handles().size(), std::size_t{3});
        // The centres keep 8 pixels away from both ends, so 300 pixels leave a run of 284:
        // location 0.5 gives 8 + 142 = 150. After the resize to 200 the run is 184, and the same
        // stop sits at 8 + 92 = 100.
        QCOMPARE(hosted.centerX(0), 8.0);
        QCOMPARE(hosted.centerX(1), 150.0);
        QCOMPARE(hosted.centerX(2), 292.0);
        QCOMPARE(hosted.handle(1).y() + GradientStopHandle::height / 2, 40);
        QCOMPARE(hosted.handle(1).stop(), (GradientStop{"#0000FF", 0.5}));
        QCOMPARE(hosted.selected(), (std::vector<bool>{false, true, false}));
        // The swatch draws the paint as stored: green on the left, red on the right.
        const QRgb leading = test_support::pixelAt(hosted.ramp->swatch(), {2, 13});
        const QRgb trailing = test_support::pixelAt(hosted.ramp->swatch(), {297, 13});
        // Three pixels in from an end the colour is already slightly mixed with the blue middle
        // stop, so the main channel is only required to exceed 240. Red and green are never
        // neighbours, so the opposite channel stays exactly 0.
        QVERIFY(qGreen(leading) > 240 && qRed(leading) == 0);
        QVERIFY(qRed(trailing) > 240 && qGreen(trailing) == 0);
        hosted.ramp->resize(200, GradientRampEditor::rampHeight);
        QCOMPARE(hosted.centerX(1), 100.0);
        QCOMPARE(hosted.ramp->swatch().width(), 200);
    }

    void aHandleShowsItsLocationAndReportsAClick() {
        HostedRamp hosted(linearPaint({{"#000000", 0.125}, {"#FFFFFF", 1}}), 0);
        // 12.5 % is rounded up to 13 here, while the panel's location field shows the same 0.125
        // as 0.12.
        QCOMPARE(hosted.handle(0).toolTip(), QStringLiteral("Gradient stop 13%"));
        QCOMPARE(hosted.handle(1).toolTip(), QStringLiteral("Gradient stop 100%"));
        QTest::mouseClick(&hosted.handle(1), Qt::LeftButton);
        QCOMPARE(hosted.selections, std::vector<std::size_t>{1});
        // The selected handle's box is outlined in the accent, the others faintly.
        const QRgb accent = toQColor(paletteTheme(hosted.handle(0).palette()).accent()).rgba();
        // Handle 1 was clicked, yet handle 0 still has the accent: the ramp only reports the
        // click, and the outline moves when its owner calls setGradient with another index.
        QCOMPARE(test_support::pixelAt(hosted.handle(0), {0, 16}), accent);
        QVERIFY(test_support::pixelAt(hosted.handle(1), {0, 16}) != accent);
    }

    // With two stops, index 3 falls back to position 1.
    void anIndexPastTheEndSelectsTheLastHandle() {
        HostedRamp hosted(linearPaint({{"#000000", 0}, {"#FFFFFF", 1}}), 3);
        QCOMPARE(hosted.selected(), (std::vector<bool>{false, true}));
    }

    void addAndRemoveKeepTwoToFourStopsAndMoveTheSelection() {
        HostedGradientPanel hosted(linearPaint({{"#000000", 0}, {"#FFFFFF", 1}}), 0);
        QVERIFY(hosted.panel->addButton().isEnabled());
        QVERIFY(!hosted.panel->removeButton().isEnabled());
        // The new stop goes halfway between the selected stop and the next one, (0 + 1) / 2 = 0.5.
        // It takes the selected stop's black rather than a grey between the two colours, and it
        // becomes the selected stop.
        QTest::mouseClick(&hosted.panel->addButton(), Qt::LeftButton);
        QCOMPARE(storedStops(hosted.paint), (Stops{{"#000000", 0}, {"#000000", 0.5}, {"#FFFFFF", 1}}));
        QCOMPARE(hosted.index, std::size_t{1});
        QCOMPARE(hosted.selected(), (std::vector<bool>{false, true, false}));
        QCOMPARE(hosted.panel->stopNumberLabel().text(), QStringLiteral("Stop 2"));
        QVERIFY(hosted.panel->removeButton().isEnabled());
        // Stop 1 at 0.5 is selected now, so this one lands at 0.75 and brings the list to its
        // limit of four.
        QTest::mouseClick(&hosted.panel->addButton(), Qt::LeftButton);
        QCOMPARE(storedStops(hosted.paint).size(), std::size_t{4});
        QVERIFY(!hosted.panel->addButton().isEnabled());
        QTest::mouseClick(hosted.panel->ramp().handles().at(3), Qt::LeftButton);
        QCOMPARE(hosted.index, std::size_t{3});
        // The white stop at position 3 was the last, so after its removal the selection steps back
        // to the new last one, position 2.
        QTest::mouseClick(&hosted.panel->removeButton(), Qt::LeftButton);
        QCOMPARE(hosted.index, std::size_t{2});
        QCOMPARE(storedStops(hosted.paint), (Stops{{"#000000", 0}, {"#000000", 0.5}, {"#000000", 0.75}}));
    }

    void anIndexPastTheEndNamesTheLastStopEverywhere() {
        HostedGradientPanel hosted(linearPaint({{"#111111", 0.2}, {"#222222", 0.9}}), 3);
        QCOMPARE(hosted.selected(), (std::vector<bool>{false, true}));
        QCOMPARE(hosted.panel->stopNumberLabel().text(), QStringLiteral("Stop 2"));
        QCOMPARE(hosted.panel->hexField().text(), QStringLiteral("#222222"));
        // A field at rest shows its value's start; the caret goes after the value, as a click there puts it.
        hosted.panel->hexField().end(false);
        // The text is stored at each keystroke, even though seven digits are not a complete
        // colour.
        QTest::keyClicks(&hosted.panel->hexField(), "a");
        QCOMPARE(storedStops(hosted.paint), (Stops{{"#111111", 0.2}, {"#222222a", 0.9}}));
        // Add goes after the stop shown, the last: halfway to the end.
        QTest::mouseClick(&hosted.panel->addButton(), Qt::LeftButton);
        // The added stop copies the colour exactly as it stands, unfinished digits included.
        QCOMPARE(storedStops(hosted.paint).back().color, ColorValue("#222222a"));
        // 0.9 plus half of the remaining 0.1 is 0.95, which binary fractions do not hold exactly,
        // hence the fuzzy comparison.
        QVERIFY(qFuzzyCompare(storedStops(hosted.paint).back().location, 0.95));
        // The index was 3 but stood for position 1, so the new stop is at 2 and not at 4.
        QCOMPARE(hosted.index, std::size_t{2});
    }

    void aBlankStopColourWritesTheStopsOwnColour() {
        HostedGradientPanel hosted(linearPaint({{"#111111", 0}, {"#2563eb", 1}}), 1);
        ColorHexField& field = hosted.panel->hexField();
        field.selectAll();
        QTest::keyClick(&field, Qt::Key_Backspace);
        QCOMPARE(storedStops(hosted.paint), (Stops{{"#111111", 0}, {"#2563eb", 1}}));
        // Emptying the field still causes one store. It writes the colour the stop already had, so
        // the paint compares equal before and after, and its lower-case digits are kept.
        QCOMPARE(hosted.calls, std::vector<std::string>{"stops 2"});
    }

    void theLocationFieldMovesTheSelectedStopWithinTheRamp() {
        struct Row {
            std::size_t index;
            const char* typed;
            Stops stored;
        };
        // The first row moves A past B, so the two change places in the list. In the second, 1.5
        // is limited to 1, where B ties with C and stays ahead of it; in the third, -0.2 becomes 0
        // and C stays behind A. Stops at equal locations thus keep their former order. Text that
        // is no number leaves the stops alone.
        const std::vector<Row> rows = {
            {0, "0.75", {{"#B00000", 0.5}, {"#A00000", 0.75}, {"#C00000", 1}}},
            {1, "1.5", {{"#A00000", 0}, {"#B00000", 1}, {"#C00000", 1}}},
            {2, "-0.2", {{"#A00000", 0}, {"#C00000", 0}, {"#B00000", 0.5}}},
            {2, "abc", {{"#A00000", 0}, {"#B00000", 0.5}, {"#C00000", 1}}},
        };
        for (const Row& row : rows) {
            HostedGradientPanel hosted(linearPaint({{"#A00000", 0}, {"#B00000", 0.5}, {"#C00000", 1}}),
                                       row.index);
            InspectorLineEdit& field = hosted.panel->locationField().lineEdit();
            field.selectAll();
            QTest::keyClicks(&field, row.typed);
            QTest::keyClick(&field, Qt::Key_Return);
            QCOMPARE(storedStops(hosted.paint), row.stored);
            // The index stays the same number even when sorting moves the edited stop: in the
            // first row A ends at position 1 while the index remains 0.
            QCOMPARE(hosted.index, row.index);
        }
        HostedGradientPanel shown(linearPaint({{"#A00000", 0}, {"#B00000", 0.125}}), 1);
        QCOMPARE(shown.panel->locationField().lineEdit().text(), QStringLiteral("0.12"));
        QVERIFY(shown.panel->locationField().maximumWidth() <= 118);
    }

    void theRadialRowLimitsTheCentreAndTheSize() {
        HostedGradientPanel hosted(Paint::radialGradient({{"#000000", 0}, {"#FFFFFF", 1}}, {0.5, 0.5}, 0.75),
                                   0);
        QVERIFY(hosted.panel->radialRow().isVisibleTo(&hosted.host));
        // Replaces the whole text of one field and commits it with Return. Field 0 is the centre's
        // x, field 1 its y and field 2 the radius.
        const auto commit = [&](std::size_t field, const char* typed) {
            InspectorLineEdit& edit = hosted.panel->radialFields()[field]->lineEdit();
            edit.selectAll();
            QTest::keyClicks(&edit, typed);
            QTest::keyClick(&edit, Qt::Key_Return);
        };
        // Both centre coordinates are limited to 0 to 1, so 2 becomes 1 and -1 becomes 0. The
        // radius has a lower limit of 0.01, and 40 passes unchanged. Each expected call repeats
        // the values the earlier commits left behind.
        commit(0, "2");
        commit(1, "-1");
        commit(2, "0");
        commit(2, "40");
        QCOMPARE(hosted.calls, (std::vector<std::string>{"radial 1.000000 0.500000 0.750000",
                                                         "radial 1.000000 0.000000 0.750000",
                                                         "radial 1.000000 0.000000 0.010000",
                                                         "radial 1.000000 0.000000 40.000000"}));
        QCOMPARE(hosted.panel->radialFields()[2]->lineEdit().text(), QStringLiteral("40"));
        HostedGradientPanel linearPanel(linearPaint({{"#000000", 0}, {"#FFFFFF", 1}}), 0);
        QVERIFY(!linearPanel.panel->radialRow().isVisibleTo(&linearPanel.host));
    }

    void directionPresetsShowForLinearGradientsOnly() {
        HostedGradientPanel linearPanel(linearPaint({{"#000000", 0}, {"#FFFFFF", 1}}), 0);
        QCOMPARE(linearPanel.panel->directionButtons().size(), std::size_t{4});
        QCOMPARE(linearPanel.panel->directionButtons()[1]->accessibleName(), QStringLiteral("arrow.down"));
        QTest::mouseClick(linearPanel.panel->directionButtons()[3], Qt::LeftButton);
        QCOMPARE(linearPanel.calls,
                 std::vector<std::string>{"direction 0.000000 1.000000 1.000000 0.000000"});
        // This paint has no stops at all, so the panel must also cope with an empty list while it
        // is built and shown.
        HostedGradientPanel radialPanel(Paint::radialGradient({}, {0.5, 0.5}, 0.75), 0);
        QVERIFY(radialPanel.panel->directionButtons().empty());
    }

    void aNarrowPanelWrapsItsRowsAndCutsNothingOff_data() {
        QTest::addColumn<bool>("radial");
        QTest::newRow("linear") << false;
        QTest::newRow("radial") << true;
    }

    // 268 is the width a paint row gets in the narrowest inspector column.
    void aNarrowPanelWrapsItsRowsAndCutsNothingOff() {
        QFETCH(bool, radial);
        const Stops stops{{"#2563EB80", 0}, {"#F97316", 0.25}, {"#38BDF8", 1}};
        HostedGradientPanel hosted(
            radial ? Paint::radialGradient(stops, {0.5, 0.5}, 0.75) : linearPaint(stops), 1);
        // Resizing through heightForWidth gives the panel the extra height its wrapped rows need;
        // at the height for 360 they could be cut off.
        hosted.resizeTo(268);
        QVERIFY(QTest::qWaitForWindowExposed(&hosted.host));
        test_support::verifyEverythingFits(*hosted.panel);
        QCOMPARE(hosted.panel->locationField().lineEdit().text(), QString("0.25"));
    }

    void pictureOfTheColourPanelAndTheGradientEditor() {
        QWidget window;
        auto* stack = new QVBoxLayout(&window);
        test_support::RecordedColor color{ColorValue("#2563EB"), {}};
        stack->addWidget(new InlineColorPanel(color.binding(), &window));
        HostedGradientPanel gradient(linearPaint({{"#2563EB", 0}, {"#F97316", 0.5}, {"#38BDF8", 1}}), 1);
        gradient.panel->setParent(&window);
        stack->addWidget(gradient.panel);
        // Changing a widget's parent hides it, so the panel has to be shown again inside the new
        // window.
        gradient.panel->show();
        window.resize(360, window.heightForWidth(360));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(gradient.selected(), (std::vector<bool>{false, true, false}));
        QVERIFY(test_support::saveScreenshot(window, QStringLiteral("colour-and-gradient")));
    }
};

ZENTIK_QT_TEST(GradientEditorTests)

} // namespace zentik

#include "GradientEditorTests.moc"
