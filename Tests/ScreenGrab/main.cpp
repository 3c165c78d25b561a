// Usage: ScreenGrab [--now] OUT.png
// Saves the whole screen of the X display as a PNG once it has settled: three grabs in a row, 700 ms apart,
// alike and not of one colour (an empty screen). Used by scripts/screenshot --app and the editor's
// acceptance test, so that no image tool has to be installed. With --now, one grab is saved at once, for a
// test that watches the screen change. Exits 1 when the screen never settles within a minute (the last grab
// is saved) or the file cannot be written, 2 on a usage error.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>

#include <cstdio>

namespace {

constexpr int grabIntervalMilliseconds = 700;
constexpr int settledGrabs = 3;
constexpr int maximumGrabs = 60'000 / grabIntervalMilliseconds;

bool isOneColour(const QImage& image) {
    if (image.isNull()) {
        return true;
    }
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != first) {
                return false;
            }
        }
    }
    return true;
}

bool saved(const QImage& image, const QString& path) {
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "ScreenGrab: could not write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    const bool now = arguments.size() == 3 && arguments[1] == QStringLiteral("--now");
    if (arguments.size() != 2 && !now) {
        std::fputs("usage: ScreenGrab [--now] OUT.png\n", stderr);
        return 2;
    }
    const QString outPath = arguments.back();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        std::fputs("ScreenGrab: no screen\n", stderr);
        return 1;
    }
    if (now) {
        return saved(screen->grabWindow(0).toImage(), outPath) ? 0 : 1;
    }
    QImage previous;
    int alike = 0;
    int grabs = 0;
    while (alike < settledGrabs && grabs < maximumGrabs) {
        QThread::msleep(grabIntervalMilliseconds);
        const QImage grab = screen->grabWindow(0).toImage();
        ++grabs;
        alike = isOneColour(grab) ? 0 : (grab == previous ? alike + 1 : 1);
        previous = grab;
    }
    if (!saved(previous, outPath)) {
        return 1;
    }
    if (alike < settledGrabs) {
        std::fputs("ScreenGrab: the screen did not settle; saved the last grab\n", stderr);
        return 1;
    }
    return 0;
}
