/*
 * Drives the easing editor with synthetic mouse and key events and checks what it reports,
 * displays and stores. Most tests host the section alone in a recorder whose callbacks append to
 * one list, so a test can compare the exact order of preview, commit and preset reports. The two
 * tests at the end run the same section inside an inspector fixture and read the session's preview
 * and the selected animation instead. A test first displays an easing, makes the window active,
 * and then takes pixel positions from the curve, because the gestures start from the handle's
 * current place in the laid-out widget.
 */
#include "DesignUI/Inspector/AdvancedBezierFields.hpp"
#include "DesignUI/Inspector/BezierCurveEditor.hpp"
#include "DesignUI/Inspector/EasingInspectorSection.hpp"
#include "DesignUI/Inspector/EasingPresetCell.hpp"
#include "DesignUI/Inspector/EasingPresetGrid.hpp"
#include "DesignUI/Inspector/InspectorLineEdit.hpp"
#include "DesignUI/Inspector/InspectorNumberField.hpp"
#include "DesignUITests/Qt/AnimationInspectorTesting.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"

#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <string>
#include <vector>

namespace zentik {

namespace {

// The easing editor alone, its reports written down in order: "preview", "preview none", "commit",
// "preset <raw value>".
class RecordingEasingEditor {
  public:
    // The three callbacks capture this and write to members declared after editor, so they may run
    // only once those members exist, and the recorder has to stay at one address for as long as
    // the section can report.
    RecordingEasingEditor()
        : editor(new EasingInspectorSection({[this](AnimationEasingPreset preset) {
                                                 calls.push_back("preset " + std::string(toText(preset)));
                                             },
                                             [this](const std::optional<AnimationEasing>& easing) {
                                                 calls.push_back(easing ? "preview" : "preview none");
                                                 // An empty optional is stored too, so after "preview
                                                 // none" this holds no easing rather than the last
                                                 // one previewed.
                                                 previewed = easing;
                                             },
                                             [this](const AnimationEasing& easing) {
                                                 calls.push_back("commit");
                                                 committed = easing;
                                             }})) {
        host.add(editor);
        host.resize(300, 640);
    }

    // Stands in for the store: the section learns of a stored easing only through this call. A
    // commit is recorded but not fed back, so the last easing shown here remains the stored one
    // for the rest of the test.
    void show(const char* id, const AnimationEasing& easing) {
        EditorAnimationSummary summary;
        summary.id = CanonicalText(id);
        summary.timing.easing = easing;
        editor->showSummary(summary);
    }
    BezierCurveEditor& curve() const { return editor->curveEditor(); }
    // Handle centres are fractional while QTest takes whole pixels, so the centre is rounded to
    // the nearest pixel.
    QPoint handle(BezierHandleIndex index) const { return curve().handleCentre(index).toPoint(); }

    test_support::InspectorHost host;
    EasingInspectorSection* editor;
    std::vector<std::string> calls;
    std::optional<AnimationEasing> previewed;
    std::optional<AnimationEasing> committed;
};

} // namespace

// Qt Test runs the private slots as test functions. Because a class with Q_OBJECT is defined in a
// source file, the generated .moc has to be included at the end of that file.
class EasingEditorTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Qt Test calls this before each test function, so no test starts from defaults that an
    // earlier one changed.
    void init() { test_support::resetUserDefaults(); }

    void theFirstDisplayReportsNothing() {
        RecordingEasingEditor recording;
        QVERIFY(recording.host.showActive());
        recording.show("a", AnimationEasing::easeIn());
        // The repeated display has the same id and the same easing, so it has to be as silent as
        // the first.
        recording.show("a", AnimationEasing::easeIn());
        QVERIFY(recording.calls.empty());
        // The summary carries just a curve, so the title and the selected cell come from matching
        // that curve to a preset: easeIn is the one called Exit.
        QCOMPARE(recording.editor->presetTitle().text(), QString("Exit"));
        QVERIFY(recording.editor->presetGrid().cell(AnimationEasingPreset::exit).isSelected());
        QCOMPARE(recording.editor->advancedFields().field(0).lineEdit().text(), QString("0.42"));
        // The fields are filled in even while they are folded away. isVisibleTo asks about the
        // fields relative to the editor, so the answer does not depend on the window being shown.
        QVERIFY(!recording.editor->advancedFields().isVisibleTo(recording.editor));
    }

