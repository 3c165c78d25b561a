#pragma once

#include "DesignUI/Panels/Terminal/TerminalView.hpp"

#include <QFile>
#include <QString>
#include <QStringList>

namespace zentik::test_support {

// The rows the view shows, scrolled back or not, blanks at their ends left out.
inline QStringList visibleLines(const TerminalView& view) {
    QStringList lines;
    const TerminalEngine& engine = view.engine();
    for (int row = 0; row < engine.size().rows; ++row) {
        lines.append(QString::fromStdString(engine.lineText(row - view.scrollbackOffset())));
    }
    return lines;
}

// The last row that shows anything.
inline QString lastShownLine(const TerminalView& view) {
    const QStringList lines = visibleLines(view);
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        if (!line->isEmpty()) {
            return *line;
        }
    }
    return {};
}

// Every line shown after the last row reading `marker`, joined by spaces: what a hex-echoing child printed,
// however its reads split the bytes into lines.
inline QString linesShownAfter(const TerminalView& view, const QString& marker) {
    const QStringList lines = visibleLines(view);
    const qsizetype markerRow = lines.lastIndexOf(marker);
    QStringList after;
    for (qsizetype row = markerRow + 1; markerRow >= 0 && row < lines.size(); ++row) {
        if (!lines[row].isEmpty()) {
            after.append(lines[row]);
        }
    }
    return after.join(QLatin1Char(' '));
}

// An executable shell script standing in for the user's shell.
inline QString writeTerminalScript(const QString& path, const QByteArray& body) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("#!/bin/sh\n" + body) < 0) {
        return {};
    }
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// Runs `script` as the shell, as the sessions start one: its name with "-" as the program name, and a UTF-8
// xterm environment.
inline TerminalChildEnvironment scriptEnvironment(const QString& script) {
    return {.shellPath = script.toStdString(),
            .programName = "-script",
            .variables = {"TERM=xterm-256color", "COLORTERM=truecolor", "LANG=C.UTF-8"}};
}

} // namespace zentik::test_support
