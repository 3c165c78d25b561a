#pragma once

#include "DesignUI/Panels/Terminal/TerminalPTYSession.hpp"

#include <QPointer>
#include <QWidget>

namespace zentik {

// Shows one session's terminal view, filling the host. The view belongs to its session, not to the host:
// before the host shows another session or dies it parks the view (no parent, hidden), since Qt deletes
// a widget's children with it and the shell would go with the view.
class TerminalPTYView final : public QWidget {
    Q_OBJECT

  public:
    explicit TerminalPTYView(QWidget* parent = nullptr);
    ~TerminalPTYView() override;

    // When the session's shell starts once its view is in: at once, or after the window's next update.
    enum class ShellStart { now, afterWindowUpdate };

    // Moves the session's view in (nothing when it is here already), then starts the session's shell or,
    // when it runs, focuses its view.
    void attach(TerminalPTYSession& session, ShellStart start = ShellStart::now);
    // Parks the shown session's view.
    void detach();

    // The session whose view the host shows; none after detach() or once the session is gone.
    TerminalPTYSession* session() const { return session_.data(); }

  private:
    QPointer<TerminalPTYSession> session_;
};

} // namespace zentik