    void aDragPreviewsEveryStepAndCommitsTheReleaseLocation() {
        RecordingEasingEditor recording;
        recording.show("a", AnimationEasing::linear());
        QVERIFY(recording.host.showActive());
        // On a linear curve the second handle sits at (1, 1) and the first at (0, 0).
        const QPoint start = recording.handle(BezierHandleIndex::second);
        QTest::mousePress(&recording.curve(), Qt::LeftButton, {}, start);
        for (int step = 1; step <= 10; ++step) {
            QTest::mouseMove(&recording.curve(), start - QPoint(4 * step, 0));
        }
        // The press takes the handle and previews at once; then one preview per move.
        QCOMPARE(recording.calls, std::vector<std::string>(11, "preview"));
        // The draft is what the editor draws and the preview is what it reports; during a drag the
        // two have to be the same easing.
        QCOMPARE(recording.editor->draftEasing(), recording.previewed);
        QCOMPARE(recording.editor->presetTitle().text(), QString("Custom"));
        // The handle's centre is under the pointer.
        QCOMPARE(recording.handle(BezierHandleIndex::second), start - QPoint(40, 0));

        // No move event visited this point: the last one was 40 pixels left of the start, and this
        // is 60 left and 10 up. A commit that reused the last preview would therefore fail the
        // comparison below.
        const QPoint end = start - QPoint(60, 10);
        QTest::mouseRelease(&recording.curve(), Qt::LeftButton, {}, end);
        QCOMPARE(recording.calls.back(), std::string("commit"));
        // The preview ends before the commit is reported, so a listener never stores the new
        // easing while the preview is still set.
        QCOMPARE(recording.calls.at(recording.calls.size() - 2), std::string("preview none"));
        // Turns the release pixel back into curve coordinates through the same plot rectangle that
        // places the handles. The untouched first handle keeps its linear value of (0, 0).
        const Point value =
            bezierValueAt(recording.curve().plotRect(), Point{double(end.x()), double(end.y())});
        QCOMPARE(*recording.committed, AnimationEasing::customBezier(0, 0, value.x, value.y));
        QVERIFY(!recording.editor->draftEasing());
    }

    void aClickWithoutMovementOnALinearHandleStoresTheClickPoint() {
        RecordingEasingEditor recording;
        recording.show("a", AnimationEasing::linear());
        QVERIFY(recording.host.showActive());
        // The offset is 3 pixels right and 4 up. From the handle at (0, 0) that gives two positive
        // coordinates, so the result cannot be confused with the unchanged linear curve.
        const QPoint click = recording.handle(BezierHandleIndex::first) + QPoint(3, -4);
        QTest::mouseClick(&recording.curve(), Qt::LeftButton, {}, click);
        // The press gives the preview and the release gives the other two reports, so a click
        // counts as a complete drag even with no move between them.
        QCOMPARE(recording.calls, (std::vector<std::string>{"preview", "preview none", "commit"}));
        const Point value =
            bezierValueAt(recording.curve().plotRect(), Point{double(click.x()), double(click.y())});
        QVERIFY(value.x > 0 && value.y > 0);
        QCOMPARE(*recording.committed, AnimationEasing::customBezier(value.x, value.y, 1, 1));
    }

    void aPresetClearsTheDraftEndsThePreviewThenStores() {
        RecordingEasingEditor recording;
        recording.show("a", AnimationEasing::linear());
        QVERIFY(recording.host.showActive());
        const QPoint start = recording.handle(BezierHandleIndex::first);
        QTest::mousePress(&recording.curve(), Qt::LeftButton, {}, start);
        QTest::mouseMove(&recording.curve(), start + QPoint(20, -20));
        // The drag is left open on purpose, with a draft in place. Clearing the list leaves just
        // the reports caused by the preset click.
        recording.calls.clear();
        QTest::mouseClick(&recording.editor->presetGrid().cell(AnimationEasingPreset::bounce),
                          Qt::LeftButton);
        // No "commit" appears: the unfinished draft is discarded, not stored ahead of the preset.
        QCOMPARE(recording.calls, (std::vector<std::string>{"preview none", "preset bounce"}));
        QVERIFY(!recording.editor->draftEasing());
    }

