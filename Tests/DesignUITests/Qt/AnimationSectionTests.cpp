/*
 * Drives the inspector's animation section on an editor session and checks which rows show, what
 * they say and what a click or a key changes in the session. A test selects layers, shows the
 * window as the active one, then acts on the session or on a widget. Changes made after the window
 * shows are followed by settle before the widgets are read. The number of selected layers and
 * whether an animation is selected decide between the adding rows and the editing rows, which is
 * what the lists of shown rows pin down.
 */
#include "DesignUI/Controls/SegmentedControl.hpp"
#include "DesignUI/Inspector/AddAnimationEffectMenu.hpp"
#include "DesignUI/Inspector/AnimationTimingSection.hpp"
#include "DesignUI/Inspector/BezierCurveEditor.hpp"
#include "DesignUI/Inspector/EasingInspectorSection.hpp"
#include "DesignUI/Inspector/InspectorSegmentedPicker.hpp"
#include "DesignUITests/Qt/AnimationInspectorTesting.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/Screenshots.hpp"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <string>
#include <vector>

namespace zentik {

namespace {

// The names of the section's rows that show, top to bottom.
QStringList shownRows(const InspectorAnimationSection& section) {
    // The order here is the order of the result, so the lists that the tests expect have to follow
    // it.
    const std::vector<std::pair<const char*, const QWidget*>> rows{
        {"page hint", &section.pageHint()},
        {"count", &section.addingCount()},
        {"hint", &section.addingHint()},
        {"menu", &section.addMenu()},
        {"editing count", &section.editingCount()},
        {"header", &section.header()},
        {"effect", &section.effectRow()},
        {"trigger", &section.triggerPicker()},
        {"timing", &section.timing()},
        {"easing", &section.easing()},
        {"preview", &section.previewRow()},
    };
    QStringList shown;
    for (const auto& [name, row] : rows) {
        // Asks whether the row would show if the section did, so the answer does not depend on the
        // window or on how far the inspector is scrolled.
        if (row->isVisibleTo(&section)) {
            shown.append(QString::fromUtf8(name));
        }
    }
    return shown;
}

} // namespace

class AnimationSectionTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Qt Test calls this before each test function, so a setting stored by one test does not reach
    // the next.
    void init() { test_support::resetUserDefaults(); }

    void aPageShowsOnlyItsHint() {
        test_support::AnimationInspector fixture;
        // The page itself is selected, not a layer in it, so there is nothing an effect could be
        // added to.
        fixture.select({"home"});
        QVERIFY(fixture.host.showActive());
        QCOMPARE(shownRows(fixture.section()), QStringList{"page hint"});
        QCOMPARE(fixture.section().pageHint().text(), QString("Select a layer inside the page."));
        QCOMPARE(fixture.section().title(), QString("Animation"));
    }

    void oneLayerWithoutEffectsShowsOnlyTheMenu() {
        test_support::AnimationInspector fixture;
        fixture.select({"badge"});
        QVERIFY(fixture.host.showActive());
        QCOMPARE(shownRows(fixture.section()), QStringList{"menu"});
        QCOMPARE(fixture.section().addMenu().text(), QString("Add Effect"));
    }

    void threeLayersAddAnEffectInSequence() {
        test_support::AnimationInspector fixture;
        // Goes before the selection, since it selects an animation in order to delete it. With the
        // title's fade gone, the first new effect can start at 0.
        fixture.removeAnimation("fade-title");
        fixture.select({"badge", "dot", "subtitle"});
        QVERIFY(fixture.host.showActive());
        InspectorAnimationSection& section = fixture.section();
        QCOMPARE(shownRows(section), (QStringList{"count", "hint", "menu"}));
        QCOMPARE(section.addingCount().text(), QString("3 layers selected"));
        QCOMPARE(section.addingCount().font().pixelSize(), 12);
        QCOMPARE(section.addingCount().font().weight(), QFont::DemiBold);
        QCOMPARE(section.addingHint().text(), QString("Add an effect to animate them as a reveal sequence."));
        QCOMPARE(section.addMenu().text(), QString("Add Effect to 3"));
        QCOMPARE(section.effectPlacement(), AnimationEffectPlacement::sequence);

        // Triggers the action without opening the menu, which would wait for a choice.
        section.addMenu().effectAction(AnimationEffectKind::fade).trigger();
        test_support::settle();
        std::vector<double> added;
        for (const EditorAnimationSummary& summary : fixture.session().animationSummariesForActivePage()) {
            // The ids that the session makes end in -fade, while the fixture's own begin with
            // fade, as in fade-title. The suffix therefore picks the new ones alone.
            if (summary.id.raw().ends_with("-fade")) {
                added.push_back(summary.delay);
            }
        }
        QCOMPARE(added.size(), std::size_t(3));
        QCOMPARE(added[0], 0.0);
        // In a sequence each effect starts one step after the one before: 0, 0.48 and 0.96 s.
        // QCOMPARE allows doubles a small relative difference, so the last digits of a sum do not
        // matter.
        QCOMPARE(added[1], 0.48000000000000004);
        QCOMPARE(added[2], 2 * 0.48000000000000004);
        // The first new effect is selected: the section edits it.
        QCOMPARE(shownRows(section),
                 (QStringList{"editing count", "header", "trigger", "timing", "easing", "preview"}));
    }

