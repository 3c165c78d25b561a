/*
 * Checks both modes of starting an animation through Motion: finished at once, or played over its
 * duration. The mode is shared by the whole process, and the tests expect it to be instant when
 * they begin.
 */
#include "DesignUI/Services/Motion.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"

#include <QSignalSpy>
#include <QTest>
#include <QVariantAnimation>

namespace zentik {

class MotionTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void instantMotionEndsAnAnimationBeforeStartReturns() {
        QVERIFY(Motion::isInstant());
        QVariantAnimation animation;
        animation.setStartValue(0.0);
        animation.setEndValue(100.0);
        animation.setDuration(340);
        QSignalSpy finished(&animation, &QAbstractAnimation::finished);
        Motion::start(animation);
        QCOMPARE(finished.size(), 1);
        // Ending early still has to land on the end value, not stay at 0.
        QCOMPARE(animation.currentValue().toDouble(), 100.0);
        QCOMPARE(animation.state(), QAbstractAnimation::Stopped);
    }

    void animationsRunInTimeWhenMotionIsOn() {
        Motion::setInstant(false);
        QVariantAnimation animation;
        animation.setStartValue(0.0);
        animation.setEndValue(100.0);
        animation.setDuration(60);
        Motion::start(animation);
        const bool runningAtStart = animation.state() == QAbstractAnimation::Running;
        // Restored before the first check, because a failing QVERIFY returns at once and would
        // leave motion on for later tests.
        Motion::setInstant(true);
        QVERIFY(runningAtStart);
        QTRY_COMPARE(animation.state(), QAbstractAnimation::Stopped);
        QCOMPARE(animation.currentValue().toDouble(), 100.0);
    }
};

ZENTIK_QT_TEST(MotionTests)

} // namespace zentik

#include "MotionTests.moc"
