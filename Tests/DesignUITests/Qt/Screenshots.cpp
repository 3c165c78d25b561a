#include "DesignUITests/Qt/Screenshots.hpp"

#include "DesignUITests/Qt/CanvasesAtRest.hpp"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace zentik::test_support {

namespace {

QPixmap windowSystemGrab(QWidget& widget) {
    QWidget* window = widget.window();
    if (!window->isVisible()) {
        window->show();
    }
    if (!QTest::qWaitForWindowExposed(window)) {
        return {};
    }
    // The canvases show their whole document layer, as when they come to rest.
    bringCanvasesToRest(*window);
    // Lets the window's first paint reach the display server before its pixels are read back.
    QTest::qWait(150);
    QScreen* screen = window->screen();
    if (screen == nullptr) {
        return {};
    }
    // The display server holds no pixels past the screen's edges; a widget reaching past them is drawn by Qt
    // itself instead, so its picture has no black band.
    const QRect onScreen(widget.mapToGlobal(QPoint(0, 0)), widget.size());
    if (!screen->geometry().contains(onScreen)) {
        return widget.grab();
    }
    const QPoint origin = widget.mapTo(window, QPoint(0, 0));
    return screen->grabWindow(window->winId(), origin.x(), origin.y(), widget.width(), widget.height());
}

} // namespace

std::optional<QString> writeScreenshot(QWidget& widget, const QString& folder, const QString& name) {
    const QString filePath = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (!QDir().mkpath(folder)) {
        return QStringLiteral("cannot create the screenshot folder for ") + filePath;
    }
    const bool onDisplayServer = QGuiApplication::platformName() == QStringLiteral("xcb");
    if (!onDisplayServer) {
        bringCanvasesToRest(widget);
    }
    const QPixmap pixels = onDisplayServer ? windowSystemGrab(widget) : widget.grab();
    if (pixels.isNull()) {
        return QStringLiteral("cannot grab the window for ") + filePath;
    }
    if (!pixels.save(filePath, "PNG")) {
        return QStringLiteral("cannot write the screenshot ") + filePath;
    }
    return std::nullopt;
}

bool saveScreenshot(QWidget& widget, const QString& name) {
    const QString folder = qEnvironmentVariable("ZENTIK_SCREENSHOT_DIR");
    if (folder.isEmpty()) {
        return true;
    }
    const auto failure = writeScreenshot(widget, folder, name);
    if (failure) {
        QTest::qFail(failure->toUtf8().constData(), __FILE__, __LINE__);
        return false;
    }
    return true;
}

} // namespace zentik::test_support