    void aNewStoredEasingOrAnotherAnimationDropsTheDraft() {
        RecordingEasingEditor recording;
        recording.show("a", AnimationEasing::linear());
        QVERIFY(recording.host.showActive());
        const QPoint start = recording.handle(BezierHandleIndex::first);
        QTest::mousePress(&recording.curve(), Qt::LeftButton, {}, start);
        QTest::mouseMove(&recording.curve(), start + QPoint(20, -20));
        recording.calls.clear();

        // An undo puts another easing in the store in the middle of the drag.
        recording.show("a", AnimationEasing::smooth());
        QCOMPARE(recording.calls, std::vector<std::string>{"preview none"});
        QVERIFY(!recording.editor->draftEasing());
        QCOMPARE(recording.editor->presetTitle().text(), QString("Smooth"));
        // The next movement previews again, from the stored curve with the dragged handle moved.
        QTest::mouseMove(&recording.curve(), start + QPoint(24, -20));
        QCOMPARE(recording.calls.back(), std::string("preview"));
        // An x2 of 0.2 belongs to the smooth curve. Had the draft still been built on the linear
        // curve it replaced, x2 would be 1.
        QCOMPARE(bezierPoints(*recording.editor->draftEasing()).x2, 0.2);
        QTest::mouseRelease(&recording.curve(), Qt::LeftButton, {}, start + QPoint(24, -20));

        QTest::mousePress(&recording.curve(), Qt::LeftButton, {}, recording.handle(BezierHandleIndex::first));
        recording.calls.clear();
        // The easing equals the one already shown and just the id differs, so it is the change of
        // animation that has to drop the draft here.
        recording.show("b", AnimationEasing::smooth());
        QCOMPARE(recording.calls, std::vector<std::string>{"preview none"});
        QVERIFY(!recording.editor->draftEasing());
    }

    void fieldsHoldTheirValuesAndCommitAtOnce() {
        RecordingEasingEditor recording;
        recording.show("a", AnimationEasing::customBezier(0.1, 0.2, 0.3, 0.4));
        QVERIFY(recording.host.showActive());
        // The fields start folded away, so they are opened before keys are sent to them.
        recording.editor->advancedToggle().click();
        QVERIFY(recording.editor->advancedFields().isVisible());
        struct Row {
            std::size_t field;
            QString typed;
            AnimationEasing committed;
        };
        // Values out of range are clamped, not refused: y stops at 2 and -1, and x stops at 1.
        // Fields 1 and 2 are y1 and x2. The last row expects y1 to be 0.2 again although the rows
        // before it committed 2 and -1, because each edit starts from the stored curve.
        const std::vector<Row> rows{
            {1, "3", AnimationEasing::customBezier(0.1, 2, 0.3, 0.4)},
            {1, "-5", AnimationEasing::customBezier(0.1, -1, 0.3, 0.4)},
            {2, "1.5", AnimationEasing::customBezier(0.1, 0.2, 1, 0.4)},
        };
        // Fixes the decimal separator, so that "1.5" is read as one and a half whatever locale the
        // machine uses.
        const test_support::ScopedDefaultLocale locale(test_support::englishLocale);
        for (const Row& row : rows) {
            recording.calls.clear();
            QLineEdit& field = recording.editor->advancedFields().field(row.field).lineEdit();
            // Selecting the old text makes the typed characters replace it instead of being
            // inserted into it.
            field.selectAll();
            test_support::typeInto(field, row.typed);
            QTest::keyClick(&field, Qt::Key_Return);
            // Typing reports nothing by itself. Return gives the same closing pair as the release
            // of a drag.
            QCOMPARE(recording.calls, (std::vector<std::string>{"preview none", "commit"}));
            QCOMPARE(*recording.committed, row.committed);
        }
    }

    void aStoredYOfTwoIsDrawnOnTheTopEdgeAndShownAsTwo() {
        RecordingEasingEditor recording;
        recording.show("a", AnimationEasing::customBezier(0.3, 2, 0.6, 1));
        QVERIFY(recording.host.showActive());
        // The smallest y of the plot rectangle is its top edge, so the largest allowed value lies
        // exactly on the border and not outside it.
        QCOMPARE(recording.curve().handleCentre(BezierHandleIndex::first).y(),
                 recording.curve().plotRect().y);
        QCOMPARE(recording.editor->advancedFields().field(1).lineEdit().text(), QString("2"));
    }

