#include "DesignUI/Inspector/GradientRampEditor.hpp"
#include "DesignUI/Inspector/GradientStopEditing.hpp"
#include "DesignUI/Inspector/GradientStopHandle.hpp"
#include "DesignUI/Inspector/PaintPreviewSwatch.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUITests/Qt/InspectorColorTesting.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"

#include <QTest>

#include <cstddef>
#include <vector>

namespace zentik {
namespace {

using Stops = std::vector<GradientStop>;

Paint linear(Stops stops) {
    return Paint::linearGradient(std::move(stops), {0, 0.5}, {1, 0.5});
}

struct HostedRamp {
    QWidget host;
    std::vector<std::size_t> selections;
    GradientRampEditor* ramp;

    HostedRamp(const Paint& paint, std::size_t selected, int width = 300)
        : ramp(new GradientRampEditor([this](std::size_t position) { selections.push_back(position); },
                                      &host)) {
        ramp->resize(width, GradientRampEditor::rampHeight);
        ramp->setGradient(paint, normalizedStops(paint), selected);
        host.show();
    }
    GradientStopHandle& handle(std::size_t position) { return *ramp->handles().at(position); }
    double centerX(std::size_t position) { return handle(position).x() + GradientStopHandle::width / 2.0; }
    std::vector<bool> selected() {
        std::vector<bool> marks;
        for (const GradientStopHandle* handle : ramp->handles()) {
            marks.push_back(handle->isSelected());
        }
        return marks;
    }
};

} // namespace

class GradientEditorTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void theRampPutsTheSwatchAndTheHandlesAtTheirPlaces() {
        HostedRamp hosted(linear({{"#FF0000", 1}, {"#00FF00", 0}, {"#0000FF", 0.5}}), 1);
        QCOMPARE(hosted.ramp->height(), 54);
        QCOMPARE(hosted.ramp->swatch().geometry(), QRect(0, 6, 300, 26));
        QCOMPARE(hosted.ramp->handles().size(), std::size_t{3});
        QCOMPARE(hosted.centerX(0), 8.0);
        QCOMPARE(hosted.centerX(1), 150.0);
        QCOMPARE(hosted.centerX(2), 292.0);
        QCOMPARE(hosted.handle(1).y() + GradientStopHandle::height / 2, 40);
        QCOMPARE(hosted.handle(1).stop(), (GradientStop{"#0000FF", 0.5}));
        QCOMPARE(hosted.selected(), (std::vector<bool>{false, true, false}));
        // The swatch draws the paint as stored: green on the left, red on the right.
        const QRgb leading = test_support::pixelAt(hosted.ramp->swatch(), {2, 13});
        const QRgb trailing = test_support::pixelAt(hosted.ramp->swatch(), {297, 13});
        QVERIFY(qGreen(leading) > 240 && qRed(leading) == 0);
        QVERIFY(qRed(trailing) > 240 && qGreen(trailing) == 0);
        hosted.ramp->resize(200, GradientRampEditor::rampHeight);
        QCOMPARE(hosted.centerX(1), 100.0);
        QCOMPARE(hosted.ramp->swatch().width(), 200);
    }

    void aHandleShowsItsLocationAndReportsAClick() {
        HostedRamp hosted(linear({{"#000000", 0.125}, {"#FFFFFF", 1}}), 0);
        QCOMPARE(hosted.handle(0).toolTip(), QStringLiteral("Gradient stop 13%"));
        QCOMPARE(hosted.handle(1).toolTip(), QStringLiteral("Gradient stop 100%"));
        QTest::mouseClick(&hosted.handle(1), Qt::LeftButton);
        QCOMPARE(hosted.selections, std::vector<std::size_t>{1});
        // The selected handle's box is outlined in the accent, the others faintly.
        const QRgb accent = toQColor(paletteTheme(hosted.handle(0).palette()).accent()).rgba();
        QCOMPARE(test_support::pixelAt(hosted.handle(0), {0, 16}), accent);
        QVERIFY(test_support::pixelAt(hosted.handle(1), {0, 16}) != accent);
    }

    void anIndexPastTheEndSelectsTheLastHandle() {
        HostedRamp hosted(linear({{"#000000", 0}, {"#FFFFFF", 1}}), 3);
        QCOMPARE(hosted.selected(), (std::vector<bool>{false, true}));
    }
};

ZENTIK_QT_TEST(GradientEditorTests)

} // namespace zentik

#include "GradientEditorTests.moc"
