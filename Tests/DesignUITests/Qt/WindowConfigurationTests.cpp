#include "DesignUI/Shell/EditorTitlebarDragBackground.hpp"
#include "DesignUI/Shell/EditorWindowConfiguration.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"

#include <QMainWindow>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>

namespace zentik {

class WindowConfigurationTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void configuredWindowKeepsItsMinimumAndHasNoMaximum() {
        QMainWindow window;
        window.setWindowTitle(QStringLiteral("Untitled"));
        window.addToolBar(QStringLiteral("Tools"));
        window.setMinimumSize(10, 10);
        window.setMaximumSize(1200, 900);

        configureEditorWindow(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.resize(400, 300);

        QCOMPARE(window.size(), QSize(980, 640));
        QCOMPARE(window.minimumSize(), QSize(980, 640));
        QCOMPARE(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        window.resize(2400, 1500);
        QCOMPARE(window.size(), QSize(2400, 1500));
        QCOMPARE(window.windowTitle(), QString());
        QTRY_VERIFY(window.findChildren<QToolBar*>().isEmpty());
    }

    void configuringAgainSetsEveryValueAgain() {
        QMainWindow window;
        configureEditorWindow(window);
        window.setMinimumSize(200, 200);
        window.setWindowTitle(QStringLiteral("Changed"));
        configureEditorWindow(window);
        QCOMPARE(window.minimumSize(), QSize(980, 640));
        QCOMPARE(window.windowTitle(), QString());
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

        QTest::mouseDClick(band, Qt::LeftButton, Qt::NoModifier, QPoint(200, 24));
        QTRY_VERIFY(window.isMaximized());

        QTest::mouseDClick(band, Qt::LeftButton, Qt::NoModifier, QPoint(200, 24));
        QTRY_VERIFY(!window.isMaximized());
    }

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
