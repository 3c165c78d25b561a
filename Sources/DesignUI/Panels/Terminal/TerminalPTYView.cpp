/*
 * Lends a session's terminal view to a host widget: attach moves it in before asking the session
 * to start its shell, and detach hands it back without a parent.
 */
#include "DesignUI/Panels/Terminal/TerminalPTYView.hpp"

#include "DesignUI/Panels/Terminal/TerminalPTYSession.hpp"
#include "DesignUI/Panels/Terminal/TerminalView.hpp"

#include <QVBoxLayout>

namespace zentik {

TerminalPTYView::TerminalPTYView(QWidget* parent) : QWidget(parent) {
    QPalette background = palette();
    background.setColor(QPalette::Window, TerminalPTYSession::backgroundColor());
    setPalette(background);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

TerminalPTYView::~TerminalPTYView() {
    detach();
}

void TerminalPTYView::attach(TerminalPTYSession& session, ShellStart start) {
    TerminalView& view = session.terminalView();
    if (view.parentWidget() != this) {
        detach();
        // Changing the parent hides a widget, so the view needs the show() below even if it was
        // visible in another host.
        view.setParent(this);
        layout()->addWidget(&view);
        view.show();
        session_ = &session;
    }
    if (start == ShellStart::afterWindowUpdate) {
        session.startAfterWindowUpdate();
        return;
    }
    session.startIfNeeded();
}

void TerminalPTYView::detach() {
    if (!session_) {
        return;
    }
    TerminalView& view = session_->terminalView();
    // Another host may have taken the view meanwhile; then only the pointer is cleared and the
    // view stays where it is.
    if (view.parentWidget() == this) {
        layout()->removeWidget(&view);
        view.hide();
        view.setParent(nullptr);
    }
    session_ = nullptr;
}

} // namespace zentik
