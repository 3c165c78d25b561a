/*
 * Checks how the segmented control keeps its selection, emits its signal and measures its width,
 * how a section header is styled, and how a pixel font size turns into points. Each test builds
 * its own widgets, so nothing carries over from one to the next. The width tests work out the
 * expected numbers here from font metrics and compare them with fittingWidth, which takes a flag
 * for symbols or titles.
 */
#include "DesignUI/Controls/SegmentedControl.hpp"
#include "DesignUI/Panels/SectionHeader.hpp"
#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SemanticColors.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"

#include <QAbstractButton>
#include <QLabel>
#include <QLayout>
#include <QSignalSpy>
#include <QTest>

namespace zentik {

// Qt Test finds the private slots through the meta-object and runs each as a test. Because the
// class is defined in a source file, the moc output has to be included at the end.
class PanelFoundationsTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void aValueNoSegmentCarriesShowsNoneChosen() {
        SegmentedControl picker(QStringLiteral("Picker"), {QStringLiteral("A"), QStringLiteral("B")});
        picker.setSelectedIndex(1);
        QCOMPARE(picker.selectedIndex(), 1);
        // With two segments the valid indices are 0 and 1, so these lie below the range, just past
        // it and well past it. The first round starts with segment 1 chosen and so shows that the
        // old choice is cleared.
        for (const int outside : {-1, 2, 7}) {
            picker.setSelectedIndex(outside);
            QCOMPARE(picker.selectedIndex(), -1);
            QVERIFY(!picker.segment(0)->isChecked());
            QVERIFY(!picker.segment(1)->isChecked());
        }
    }

    void aProgrammaticSetEmitsNothingAndAClickEmitsItsSegmentOnce() {
        SegmentedControl picker(QStringLiteral("Picker"),
                                {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        picker.resize(240, SegmentedControl::controlHeight);
        picker.show();
        // The spy is attached before the programmatic sets, so a signal from any of them would be
        // counted.
        QSignalSpy chosen(&picker, &SegmentedControl::selected);
        picker.setSelectedIndex(0);
        picker.setSelectedIndex(2);
        picker.setSelectedIndex(-1);
        QCOMPARE(chosen.size(), 0);
        // The selection was cleared just before, so this click is a real change from none to 2.
        QTest::mouseClick(picker.segment(2), Qt::LeftButton);
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.front().front().toInt(), 2);
        QCOMPARE(picker.selectedIndex(), 2);
    }

    void titlesOfUnequalWidthShareARowTooNarrowForEqualShares() {
        SegmentedControl picker(
            QStringLiteral("Positioning"),
            {QStringLiteral("Flow"), QStringLiteral("Absolute"), QStringLiteral("Overlay")});
        const QFontMetrics metrics = picker.segment(0)->fontMetrics();
        int titles = 0;
        for (int index = 0; index < picker.count(); ++index) {
            // Each title needs its own advance plus 16 px, and the control adds 4 px once. With
            // advances of 30, 60 and 50, the titles need 46 + 76 + 66 + 4 = 192 px, while equal
            // shares need 3 * 76 + 4 = 232 px.
            titles += metrics.horizontalAdvance(picker.title(index)) + 16;
        }
        // Guards the premise: if equal shares fitted in this width too, the checks below would
        // prove nothing about uneven ones.
        QVERIFY(titles + 4 < picker.fittingWidth(false));
        picker.resize(titles + 4, SegmentedControl::controlHeight);
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        for (int index = 0; index < picker.count(); ++index) {
            // The title is drawn whole when it fits the segment less its 8 px of margin.
            QVERIFY2(metrics.horizontalAdvance(picker.title(index)) <= picker.segment(index)->width() - 8,
                     qPrintable(picker.title(index)));
        }
        // With room for equal shares the segments are equal again.
        picker.resize(picker.fittingWidth(false), SegmentedControl::controlHeight);
        // Retries, since the segments may get their new geometry only in a later event.
        QTRY_COMPARE(picker.segment(0)->width(), picker.segment(1)->width());
    }

    // The titles' widths are measured once, and again when a segment's font changes.
    void theFittingWidthFollowsASegmentsFont() {
        SegmentedControl picker(QStringLiteral("Picker"),
                                {QStringLiteral("Design"), QStringLiteral("Prototype")});
        const int before = picker.fittingWidth(false);
        QCOMPARE(before, picker.fittingWidth(false));
        QFont larger = picker.segment(1)->font();
        // pixelSize() is -1 for a font sized in points, so the doubling relies on the segments
        // being sized in pixels.
        larger.setPixelSize(larger.pixelSize() * 2);
        picker.segment(1)->setFont(larger);
        // The widest title sets the share of both segments: an advance of 100 gives 116, and 2 *
        // 116 + 4 = 236 for the control.
        const int widest = QFontMetrics(larger).horizontalAdvance(QStringLiteral("Prototype")) + 16;
        QCOMPARE(picker.fittingWidth(false), 2 * widest + 4);
        QVERIFY(picker.fittingWidth(false) > before);
    }

    void symbolsBesideTitlesNeedRoomForBoth() {
        SegmentedControl picker(QStringLiteral("Picker"),
                                {QStringLiteral("Design"), QStringLiteral("Review")});
        picker.setSymbolNames({"slider.horizontal.3", "bubble.left.and.text.bubble.right"});
        const int titlesOnly = picker.fittingWidth(false);
        const int symbolsOnly = picker.fittingWidth(true);
        // Both single widths are measured before this switch, because fittingWidth(true) counts
        // the titles as well from here on.
        picker.setSymbolsBesideTitles(true);
        QVERIFY(picker.fittingWidth(true) > titlesOnly);
        QVERIFY(picker.fittingWidth(true) > symbolsOnly);
        picker.setShowsSymbols(true);
        // The title stays readable beside the symbol, so it needs no tooltip.
        QVERIFY(picker.segment(0)->toolTip().isEmpty());
    }

    void theSectionHeaderIsTheSecondaryCaptionWithItsPadding() {
        const DesignEditorTheme theme{ColorScheme::dark};
        SectionHeader header(QStringLiteral("Pages"), theme);
        QCOMPARE(header.title(), QStringLiteral("Pages"));
        QCOMPARE(header.layout()->contentsMargins(), QMargins(18, 7, 18, 7));
        // Without a name, findChild returns the first label found or null, hence the check before
        // it is dereferenced.
        const auto* title = header.findChild<QLabel*>();
        QVERIFY(title != nullptr);
        QCOMPARE(title->font().weight(), QFont::DemiBold);
        QCOMPARE(title->font().pixelSize(), SectionHeader::captionPixelSize);
        QCOMPARE(title->palette().color(QPalette::WindowText),
                 toQColor(semanticColor(SemanticColor::secondary, theme)));
    }

    void aFractionalPixelSizeBecomesPointsForTheDisplay() {
        const QFont font = EditorDesignSystem::Typography::monospaced(11.5, QFont::Normal, 96);
        // A point is 1/72 inch, so 11.5 px at 96 dpi is 11.5 * 72 / 96 = 8.625 points; at 72 dpi
        // pixels and points are equal. QFont takes pixel sizes as whole numbers only, so a
        // fraction survives only in points.
        QCOMPARE(font.pointSizeF(), 8.625);
        QCOMPARE(font.family(), QString::fromLatin1(EditorDesignSystem::monospacedFamily));
        QCOMPARE(EditorDesignSystem::Typography::monospaced(11.5, QFont::Normal, 72).pointSizeF(), 11.5);
    }
};

ZENTIK_QT_TEST(PanelFoundationsTests)

} // namespace zentik

#include "PanelFoundationsTests.moc"
