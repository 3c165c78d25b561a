#pragma once

#include "DesignUI/Panels/LayerTreeRows.hpp"
#include "DesignUITests/Qt/PanelWorkspace.hpp"
#include "Platform/Error.hpp"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>

#include <memory>
#include <string>
#include <vector>

namespace zentik::test_support {

// A drag of plain text entering the rows' viewport at `point` and moving there. Qt hands moves and drops only
// to the widget that accepted the drag's entry.
inline void dragTextOver(QAbstractItemView& rows, const QString& text, const QPointF& point) {
    QMimeData mime;
    mime.setText(text);
    QDragEnterEvent enter(point.toPoint(), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(rows.viewport(), &enter);
    QDragMoveEvent move(point.toPoint(), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(rows.viewport(), &move);
}

// The same drag dropped at `point`; returns whether the drop was accepted.
inline bool dropTextAt(QAbstractItemView& rows, const QString& text, const QPointF& point) {
    dragTextOver(rows, text, point);
    QMimeData mime;
    mime.setText(text);
    QDropEvent drop(point, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(rows.viewport(), &drop);
    return drop.isAccepted();
}

// Runs a session call the way the layers tab does: the session's refusals are dropped.
template <class Call> void droppingErrors(Call&& call) {
    try {
        call();
    } catch (const Error&) {
    }
}

} // namespace zentik::test_support