    void theGridHoldsAsManyColumnsAsItsWidthAllows() {
        // One column is the minimum, even with no width at all. The widths 145 and 146 lie on
        // either side of the step from one column to two.
        QCOMPARE(EasingPresetGrid::columnsFor(0), 1);
        QCOMPARE(EasingPresetGrid::columnsFor(145), 1);
        QCOMPARE(EasingPresetGrid::columnsFor(146), 2);
        QCOMPARE(EasingPresetGrid::columnsFor(268), 3);
        RecordingEasingEditor recording;
        recording.show("a", AnimationEasing::linear());
        QVERIFY(recording.host.showActive());
        // Ties the live grid to the same rule, using the width the layout really gave it.
        QCOMPARE(recording.editor->presetGrid().columnCount(),
                 EasingPresetGrid::columnsFor(recording.editor->presetGrid().width()));
    }

    void aDragPreviewsOnTheCanvasAndTheReleaseStoresTheCurve() {
        test_support::AnimationInspector fixture;
        fixture.select({"title"});
        QVERIFY(fixture.host.showActive());
        EasingInspectorSection& easing = fixture.section().easing();
        QVERIFY(easing.isVisible());
        BezierCurveEditor& curve = easing.curveEditor();
        // The curve is brought into view before its handle position is read for the mouse events.
        fixture.reveal(curve);
        const QPoint start = curve.handleCentre(BezierHandleIndex::first).toPoint();
        QTest::mousePress(&curve, Qt::LeftButton, {}, start);
        QTest::mouseMove(&curve, start + QPoint(30, -30));
        // The session is read only after settling, so that pending updates have been handled.
        test_support::settle();
        QVERIFY(easing.draftEasing());
        QCOMPARE(fixture.session().animationTimeline().previewEasing, easing.draftEasing());

        QTest::mouseRelease(&curve, Qt::LeftButton, {}, start + QPoint(30, -30));
        test_support::settle();
        // A copy, because it is compared again after the undo has changed the selected animation.
        const AnimationEasing stored = fixture.selected()->timing.easing;
        QCOMPARE(matchingPreset(stored), AnimationEasingPreset::custom);
        QVERIFY(!fixture.session().animationTimeline().previewEasing);
        QVERIFY(!easing.draftEasing());

        // An undo in the middle of the next drag ends its preview.
        QTest::mousePress(&curve, Qt::LeftButton, {}, curve.handleCentre(BezierHandleIndex::first).toPoint());
        test_support::settle();
        QVERIFY(fixture.session().animationTimeline().previewEasing);
        fixture.session().undo();
        test_support::settle();
        QVERIFY(!easing.draftEasing());
        QVERIFY(!fixture.session().animationTimeline().previewEasing);
        QVERIFY(!(fixture.selected()->timing.easing == stored));
        // Ends the mouse gesture that the undo interrupted, so the button is not left pressed.
        QTest::mouseRelease(&curve, Qt::LeftButton, {}, start);
    }

    void choosingAnotherAnimationEndsThePreview() {
        test_support::AnimationInspector fixture;
        fixture.select({"title"});
        QVERIFY(fixture.host.showActive());
        BezierCurveEditor& curve = fixture.section().easing().curveEditor();
        fixture.reveal(curve);
        const QPoint start = curve.handleCentre(BezierHandleIndex::second).toPoint();
        QTest::mousePress(&curve, Qt::LeftButton, {}, start);
        QTest::mouseMove(&curve, start + QPoint(-20, 10));
        test_support::settle();
        QVERIFY(fixture.session().animationTimeline().previewEasing);
        // The selection changes while the button is still down, so the drag loses its animation
        // halfway.
        fixture.session().selectAnimation(AnimationID("fade-photo"));
        test_support::settle();
        QVERIFY(!fixture.section().easing().draftEasing());
        QVERIFY(!fixture.session().animationTimeline().previewEasing);
        // The drag ended with its animation: releasing it stores nothing on the other one.
        const AnimationEasing photoEasing = fixture.selected()->timing.easing;
        // The easing was copied after the switch, so this late release is measured against the
        // newly selected animation: neither its easing nor the selection may change.
        QTest::mouseRelease(&curve, Qt::LeftButton, {}, start);
        test_support::settle();
        QCOMPARE(fixture.selected()->id, CanonicalText("fade-photo"));
        QCOMPARE(fixture.selected()->timing.easing, photoEasing);
    }
};

ZENTIK_QT_TEST(EasingEditorTests)

} // namespace zentik

#include "EasingEditorTests.moc"