    void threeLayersWithASelectedAnimationShowTheSmallCount() {
        test_support::AnimationInspector fixture;
        // Of the three only the title has an effect, and that is enough for the section to edit it
        // instead of offering to add one.
        fixture.select({"badge", "dot", "title"});
        QVERIFY(fixture.host.showActive());
        InspectorAnimationSection& section = fixture.section();
        QCOMPARE(shownRows(section),
                 (QStringList{"editing count", "header", "trigger", "timing", "easing", "preview"}));
        QCOMPARE(section.editingCount().text(), QString("3 layers selected"));
        // The same words as in the adding state, but 11 pixels high instead of 12 and in a row of
        // their own.
        QCOMPARE(section.editingCount().font().pixelSize(), 11);
        QCOMPARE(section.headerName().text(), QString("Fade"));
        QCOMPARE(section.headerEffect().text(), QString("Fade"));
    }

    void theEffectPickerListsTheLayersEffects() {
        test_support::AnimationInspector fixture;
        fixture.select({"title"});
        QVERIFY(fixture.host.showActive());
        InspectorAnimationSection& section = fixture.section();
        // With a single effect there is nothing to pick, so the row stays away until a second one
        // is added.
        QVERIFY(!section.effectRow().isVisibleTo(&section));

        fixture.session().addAnimationEffectToSelection(AnimationEffectKind::fade,
                                                        AnimationEffectPlacement::sequence);
        test_support::settle();
        QVERIFY(section.effectRow().isVisibleTo(&section));
        QComboBox& picker = section.effectPicker();
        QCOMPARE(picker.count(), 2);
        QCOMPARE(picker.itemText(0), QString("Fade"));
        QCOMPARE(picker.itemText(1), QString("Fade"));
        // The effect just added is the selected one, so the picker stands on the second entry.
        QCOMPARE(picker.currentIndex(), 1);
        // Both entries read Fade; the id kept as the item's data is what tells them apart.
        QCOMPARE(picker.itemData(0).toString(), QString("fade-title"));

        picker.setFocus();
        // One step up from entry 1 to entry 0 has to select that animation in the session, not
        // just move the picker.
        QTest::keyClick(&picker, Qt::Key_Up);
        test_support::settle();
        QCOMPARE(fixture.selected()->id, CanonicalText("fade-title"));
        QCOMPARE(picker.currentIndex(), 0);
    }

    void aTriggerWithoutSegmentShowsNoneAndAChoiceStoresIt() {
        test_support::AnimationInspector fixture;
        fixture.select({"title"});
        // Set on the session directly, because the control offers no segment for this trigger.
        fixture.session().updateSelectedAnimationTrigger(AnimationTrigger::onTap);
        QVERIFY(fixture.host.showActive());
        test_support::settle();
        SegmentedControl& segments = fixture.section().triggerPicker().control();
        // No segment stands for the stored trigger, so none may look chosen; showing the nearest
        // one would claim a value the animation does not have.
        QCOMPARE(segments.selectedIndex(), -1);
        QCOMPARE(segments.title(2), QString("Click"));
        QTest::mouseClick(segments.segment(2), Qt::LeftButton);
        test_support::settle();
        // The stored value changes only now, with the click; showing the control left the old
        // trigger alone.
        QCOMPARE(fixture.selected()->trigger, AnimationTrigger::onClick);
        QCOMPARE(segments.selectedIndex(), 2);
    }

