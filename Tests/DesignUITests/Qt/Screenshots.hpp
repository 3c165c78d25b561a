#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace zentik::test_support {

// Writes `<folder>/<name>.png`: the real window's pixels as the display server shows them under xcb, else
// the widget rendered by itself. Returns what went wrong, naming the file, or none.
std::optional<QString> writeScreenshot(QWidget& widget, const QString& folder, const QString& name);

// For the person's check (scripts/screenshot): writes the screenshot into $ZENTIK_SCREENSHOT_DIR when that is
// set, and does nothing otherwise. A screenshot that cannot be written fails the running test, naming the
// file. Returns false then.
bool saveScreenshot(QWidget& widget, const QString& name);

} // namespace zentik::test_support
