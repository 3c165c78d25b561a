#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "desktop/TerminationSignals.hpp"

#include <QTest>

#include <csignal>
#include <vector>

namespace zentik {

// The signals that end the program reach it on its own thread, where it may close its windows.
class TerminationSignalsTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void eachEndingSignalReachesTheProgramsThread() {
        for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
            std::vector<int> received;
            {
                const TerminationSignals watch([&received](int number) { received.push_back(number); });
                QVERIFY(::raise(signalNumber) == 0);
                QVERIFY(QTest::qWaitFor([&received] { return !received.empty(); }));
                QCOMPARE(received, std::vector<int>{signalNumber});
            }
            struct sigaction now {};
            ::sigaction(signalNumber, nullptr, &now);
            QVERIFY(now.sa_handler == SIG_DFL);
        }
    }
};

ZENTIK_QT_TEST(TerminationSignalsTests)

} // namespace zentik

#include "TerminationSignalsTests.moc"
