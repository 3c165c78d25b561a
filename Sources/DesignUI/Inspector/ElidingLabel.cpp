#include "DesignUI/Inspector/ElidingLabel.hpp"

#include <QEvent>
#include <QFontMetrics>

#include <cmath>

namespace zentik {

ElidingLabel::ElidingLabel(const QString& text, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setFullText(text);
}

void ElidingLabel::setFullText(const QString& text) {
    fullText_ = text;
    setText(text);
    setToolTip(QString());
    updateGeometry();
    // Fitted once the layout has given the label its width for the new text.
    QMetaObject::invokeMethod(this, &ElidingLabel::showFitted, Qt::QueuedConnection);
}

QSize ElidingLabel::sizeHint() const {
    const QMargins margins = contentsMargins();
    // Rounded up: eliding measures the shaped text in fractions, and must find that the whole text fits.
    const int textWidth = static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(fullText_))) + 1;
    return {textWidth + margins.left() + margins.right() + 2 * margin(), QLabel::sizeHint().height()};
}

QSize ElidingLabel::minimumSizeHint() const {
    const QMargins margins = contentsMargins();
    return {QFontMetrics(font()).horizontalAdvance(QChar(0x2026)) + margins.left() + margins.right() +
                2 * margin(),
            QLabel::minimumSizeHint().height()};
}

void ElidingLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    showFitted();
}

void ElidingLabel::showEvent(QShowEvent* event) {
    QLabel::showEvent(event);
    showFitted();
}

void ElidingLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        showFitted();
        updateGeometry();
    }
}

void ElidingLabel::showFitted() {
    // Before the label is laid out its width means nothing: it shows the whole text until then.
    const QString shown = isVisible() ? QFontMetrics(font()).elidedText(fullText_, Qt::ElideRight,
                                                                        contentsRect().width() - 2 * margin())
                                      : fullText_;
    if (shown != text()) {
        setText(shown);
    }
    setToolTip(shown == fullText_ ? QString() : fullText_);
}

} // namespace zentik
