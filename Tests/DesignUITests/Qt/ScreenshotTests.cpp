/*
 * Checks both screenshot helpers. writeScreenshot() gets a temporary folder, and its result is
 * read back as an image or as an error text; saveScreenshot() runs with its environment variable
 * removed.
 */
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/Screenshots.hpp"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace zentik {

class ScreenshotTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void writesTheWidgetAsAPng() {
        QTemporaryDir folder;
        QWidget widget;
        widget.resize(120, 80);
        widget.setAutoFillBackground(true);
        // A palette built from one colour uses it for the window background too, so the whole
        // widget is filled with it.
        widget.setPalette(QPalette(QColor(10, 200, 30)));
        QCOMPARE(test_support::writeScreenshot(widget, folder.path(), QStringLiteral("green")), std::nullopt);
        const QImage image(folder.filePath(QStringLiteral("green.png")));
        QCOMPARE(image.size(), QSize(120, 80));
        // The middle pixel shows that the content was painted, not just that the size is right.
        QCOMPARE(image.pixelColor(60, 40), QColor(10, 200, 30));
    }

    void aFileThatCannotBeWrittenIsReportedByItsPath() {
        QTemporaryDir folder;
        // A folder where the file should go: written as root too, where permissions would not stop it.
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("taken.png")));
        QWidget widget;
        widget.resize(20, 20);
        const auto failure = test_support::writeScreenshot(widget, folder.path(), QStringLiteral("taken"));
        QVERIFY(failure);
        QVERIFY2(failure->contains(folder.filePath(QStringLiteral("taken.png"))), qPrintable(*failure));
    }

    void withoutAScreenshotFolderNothingIsWritten() {
        const QByteArray folder = qgetenv("ZENTIK_SCREENSHOT_DIR");
        qunsetenv("ZENTIK_SCREENSHOT_DIR");
        QWidget widget;
        const bool saved = test_support::saveScreenshot(widget, QStringLiteral("unused"));
        // Put back before the check, because a failing QVERIFY leaves the function at once. An
        // empty value counts as unset, just as in saveScreenshot().
        if (!folder.isEmpty()) {
            qputenv("ZENTIK_SCREENSHOT_DIR", folder);
        }
        QVERIFY(saved);
    }
};

ZENTIK_QT_TEST(ScreenshotTests)

} // namespace zentik

#include "ScreenshotTests.moc"