    void thePreviewRowPlaysAndShowsItsTimes() {
        test_support::AnimationInspector fixture;
        fixture.select({"title"});
        QVERIFY(fixture.host.showActive());
        // The clock is set by hand, which gives the text a fixed time to show: 0.4 of a preview 1
        // s long.
        fixture.session().setAnimationPreviewTime(0.4);
        test_support::settle();
        InspectorAnimationSection& section = fixture.section();
        QCOMPARE(section.timeText().text(), QString("0.40s / 1.00s"));
        QCOMPARE(section.timeText().font().family(), QString("DejaVu Sans Mono"));
        QCOMPARE(section.playButton().toolTip(), QString("Play"));
        QCOMPARE(section.restartButton().toolTip(), QString("Restart"));
        QCOMPARE(section.deleteButton().toolTip(), QString("Delete animation"));

        // One button for both ways: its tool tip names what the next click does, so it reads Pause
        // during playback.
        section.playButton().click();
        test_support::settle();
        QVERIFY(fixture.session().isAnimationPreviewPlaying());
        QCOMPARE(section.playButton().toolTip(), QString("Pause"));
        section.playButton().click();
        test_support::settle();
        QCOMPARE(section.playButton().toolTip(), QString("Play"));
        // Pressed while paused: a restart sets the time back to 0 and also starts the playback.
        section.restartButton().click();
        test_support::settle();
        QVERIFY(fixture.session().isAnimationPreviewPlaying());
        QCOMPARE(section.timeText().text(), QString("0.00s / 1.00s"));
    }

    void deleteShowsTheNextEffectThenTheAddingState() {
        test_support::AnimationInspector fixture;
        fixture.select({"title"});
        // The title now has its own fade and the new scale; the new one is selected, so the header
        // starts with Scale.
        fixture.session().addAnimationEffectToSelection(AnimationEffectKind::scale,
                                                        AnimationEffectPlacement::sequence);
        QVERIFY(fixture.host.showActive());
        test_support::settle();
        InspectorAnimationSection& section = fixture.section();
        QCOMPARE(section.headerEffect().text(), QString("Scale"));
        // Deleting the selected effect moves on to the one the layer has left. The second delete
        // leaves none, and with the layer still selected the section falls back to the menu.
        section.deleteButton().click();
        test_support::settle();
        QCOMPARE(section.headerEffect().text(), QString("Fade"));
        QVERIFY(section.header().isVisibleTo(&section));
        section.deleteButton().click();
        test_support::settle();
        QCOMPARE(shownRows(section), (QStringList{"menu"}));
    }

    void leavingTheAnimateWorkspaceResetsThePlacement() {
        test_support::AnimationInspector fixture;
        fixture.select({"badge", "dot"});
        QVERIFY(fixture.host.showActive());
        InspectorAnimationSection& section = fixture.section();
        // The menu's second entry stands for together; the checks here show sequence as the
        // placement a section starts with.
        section.addMenu().placementMenu()->actions().at(1)->trigger();
        QCOMPARE(section.effectPlacement(), AnimationEffectPlacement::together);
        // Kept across selection changes while the section stays on screen.
        fixture.select({"badge", "caption"});
        QCOMPARE(section.effectPlacement(), AnimationEffectPlacement::together);

        fixture.session().switchWorkspace(EditorWorkspaceMode::design);
        test_support::settle();
        // isHidden tells that the section itself was hidden, whatever its parents do.
        QVERIFY(section.isHidden());
        fixture.session().switchWorkspace(EditorWorkspaceMode::animate);
        test_support::settle();
        QVERIFY(!section.isHidden());
        // The choice of together did not outlive the trip to the other workspace.
        QCOMPARE(section.effectPlacement(), AnimationEffectPlacement::sequence);
    }

    void pictureOfTheEditingState() {
        test_support::AnimationInspector fixture;
        fixture.select({"title"});
        // A curve of free control points, so the easing row has no preset to name and reads
        // Custom.
        fixture.session().updateSelectedAnimationEasing(AnimationEasing::customBezier(0.3, 1.2, 0.7, 0.1));
        fixture.session().setAnimationPreviewTime(0.4);
        // Replaces the fixture's height of 900. The picture takes the whole host, so this decides
        // how much of the section it can hold.
        fixture.host.resize(320, 1400);
        QVERIFY(fixture.host.showActive());
        test_support::settle();
        InspectorAnimationSection& section = fixture.section();
        section.easing().advancedToggle().click();
        // Comes after the toggle, because opening the advanced part can move what is on screen.
        fixture.reveal(section);
        test_support::settle();
        QCOMPARE(section.easing().presetTitle().text(), QString("Custom"));
        QVERIFY(test_support::saveScreenshot(fixture.host, "animation-section"));
    }
};

ZENTIK_QT_TEST(AnimationSectionTests)

} // namespace zentik

#include "AnimationSectionTests.moc"
