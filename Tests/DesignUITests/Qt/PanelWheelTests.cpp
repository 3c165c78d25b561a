/*
 * Checks that a wheel turn over a slider or pop-up in a panel leaves its value alone while the
 * focus is elsewhere. turnWheelUpOver sends the notch up the parent chain, so what a control
 * ignores can reach the scroll area around it. Each test first parks the focus on another widget,
 * then turns the wheel, lets the work settle and compares the session with its earlier state.
 */
#include "DesignUI/Inspector/AnimationTimelinePanel.hpp"
#include "DesignUI/Inspector/AnimationTimingSection.hpp"
#include "DesignUITests/Qt/AnimationInspectorTesting.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"

#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>

#include <vector>

namespace zentik {

namespace {

// One wheel notch up at the widget's centre, delivered as the window system delivers it: to the widget under
// the pointer, then to each parent in turn while the one before ignored it.
void turnWheelUpOver(QWidget& widget) {
    // The screen point is fixed once and mapped anew into each receiver, so every parent sees the
    // pointer at the same place.
    const QPointF global = widget.mapToGlobal(QPointF(widget.width() / 2.0, widget.height() / 2.0));
    for (QWidget* receiver = &widget; receiver != nullptr; receiver = receiver->parentWidget()) {
        // An angle delta of 120 is one notch of 15 degrees, counted in eighths of a degree. Each
        // receiver gets a fresh event, so the accepted flag never carries over from the one
        // before.
        QWheelEvent event(receiver->mapFromGlobal(global), global, QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(receiver, &event);
        // A window ends the walk even if it ignored the event, so the notch does not cross into a
        // parent window.
        if (event.isAccepted() || receiver->isWindow()) {
            return;
        }
    }
}

} // namespace

class PanelWheelTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Runs before each test, so that settings stored by one cannot affect the next.
    void init() { test_support::resetUserDefaults(); }

    // A person scrolling the inspector passes the pointer over the delay slider and the effect pop-up: the
    // panel scrolls and the animation stays as it was, until the person gives the slider the focus.
    void slidersAndPopUpsPassTheWheelToTheInspectorUntilFocused() {
        test_support::AnimationInspector fixture;
        fixture.host.resize(320, 360);
        fixture.select({"title"});
        fixture.session().addAnimationEffectToSelection(AnimationEffectKind::slide,
                                                        AnimationEffectPlacement::sequence);
        test_support::settle();
        QVERIFY(fixture.host.showActive());
        fixture.host.elsewhere->setFocus(Qt::MouseFocusReason);
        InspectorAnimationSection& section = fixture.section();
        QSlider& delay = section.timing().delaySlider();
        QComboBox& effects = section.effectPicker();
        QVERIFY(effects.isVisible());
        // With Qt::WheelFocus the turn itself would give the pop-up the focus, and it could then
        // change the effect.
        QVERIFY(effects.focusPolicy() != Qt::WheelFocus);
        // Taken once before both rounds, so a change made by either control shows up against the
        // same starting state.
        const std::vector<EditorAnimationSummary> animations =
            fixture.session().animationSummariesForActivePage();
        const std::optional<EditorAnimationSummary> selected = fixture.selected();
        QVERIFY(selected);
        const QScrollBar& scroll = *fixture.inspector->scrollArea().verticalScrollBar();

        for (QWidget* control : std::vector<QWidget*>{&delay, &effects}) {
            fixture.reveal(*control);
            const int scrolled = scroll.value();
            // Turning up lowers the scroll bar's value, so it must start above 0 to have room to
            // move.
            QVERIFY(scrolled > 0);
            turnWheelUpOver(*control);
            test_support::settle();
            QVERIFY2(scroll.value() < scrolled, qPrintable(control->metaObject()->className()));
            QVERIFY(fixture.session().animationSummariesForActivePage() == animations);
            QCOMPARE(fixture.selected()->id, selected->id);
        }

        // Comes last because it does change the animation, which the rounds above need untouched.
        // The same notch now raises the delay instead of scrolling.
        delay.setFocus(Qt::TabFocusReason);
        turnWheelUpOver(delay);
        test_support::settle();
        QVERIFY(fixture.selected()->delay > selected->delay);
    }

    void theTimelinesTimeSliderPassesTheWheelOn() {
        test_support::InspectorOnPanelWorkspace fixture;
        fixture.session().switchWorkspace(EditorWorkspaceMode::animate);
        auto* panel =
            fixture.host.add(new AnimationTimelinePanel(fixture.panel.bridge(), DesignEditorTheme{}));
        fixture.host.resize(900, 600);
        QVERIFY(fixture.host.showActive());
        fixture.host.elsewhere->setFocus(Qt::MouseFocusReason);
        // The notch goes upwards because the slider rests at 0: had it taken the turn, its value
        // would have risen.
        turnWheelUpOver(panel->timeSlider());
        test_support::settle();
        QCOMPARE(fixture.session().animationPreviewTime(), 0.0);
        QCOMPARE(panel->timeSlider().value(), 0);
    }
};

ZENTIK_QT_TEST(PanelWheelTests)

} // namespace zentik

#include "PanelWheelTests.moc"
