/*
 * Paints a comment's text from cached QTextLayout paragraphs and keeps the widget as tall as the
 * field would be for the same lines. Changes of text, font or width end in fitHeightToLines, which
 * breaks the lines, counts them and fixes the height. The text, paragraphs_ and laidOutWidth_ must
 * agree, so a new text or font has to drop the last two before fitting. Focus, hover, a press or
 * too many lines call realize_ for the real field.
 */
#include "DesignUI/Panels/CommentTextPreview.hpp"

#include "DesignUI/Panels/CommentTextField.hpp"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace zentik {

CommentTextPreview::CommentTextPreview(const QString& placeholder, const QFont& font,
                                       std::function<CommentTextField&()> realize, QWidget* parent)
    : QWidget(parent), placeholder_(placeholder), realize_(std::move(realize)) {
    setFont(font);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    fitHeightToLines();
}

CommentTextPreview::~CommentTextPreview() = default;

void CommentTextPreview::setText(const QString& text) {
    if (text == text_) {
        return;
    }
    text_ = text;
    paragraphs_.clear();
    // No width is negative, so this forces the next layOutLines to run; with the old width kept it
    // would return early and leave no paragraphs to count or paint.
    laidOutWidth_ = -1;
    fitHeightToLines();
    update();
}

void CommentTextPreview::setTextColors(const QColor& text, const QColor& placeholder) {
    textColor_ = text;
    placeholderColor_ = placeholder;
    update();
}

// The hints a borderless text field without scroll bars asks for, so the row lays out as it will with one.
QSize CommentTextPreview::sizeHint() const {
    const int lineHeight = std::max(10, fontMetrics().height());
    return {6 * lineHeight, height()};
}

QSize CommentTextPreview::minimumSizeHint() const {
    const int scrollBarExtent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return {2 * scrollBarExtent, 2 * scrollBarExtent};
}

// Shaping the text is most of laying it out; the shaped paragraphs are kept, so a new width only breaks
// their lines again.
void CommentTextPreview::shapeParagraphs() {
    paragraphs_.clear();
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString& paragraph : text_.split(QChar('\n'))) {
        auto layout = std::make_unique<QTextLayout>(paragraph, font());
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        paragraphs_.push_back(std::move(layout));
    }
}

void CommentTextPreview::layOutLines() {
    if (laidOutWidth_ == width()) {
        return;
    }
    laidOutWidth_ = width();
    if (paragraphs_.empty()) {
        shapeParagraphs();
    }
    constexpr qreal margin = CommentTextField::documentMargin;
    const qreal lineWidth = std::max<qreal>(0, width() - 2 * margin);
    qreal top = 0;
    for (const auto& layout : paragraphs_) {
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(lineWidth);
            line.setPosition(QPointF(margin, top));
            top += line.height();
        }
        layout->endLayout();
    }
}

int CommentTextPreview::laidOutLineCount() const {
    int lines = 0;
    for (const auto& paragraph : paragraphs_) {
        // An empty paragraph still takes a line: "a", an empty line and "b" split into three
        // paragraphs and count as three.
        lines += std::max(1, paragraph->lineCount());
    }
    return lines;
}

void CommentTextPreview::fitHeightToLines() {
    layOutLines();
    const int lines = laidOutLineCount();
    const int height = CommentTextField::heightForLines(lines, fontMetrics().lineSpacing(), 0);
    // Setting the height can bring a resizeEvent that calls this method again; the width is then
    // unchanged and the height already fits, so it ends there.
    if (height != this->height() || minimumHeight() != height) {
        setFixedHeight(height);
    }
    // Four lines ask for the field, three do not. The call is queued so that realize_ runs from
    // the event loop and not inside a setter, a resize or the constructor, and it is dropped if
    // this widget is destroyed first.
    if (lines > CommentTextField::maximumLines) {
        // A text past three lines shows the field's scroll bar, which only the field draws.
        QMetaObject::invokeMethod(
            this, [this] { realize_(); }, Qt::QueuedConnection);
    }
}

void CommentTextPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    constexpr int margin = CommentTextField::documentMargin;
    if (text_.isEmpty()) {
        painter.setPen(placeholderColor_);
        painter.drawText(rect().adjusted(margin, margin, -margin, -margin), Qt::AlignTop | Qt::TextWordWrap,
                         placeholder_);
        return;
    }
    layOutLines();
    painter.setPen(textColor_);
    for (const auto& paragraph : paragraphs_) {
        // The lines already hold the left margin and their running top, so only the top margin is
        // added.
        paragraph->draw(&painter, QPointF(0, margin));
    }
}

void CommentTextPreview::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        paragraphs_.clear();
        laidOutWidth_ = -1;
        fitHeightToLines();
    }
}

void CommentTextPreview::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitHeightToLines();
}

void CommentTextPreview::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    realize_().setFocus(event->reason());
}

void CommentTextPreview::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    realize_();
}

void CommentTextPreview::mousePressEvent(QMouseEvent* event) {
    // This widget must survive the realize_ call, since its window and position are still needed
    // to map the press.
    CommentTextField& field = realize_();
    QWidget& target = *field.viewport();
    // The point is mapped through the window both widgets share: if the viewport starts where this
    // widget does, a press at (40, 5) arrives at (40, 5).
    QMouseEvent press(event->type(), target.mapFrom(window(), mapTo(window(), event->position())),
                      event->scenePosition(), event->globalPosition(), event->button(), event->buttons(),
                      event->modifiers(), event->pointingDevice());
    QCoreApplication::sendEvent(&target, &press);
    event->accept();
}

} // namespace zentik
