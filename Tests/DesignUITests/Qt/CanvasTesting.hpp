#pragma once

#include "DesignUI/Canvas/AnchoredCanvasScrollView.hpp"
#include "DesignUI/Canvas/CanvasDocumentHostingView.hpp"
#include "DesignUI/Canvas/CanvasView.hpp"

#include "Platform/EnumText.hpp"

#include <QApplication>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QTest>
#include <QWheelEvent>

#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zentik::test_support {

inline std::string pointText(Point point) {
    return QString::number(point.x).toStdString() + "," + QString::number(point.y).toStdString();
}

// Nothing without keys, else " keys " and the flags' raw value.
inline std::string keysText(CanvasModifierKeys keys) {
    return keys.isEmpty() ? std::string() : " keys " + std::to_string(keys.rawValue);
}

// Runs what the canvas queued for after the current pass: its first centring, scale write-backs and repaints.
inline void runQueuedWork() {
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
    }
}

// Sizes the canvas, hands it `inputs` and shows it, then runs its queued work; false when the window was not
// exposed.
inline bool showCanvasWith(CanvasView& canvas, QSize size, CanvasInputs inputs) {
    canvas.resize(size);
    canvas.setInputs(std::move(inputs));
    canvas.show();
    if (!QTest::qWaitForWindowExposed(&canvas)) {
        return false;
    }
    runQueuedWork();
    return true;
}

// Paints `painted`, which shows the canvas's page content, until the canvas's document layer has no tile
// slice left and no zoom waiting to settle, as when the canvas comes to rest on screen.
inline void waitForCanvasTiles(CanvasView& canvas, QWidget& painted) {
    painted.grab();
    for (int frame = 0; frame < 200 && canvas.tileLayer().hasPendingWork(); ++frame) {
        const std::optional<std::chrono::nanoseconds> settle = canvas.tileLayer().settleRemaining();
        if (settle && settle->count() > 0) {
            QTest::qWait(int(std::chrono::duration_cast<std::chrono::milliseconds>(*settle).count()) + 1);
        }
        painted.grab();
    }
}

// The widget's picture once the canvas has come to rest.
inline QImage restingGrab(CanvasView& canvas, QWidget& widget) {
    waitForCanvasTiles(canvas, widget);
    return widget.grab().toImage();
}

// Delivers a mouse event to the widget as the window system would.
inline bool sendMouse(QWidget& widget, QEvent::Type type, QPointF position, Qt::MouseButton button,
                      Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = {}) {
    QMouseEvent event(type, position, widget.mapToGlobal(position), button, buttons, modifiers);
    QApplication::sendEvent(&widget, &event);
    return event.isAccepted();
}

// One wheel turn: `angle` in eighths of a degree (120 per notch), `pixels` as a touchpad reports them.
inline void sendWheel(QWidget& widget, QPoint angle, Qt::KeyboardModifiers modifiers = {},
                      QPoint pixels = {}) {
    const QPointF position(widget.width() / 2.0, widget.height() / 2.0);
    QWheelEvent event(position, widget.mapToGlobal(position), pixels, angle, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &event);
}

inline void sendPinch(QWidget& widget, double value) {
    const QPointF position(widget.width() / 2.0, widget.height() / 2.0);
    QNativeGestureEvent event(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, position,
                              position, widget.mapToGlobal(position), value, QPointF(), 0);
    QApplication::sendEvent(&widget, &event);
}

// Every hosting-view callback as one line of text, in the order they came.
struct HostingLog {
    std::vector<std::string> lines;

    CanvasHostingCallbacks callbacks() {
        CanvasHostingCallbacks callbacks;
        callbacks.onPointerChanged = [this](Point start, Point current, CanvasModifierKeys keys) {
            lines.push_back("changed " + pointText(start) + " " + pointText(current) + keysText(keys));
        };
        callbacks.onPointerEnded = [this](Point start, Point end, CanvasModifierKeys keys) {
            lines.push_back("ended " + pointText(start) + " " + pointText(end) + keysText(keys));
        };
        callbacks.onDoubleClick = [this](Point point) { lines.push_back("double " + pointText(point)); };
        callbacks.onCursorMoved = [this](Point point) { lines.push_back("cursor " + pointText(point)); };
        callbacks.onCursorExited = [this] { lines.push_back("exited"); };
        callbacks.onResizeChanged = [this](const NodeID& id, ResizeHandle handle, Point start,
                                           Point current) {
            lines.push_back("resize " + id.rawValue() + " " + std::string(toText(handle)) + " " +
                            pointText(start) + " " + pointText(current));
        };
        callbacks.onResizeEnded = [this](const NodeID& id, ResizeHandle handle, Point start, Point end) {
            lines.push_back("resized " + id.rawValue() + " " + std::string(toText(handle)) + " " +
                            pointText(start) + " " + pointText(end));
        };
        callbacks.onDeleteSelection = [this] { lines.push_back("delete"); };
        return callbacks;
    }
};

} // namespace zentik::test_support
