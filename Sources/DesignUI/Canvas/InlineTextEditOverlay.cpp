#include "DesignUI/Canvas/InlineTextEditOverlay.hpp"

#include "DesignExporting/TextLinesPainter.hpp"
#include "DesignUI/Canvas/DesignColor.hpp"
#include "DesignUI/Canvas/InlineNativeTextView.hpp"
#include "DesignUI/Controls/CommandReturnKeyModifier.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace zentik {

namespace {

// The editor's own size for a node without one, in page points.
constexpr double inlineEditorDefaultFontSize = 18;
constexpr double inlineEditorMinimumWidth = 48;
constexpr double inlineEditorMinimumHeight = 32;
// Chrome in view pixels, the same at every zoom.
constexpr int inlineEditorHorizontalPadding = 3;
constexpr int inlineEditorVerticalPadding = 2;
constexpr double inlineEditorBorderRadius = 4;
constexpr double inlineEditorBorderWidth = 1;
constexpr double pointsPerInch = 72;

QRect pixelRectOf(const QRectF& box) {
    return {int(std::lround(box.x())), int(std::lround(box.y())), int(std::lround(box.width())),
            int(std::lround(box.height()))};
}

} // namespace

QFont::Weight inlineTextEditorWeight(std::optional<std::int64_t> weight) noexcept {
    if (!weight) {
        return QFont::Normal;
    }
    if (*weight < 350) {
        return QFont::Light;
    }
    if (*weight < 500) {
        return QFont::Normal;
    }
    if (*weight < 650) {
        return QFont::Medium;
    }
    if (*weight < 750) {
        return QFont::DemiBold;
    }
    if (*weight < 850) {
        return QFont::Bold;
    }
    return QFont::ExtraBold;
}

QFont inlineTextEditorFont(const DesignNode& node, double scale, double logicalDpiY) {
    const StyleProperties& style = node.authored.style;
    const double pixels = style.fontSize.value_or(inlineEditorDefaultFontSize) * scale;
    QFont font;
    font.setFamilies(QString::fromLatin1(textFontFamilies).split(QLatin1Char(',')));
    // setPixelSize takes whole pixels only; a point size carries the fraction.
    if (pixels > 0 && std::isfinite(pixels) && logicalDpiY > 0) {
        font.setPointSizeF(pixels * pointsPerInch / logicalDpiY);
    }
    font.setWeight(inlineTextEditorWeight(style.fontWeight));
    return font;
}

QColor inlineTextEditorColor(const DesignNode& node, const QColor& labelColor) {
    const std::optional<Paint>& fill = node.authored.style.fill;
    const std::optional<ColorValue> solid = fill ? fill->solidColor() : std::nullopt;
    const std::optional<SRGBColor> color = solid ? designColor(*solid) : std::nullopt;
    return color ? toQColor(*color) : labelColor;
}

QRectF inlineTextEditorBox(const QRectF& nodeFrame, QSizeF content) {
    const double width = std::max({inlineEditorMinimumWidth, nodeFrame.width(), content.width()});
    const double height = std::max({inlineEditorMinimumHeight, nodeFrame.height(), content.height()});
    const QPointF centre = nodeFrame.center();
    return {centre.x() - width / 2, centre.y() - height / 2, width, height};
}

InlineTextEditOverlay::InlineTextEditOverlay(Callbacks callbacks, QWidget* viewport)
    : QWidget(viewport), callbacks_(std::move(callbacks)), textView_(new InlineNativeTextView(this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    // Presses on the padding and the border are the editor's too, never the canvas's gestures.
    setAttribute(Qt::WA_NoMousePropagation);
    setToolTip(QStringLiteral("Edit text. Ctrl-Return saves, Escape cancels."));
    textView_->move(inlineEditorHorizontalPadding, inlineEditorVerticalPadding);
    textView_->onCancel = [this] {
        if (callbacks_.onCancel) {
            callbacks_.onCancel(sessionId_);
        }
    };
    // It belongs to the text view, which deletes it.
    new CommandReturnKeyModifier(
        *textView_, [this] { return textView_->hasFocus(); },
        [this] {
            if (callbacks_.onCommit) {
                callbacks_.onCommit(sessionId_);
            }
        });
    connect(textView_, &QPlainTextEdit::textChanged, this, [this] {
        if (isVisible()) {
            fitToText();
        }
        if (callbacks_.onChange) {
            callbacks_.onChange(sessionId_, textView_->typedText());
        }
    });
    hide();
}

void InlineTextEditOverlay::present(const Content& content) {
    const bool isNewSession = content.sessionId != sessionId_;
    sessionId_ = content.sessionId;
    borderColor_ = content.accent;
    textView_->setFont(inlineTextEditorFont(content.node, content.scale, logicalDpiY()));
    textView_->setTextColor(inlineTextEditorColor(content.node, content.labelColor));
    // The canvas draws a text that hugs its width on one line, and wraps any other at its frame's width.
    textView_->setLineWrapMode(content.node.authored.layout.width.isHug() ? QPlainTextEdit::NoWrap
                                                                          : QPlainTextEdit::WidgetWidth);
    frame_ = content.frame;
    if (isNewSession) {
        textView_->replaceText(content.text);
    }
    // Shown first: a hidden text view forms its lines only once shown, so a never-shown one would be
    // measured at a stale width, sized too short, and then scroll to the caret on the last line.
    show();
    raise();
    fitToText();
    if (isNewSession) {
        textView_->requestFocus();
    }
    update();
}

void InlineTextEditOverlay::fitToText() {
    const auto placeIn = [this](const QRect& box) {
        setGeometry(box);
        textView_->resize(std::max(0, box.width() - 2 * inlineEditorHorizontalPadding),
                          std::max(0, box.height() - 2 * inlineEditorVerticalPadding));
    };
    // A wrapped text forms its lines at the frame's width first; then the box takes what they need.
    placeIn(pixelRectOf(inlineTextEditorBox(frame_)));
    const QSizeF text = textView_->textExtent();
    const bool wraps = textView_->lineWrapMode() != QPlainTextEdit::NoWrap;
    const QSizeF content(wraps ? 0 : text.width() + 2 * inlineEditorHorizontalPadding,
                         text.height() + 2 * inlineEditorVerticalPadding);
    placeIn(pixelRectOf(inlineTextEditorBox(frame_, content)));
    // Whatever scrolled while the box was smaller now fits.
    textView_->verticalScrollBar()->setValue(0);
    textView_->horizontalScrollBar()->setValue(0);
}

void InlineTextEditOverlay::dismiss() {
    if (isHidden()) {
        return;
    }
    const bool hadFocus = textView_->hasFocus();
    hide();
    if (hadFocus && parentWidget() != nullptr) {
        parentWidget()->setFocus(Qt::OtherFocusReason);
    }
}

void InlineTextEditOverlay::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(borderColor_, inlineEditorBorderWidth);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Inset by half the line, so the whole line lies inside the widget.
    const double inset = inlineEditorBorderWidth / 2;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), inlineEditorBorderRadius,
                            inlineEditorBorderRadius);
}

void InlineTextEditOverlay::mousePressEvent(QMouseEvent* event) {
    event->accept();
    textView_->setFocus(Qt::MouseFocusReason);
}

} // namespace zentik
