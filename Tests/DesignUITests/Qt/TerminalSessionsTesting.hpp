#pragma once

#include "DesignUI/Panels/Terminal/PtyChild.hpp"
#include "DesignUI/Panels/Terminal/TerminalPTYSession.hpp"
#include "DesignUI/Panels/Terminal/TerminalView.hpp"
#include "DesignUITests/Qt/TerminalViewTesting.hpp"

#include <QDebug>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <sys/types.h>

namespace zentik::test_support {

// How long a shell may take to start, answer or end on a busy machine.
inline constexpr int shellWait = 5000;

// The session's child, or -1 before it started.
inline pid_t childPid(const TerminalPTYSession& session) {
    const PtyChild* child = session.terminalView().child();
    return child == nullptr ? -1 : child->pid();
}

// Whether a process of that id exists (a zombie, not yet reaped, still does).
inline bool processExists(pid_t pid) {
    return kill(pid, 0) == 0 || errno != ESRCH;
}

inline bool waitUntilGone(pid_t pid) {
    return QTest::qWaitFor([pid] { return !processExists(pid); }, shellWait);
}

// Waits until the session's screen shows `text` within a row; prints the screen when it does not.
inline bool waitForShownText(const TerminalPTYSession& session, const QString& text) {
    const auto shown = [&] {
        return visibleLines(session.terminalView()).join(QLatin1Char('\n')).contains(text);
    };
    if (QTest::qWaitFor(shown, shellWait)) {
        return true;
    }
    qWarning().noquote() << "screen:" << visibleLines(session.terminalView()).join(QLatin1Char('|'));
    return false;
}

} // namespace zentik::test_support
