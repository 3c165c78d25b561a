#include "DesignUI/Panels/Terminal/TerminalPTYSession.hpp"

#include "DesignUI/Panels/Terminal/TerminalChildEnvironment.hpp"
#include "DesignUI/Panels/Terminal/TerminalView.hpp"
#include "DesignUI/Services/AfterWindowUpdate.hpp"
#include "DesignUI/Services/DroppedError.hpp"
#include "DesignUI/Theme/DesignEditorTheme.hpp"
#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "Platform/Paths.hpp"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <utility>

namespace zentik {

namespace {

constexpr qreal sessionTerminalFontSize = 11.5;
constexpr float sessionForegroundGrey = 0.86f;
// Also the hosts' background, so that no other colour shows while the view moves in.
constexpr float sessionBackgroundGrey = 0.11f;
// Where no screen answers (no display yet), the usual desktop resolution.
constexpr qreal sessionFallbackLogicalDpi = 96;

QColor sessionGrey(float level) {
    return QColor::fromRgbF(level, level, level);
}

} // namespace

TerminalPTYSession::TerminalPTYSession(std::string id, std::string title, const std::filesystem::path& cwdURL)
    : id_(std::move(id)), title_(std::move(title)), cwdURL_(standardizedPath(cwdURL)),
      terminalView_(std::make_unique<TerminalView>()) {
    configureTerminalView();
}

TerminalPTYSession::~TerminalPTYSession() = default;

QColor TerminalPTYSession::backgroundColor() {
    return sessionGrey(sessionBackgroundGrey);
}

// The view's notifications (size, title, folder, exit) change nothing in the editor: a shell that exits
// leaves its last screen and its tab as they are.
void TerminalPTYSession::configureTerminalView() {
    TerminalView& view = *terminalView_;
    view.setForegroundColor(sessionGrey(sessionForegroundGrey));
    view.setBackgroundColor(backgroundColor());
    view.setCaretColor(toQColor(named_colors::orange));
    view.setTerminalFont(preferredTerminalFont(sessionTerminalFontSize));
    view.setCursorShape(TerminalCursorShape::block);
}

QFont TerminalPTYSession::preferredTerminalFont(qreal size) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal logicalDpi = screen != nullptr ? screen->logicalDotsPerInch() : sessionFallbackLogicalDpi;
    return EditorDesignSystem::Typography::monospaced(size, QFont::Normal, logicalDpi);
}

void TerminalPTYSession::startIfNeeded() {
    if (isStarted_) {
        focusTerminalView();
        return;
    }
    isStarted_ = true;
    const TerminalChildEnvironment environment =
        makeTerminalChildEnvironment(currentEnvironment(), TerminalSystemQueries::ofSystem());
    // A shell that cannot be made leaves the tab empty; the session stays started and tries no other.
    runDroppingError("Start terminal", [&] { terminalView_->startChild(environment, cwdURL_); });
    // Bound to the session: a session removed before the next turn is not focused.
    QTimer::singleShot(0, this, [this] { focusTerminalView(); });
}

void TerminalPTYSession::startAfterWindowUpdate() {
    if (isStarted_) {
        startIfNeeded();
        return;
    }
    QWidget* window = terminalView_->window();
    if (window == terminalView_.get() || (pendingStart_ != nullptr && pendingStart_->window() == window)) {
        return;
    }
    delete pendingStart_;
    // A paste may start the shell sooner; the watch then only focuses the view.
    pendingStart_ = new AfterWindowUpdate(*window, *this, [this] { startIfNeeded(); });
}

void TerminalPTYSession::pasteText(std::string_view text) {
    if (text.empty()) {
        return;
    }
    // A paste can make the session before any host showed it; its text needs a shell to go to.
    startIfNeeded();
    terminalView_->sendText(text);
}

void TerminalPTYSession::focusTerminalView() {
    TerminalView& view = *terminalView_;
    if (view.window() != &view) {
        view.setFocus(Qt::OtherFocusReason);
    }
}

} // namespace zentik
