/*
 * Checks the window's size limits, its title and the title band's double click. Most tests
 * configure a real QMainWindow, show it where sizes or clicks matter, and read the state back
 * through Qt. The size tests expect a smallest content of 980 by 640 and no upper limit, and the
 * title tests expect the document's title to come through Qt's modified-mark handling as plain
 * text on one line.
 */
#include "DesignUI/Controls/EditorTitlebarDragBackground.hpp"
#include "DesignUI/Shell/EditorWindowConfiguration.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"

#include <QMainWindow>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>

namespace zentik {

class WindowConfigurationTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void configuredWindowKeepsItsMinimumAndHasNoMaximum() {
        QMainWindow window;
        window.setWindowTitle(QStringLiteral("Untitled"));
        window.addToolBar(QStringLiteral("Tools"));
        // Both limits start at values the configuration has to replace: a minimum below 980 by 640
        // and a maximum that would stop the later resize to 2400 by 1500.
        window.setMinimumSize(10, 10);
        window.setMaximumSize(1200, 900);

        configureEditorWindow(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Asking for less than the minimum gives the minimum, so 400 by 300 ends as 980 by 640.
        window.resize(400, 300);

        QCOMPARE(window.size(), QSize(980, 640));
        QCOMPARE(window.minimumSize(), QSize(980, 640));
        QCOMPARE(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        window.resize(2400, 1500);
        QCOMPARE(window.size(), QSize(2400, 1500));
        // The title is the document's, which the root view keeps.
        QCOMPARE(window.windowTitle(), QStringLiteral("Untitled"));
        QTRY_VERIFY(window.findChildren<QToolBar*>().isEmpty());
    }

    void configuringAgainSetsEveryValueAgain() {
        QMainWindow window;
        configureEditorWindow(window);
        // The second call has to bring the minimum back from 200 by 200 to 980 by 640 while
        // leaving the changed title alone.
        window.setMinimumSize(200, 200);
        window.setWindowTitle(QStringLiteral("Changed"));
        configureEditorWindow(window);
        QCOMPARE(window.minimumSize(), QSize(980, 640));
        QCOMPARE(window.windowTitle(), QStringLiteral("Changed"));
    }

    // The menu bar comes on top of the smallest content, not out of it.
    void theMinimumIsTheContentsBesideTheMenuBar() {
        QMainWindow window;
        window.menuBar()->addMenu(QStringLiteral("Edit"))->addAction(QStringLiteral("Undo"));
        window.setCentralWidget(new QWidget);
        configureEditorWindow(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.menuBar()->height() > 0);

        // The content stops at 640 high, so the window itself ends at 640 plus the height of the
        // menu bar.
        window.resize(400, 300);
        QTRY_COMPARE(window.centralWidget()->size(), QSize(980, 640));
        QCOMPARE(window.height(), 640 + window.menuBar()->height());
    }

    void theWindowTitleIsTheDocumentTitleOnOneLine_data() {
        QTest::addColumn<QString>("documentTitle");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << QStringLiteral("Poster") << QStringLiteral("Poster");
        // The outer spaces go and the line break with its tab becomes one space.
        QTest::newRow("line breaks and tabs")
            << QStringLiteral(" Spring\n\tSale ") << QStringLiteral("Spring Sale");
        // Qt reads [*] in a window title as the place for the modified mark, so the title has to
        // be escaped to show those characters.
        QTest::newRow("placeholder stays text") << QStringLiteral("Draft [*]") << QStringLiteral("Draft [*]");
        QTest::newRow("wide characters") << QStringLiteral("海报 포스터") << QStringLiteral("海报 포스터");
    }

    // What reaches the window manager, through Qt's handling of the modified mark.
    void theWindowTitleIsTheDocumentTitleOnOneLine() {
        QFETCH(QString, documentTitle);
        QFETCH(QString, shown);
        QWidget window;
        // Asking for the id creates the native window, so windowHandle() is not null although the
        // widget is never shown.
        window.winId();
        // With the modified flag set, an unescaped [*] would be replaced by the mark and the last
        // check would differ from the document's title.
        window.setWindowModified(true);
        window.setWindowTitle(editorWindowTitle(documentTitle.toStdString()));
        QCOMPARE(window.windowHandle()->title(), shown);
    }

    void doubleClickOnTheTitleBandTogglesMaximised() {
        QMainWindow window;
        configureEditorWindow(window);
        auto* content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        auto* band = new EditorTitlebarDragBackground;
        band->setFixedHeight(48);
        layout->addWidget(band);
        layout->addStretch();
        window.setCentralWidget(content);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!window.isMaximized());

        // The point is in the band's own coordinates, halfway down its 48 pixels. The state is
        // retried because the window manager may apply it later.
        QTest::mouseDClick(band, Qt::LeftButton, Qt::NoModifier, QPoint(200, 24));
        QTRY_VERIFY(window.isMaximized());

        QTest::mouseDClick(band, Qt::LeftButton, Qt::NoModifier, QPoint(200, 24));
        QTRY_VERIFY(!window.isMaximized());
    }

    // The band is a direct child of a plain widget here, and a double click with the right button
    // must leave that window's state as it was.
    void otherButtonsDoNotMaximise() {
        QWidget window;
        auto* band = new EditorTitlebarDragBackground(&window);
        band->setGeometry(0, 0, 400, 48);
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseDClick(band, Qt::RightButton, Qt::NoModifier, QPoint(100, 24));
        QVERIFY(!window.isMaximized());
    }
};

ZENTIK_QT_TEST(WindowConfigurationTests)

} // namespace zentik

#include "WindowConfigurationTests.moc"
