#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace zentik {

class AfterWindowUpdate;
class PtyChild;
class TerminalView;

// The shell of one terminal tab: owns the tab's terminal view for its whole life, gives it its look and
// starts the login shell in it once. The view moves between the hosts that show it; the shell keeps running.
class TerminalPTYSession final : public QObject {
    Q_OBJECT

  public:
    TerminalPTYSession(std::string id, std::string title, const std::filesystem::path& cwdURL);
    ~TerminalPTYSession() override;
    TerminalPTYSession(const TerminalPTYSession&) = delete;
    TerminalPTYSession& operator=(const TerminalPTYSession&) = delete;

    const std::string& id() const noexcept { return id_; }
    // The tab's title when the session was made; kept, not shown.
    const std::string& title() const noexcept { return title_; }
    // Standardized when the session was made.
    const std::filesystem::path& cwdURL() const noexcept { return cwdURL_; }
    TerminalView& terminalView() const noexcept { return *terminalView_; }
    // Set by the first start, never cleared: a session starts one shell in its life.
    bool isStarted() const noexcept { return isStarted_; }

    // The first call starts the shell in the folder and focuses the view on the next turn of the event
    // loop; later calls only focus the view when it is in a window.
    void startIfNeeded();
    // startIfNeeded once the view's window has handled its next update request, so the window paints before
    // the shell is made; a parked view waits for the window it is shown in next. A running shell only gets
    // the focus, now.
    void startAfterWindowUpdate();
    // Sends the text to the shell as typed, starting the shell first if it never ran; empty text does
    // nothing.
    void pasteText(std::string_view text);

    // The terminal's font: the editor's monospaced family at `size` pixels, regular.
    static QFont preferredTerminalFont(qreal size);
    // The terminal's background, grey 0.11.
    static QColor backgroundColor();

  private:
    void configureTerminalView();
    void focusTerminalView();

    std::string id_;
    std::string title_;
    std::filesystem::path cwdURL_;
    std::unique_ptr<TerminalView> terminalView_;
    bool isStarted_ = false;
    // The watch of the window whose next update request starts the shell.
    QPointer<AfterWindowUpdate> pendingStart_;
};

} // namespace zentik
