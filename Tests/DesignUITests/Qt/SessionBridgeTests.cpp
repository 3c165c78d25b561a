#include "DesignUI/Services/SessionBridge.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "Platform/Paths.hpp"
#include "Support/EditorSessionSurroundings.hpp"

#include <QEventLoop>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zentik {

namespace {

using SessionField = EditorSessionField;

// Lets the event loop run until a zero-interval timer started now has fired. Timers fire in the order their
// time comes, so a bridge's timer started earlier has fired by then too.
void finishTurn() {
    QEventLoop loop;
    QTimer turn;
    turn.setSingleShot(true);
    QObject::connect(&turn, &QTimer::timeout, &loop, &QEventLoop::quit);
    turn.start(0);
    loop.exec();
}

SessionFieldSet everyField() {
    SessionFieldSet fields;
    for (const SessionField field : allCases<SessionField>()) {
        fields.insert(field);
    }
    return fields;
}

// Emissions as text, so that a failure names the fields: "{activeTool}; {themePreference}".
QByteArray textOf(const std::vector<SessionFieldSet>& emissions) {
    QByteArray text;
    for (const SessionFieldSet& fields : emissions) {
        text += (text.isEmpty() ? "" : "; ") + QByteArray::fromStdString(toText(fields));
    }
    return text;
}

// The emissions a spy caught.
QByteArray emitted(const QSignalSpy& spy) {
    std::vector<SessionFieldSet> emissions;
    for (const QList<QVariant>& arguments : spy) {
        emissions.push_back(arguments.first().value<SessionFieldSet>());
    }
    return textOf(emissions);
}

struct TurnRow {
    const char* name;
    std::function<void(EditorSession&)> operations;
    SessionFieldSet heard;
};

const std::vector<TurnRow>& turnRows() {
    static const std::vector<TurnRow> rows = {
        {"one operation changing three fields",
         [](EditorSession& session) { session.switchTool(EditorTool::comment); },
         {SessionField::activeTool, SessionField::lastPersistentTool, SessionField::panelLayout}},
        {"two operations",
         [](EditorSession& session) {
             session.switchTool(EditorTool::rect);
             session.setThemePreference(EditorThemePreference::dark);
         },
         {SessionField::activeTool, SessionField::themePreference}},
        {"a field changed and changed back",
         [](EditorSession& session) {
             session.setPanel(EditorChromePanel::inspector, true);
             session.setPanel(EditorChromePanel::inspector, false);
         },
         {SessionField::collapsedPanels}},
    };
    return rows;
}

// A widget that repaints from the session: it reads the session whenever it is told of a change, so a call
// after the session or the watcher is gone shows up under the address sanitizer.
class ReadingWatcher final : public QObject {
  public:
    explicit ReadingWatcher(const EditorSession& session) : session_(session) {}

    void refresh() { readTools.push_back(session_.activeTool()); }

    std::vector<EditorTool> readTools;

  private:
    const EditorSession& session_;
};

} // namespace

class SessionBridgeTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { surroundings_.emplace(homeFolder()); }

    void collectsOneTurnIntoOneEmission_data() {
        QTest::addColumn<int>("row");
        for (int row = 0; row < int(turnRows().size()); ++row) {
            QTest::newRow(turnRows()[row].name) << row;
        }
    }

    void collectsOneTurnIntoOneEmission() {
        QFETCH(int, row);
        const auto session = surroundings_->makeSession();
        SessionBridge bridge(*session);
        QSignalSpy changes(&bridge, &SessionBridge::changed);

        turnRows()[row].operations(*session);
        QCOMPARE(changes.size(), 0);
        finishTurn();
        QCOMPARE(emitted(changes), textOf({turnRows()[row].heard}));
        finishTurn();
        QCOMPARE(changes.size(), 1);
    }

    // A report asked for now takes the turn's fields with it: the end of the turn has nothing left to emit,
    // and a later change starts a turn of its own.
    void aReportNowEmitsTheTurnOnceAndTheNextTurnStartsAfresh() {
        const auto session = surroundings_->makeSession();
        SessionBridge bridge(*session);
        QSignalSpy changes(&bridge, &SessionBridge::changed);

        bridge.reportCollectedNow();
        QCOMPARE(changes.size(), 0);
        session->setThemePreference(EditorThemePreference::dark);
        bridge.reportCollectedNow();
        QCOMPARE(emitted(changes), QByteArray("{themePreference}"));
        finishTurn();
        QCOMPARE(changes.size(), 1);

        session->switchTool(EditorTool::rect);
        finishTurn();
        QCOMPARE(emitted(changes), QByteArray("{themePreference}; {activeTool}"));
    }

    void anEqualAssignmentEmitsNothing() {
        const auto session = surroundings_->makeSession();
        SessionBridge bridge(*session);
        QSignalSpy changes(&bridge, &SessionBridge::changed);

        session->setThemePreference(session->themePreference());
        session->switchTool(session->activeTool());
        session->setPanelWidth(EditorChromePanel::leftSidebar,
                               session->panelWidth(EditorChromePanel::leftSidebar));
        session->hideWelcomeGallery();
        finishTurn();
        QCOMPARE(changes.size(), 0);
    }

    void watchersHearOnlyTheFieldsTheyRead() {
        const auto session = surroundings_->makeSession();
        SessionBridge bridge(*session);
        QObject themeReader;
        int themeCalls = 0;
        bridge.watch({SessionField::themePreference}, &themeReader, [&themeCalls] { ++themeCalls; });
        QObject toolReader;
        std::vector<SessionFieldSet> toolCalls;
        bridge.watch({SessionField::activeTool, SessionField::selection}, &toolReader,
                     [&toolCalls](const SessionFieldSet& fields) { toolCalls.push_back(fields); });
        auto canvas = std::make_unique<ReadingWatcher>(*session);
        bridge.watch({SessionField::activeTool}, canvas.get(), &ReadingWatcher::refresh);

        session->switchTool(EditorTool::comment);
        finishTurn();
        QCOMPARE(themeCalls, 0);
        // A watcher is told only the fields it watches.
        QCOMPARE(textOf(toolCalls), QByteArray("{activeTool}"));
        QCOMPARE(canvas->readTools, std::vector<EditorTool>{EditorTool::comment});

        // A destroyed watcher is not called.
        canvas.reset();
        session->switchTool(EditorTool::pan);
        finishTurn();
        QCOMPARE(toolCalls.size(), std::size_t{2});
    }

    // A watcher may change the session: its change is the next turn's emission, not lost and not nested.
    void changesMadeByAWatcherComeInTheNextEmission() {
        const auto session = surroundings_->makeSession();
        SessionBridge bridge(*session);
        QSignalSpy changes(&bridge, &SessionBridge::changed);
        QObject reader;
        bridge.watch({SessionField::activeTool}, &reader,
                     [&session] { session->setThemePreference(EditorThemePreference::dark); });

        session->switchTool(EditorTool::rect);
        finishTurn();
        finishTurn();
        QCOMPARE(emitted(changes), QByteArray("{activeTool}; {themePreference}"));
    }

    void aDestroyedBridgeIsNeverCalled() {
        const auto session = surroundings_->makeSession();
        ReadingWatcher canvas(*session);
        auto bridge = std::make_unique<SessionBridge>(*session);
        bridge->watch(everyField(), &canvas, &ReadingWatcher::refresh);

        // Destroyed with an emission pending, then the session changes again.
        session->switchTool(EditorTool::rect);
        bridge.reset();
        session->switchTool(EditorTool::ellipse);
        finishTurn();
        QVERIFY(canvas.readTools.empty());
        QCOMPARE(session->activeTool(), EditorTool::ellipse);
    }

    void aBridgeOutlivingItsSessionEmitsNothingMore() {
        auto session = surroundings_->makeSession();
        SessionBridge bridge(*session);
        QSignalSpy changes(&bridge, &SessionBridge::changed);
        ReadingWatcher canvas(*session);
        bridge.watch(everyField(), &canvas, &ReadingWatcher::refresh);

        session->switchTool(EditorTool::rect);
        QVERIFY(bridge.isObserving());
        session.reset();
        QVERIFY(!bridge.isObserving());
        finishTurn();
        QCOMPARE(changes.size(), 0);
        QVERIFY(canvas.readTools.empty());
    }

  private:
    std::optional<test_support::EditorSessionSurroundings> surroundings_;
};

ZENTIK_QT_TEST(SessionBridgeTests)

} // namespace zentik

#include "SessionBridgeTests.moc"
