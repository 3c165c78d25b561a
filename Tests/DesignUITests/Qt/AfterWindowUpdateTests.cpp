/*
 * Checks a task that waits for a window's next update: it has to run once, after the paint, and
 * not at all when the window, the watch or the context goes first. Both tests begin with a window
 * that is exposed and painted, so no leftover request sets the task off. Update requests then come
 * from update() or are sent by hand, and the event loop is turned to give a queued task its
 * chance.
 */
#include "DesignUI/Services/AfterWindowUpdate.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <memory>

namespace zentik {

namespace {

// A window that counts its paints.
class CountingWindow final : public QWidget {
  public:
    int paints = 0;

  protected:
    void paintEvent(QPaintEvent* /*event*/) override { ++paints; }
};

// Lets posted events and zero timers run, without waiting for any.
void drainEvents() {
    // An event handled in one round may post another, so a single pass could stop halfway; a round
    // with nothing to do returns at once.
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::processEvents();
    }
}

// A shown window with nothing left to paint.
std::unique_ptr<CountingWindow> paintedWindow() {
    auto window = std::make_unique<CountingWindow>();
    window->resize(120, 80);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) {
        return nullptr;
    }
    drainEvents();
    return window;
}

} // namespace

class AfterWindowUpdateTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void theTaskRunsOnceAfterThePaintOfTheNextUpdateRequest() {
        const auto window = paintedWindow();
        QVERIFY(window != nullptr);
        QObject context;
        int runs = 0;
        // No paint count is negative, so -1 stays recognisable as not run.
        int paintsSeenByTask = -1;
        new AfterWindowUpdate(*window, context, [&] {
            ++runs;
            paintsSeenByTask = window->paints;
        });
        // Making the watch must not trigger anything by itself; only a request that comes later
        // may.
        drainEvents();
        QCOMPARE(runs, 0);

        const int paintsBefore = window->paints;
        window->update();
        QTRY_COMPARE(runs, 1);
        // One more than before means that the paint of this very request was finished when the
        // task ran.
        QCOMPARE(paintsSeenByTask, paintsBefore + 1);

        window->update();
        // Waits for the second paint first, so the count of runs is read when a second run would
        // have had its chance.
        QTRY_COMPARE(window->paints, paintsBefore + 2);
        drainEvents();
        QCOMPARE(runs, 1);
    }

    // Whatever goes first, the window, the watch or the context, takes the task with it.
    void aGoneWindowWatchOrContextCancelsTheTask() {
        enum class Gone { windowBeforeRequest, windowAfterRequest, watchBeforeRequest, context };
        for (const Gone gone :
             {Gone::windowBeforeRequest, Gone::windowAfterRequest, Gone::watchBeforeRequest, Gone::context}) {
            auto window = paintedWindow();
            QVERIFY(window != nullptr);
            auto context = std::make_unique<QObject>();
            int runs = 0;
            // The guarded pointer turns null when the watch is destroyed, which all four cases
            // have to end in.
            QPointer<AfterWindowUpdate> watch = new AfterWindowUpdate(*window, *context, [&runs] { ++runs; });
            switch (gone) {
            case Gone::windowBeforeRequest:
                window.reset();
                break;
            case Gone::windowAfterRequest: {
                // The request is handled and the task queued; the window goes before its turn.
                QEvent request(QEvent::UpdateRequest);
                QCoreApplication::sendEvent(window.get(), &request);
                window.reset();
                break;
            }
            case Gone::watchBeforeRequest:
                delete watch;
                window->update();
                break;
            case Gone::context:
                context.reset();
                window->update();
                break;
            }
            // Something that must not happen sends no signal, so the test gives it a short time
            // before it looks.
            QTest::qWait(20);
            drainEvents();
            QCOMPARE(runs, 0);
            QVERIFY(watch == nullptr);
        }
    }
};

ZENTIK_QT_TEST(AfterWindowUpdateTests)

} // namespace zentik

#include "AfterWindowUpdateTests.moc"
