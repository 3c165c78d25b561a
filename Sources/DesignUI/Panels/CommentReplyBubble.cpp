/*
 * Draws one reply as a tinted, rounded box holding an author label above a body label. setReply
 * fills the labels, setTheme colours them, and paintEvent draws the box behind them from the
 * stored theme.
 */
#include "DesignUI/Panels/CommentReplyBubble.hpp"

#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SemanticColors.hpp"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace zentik {

namespace {

constexpr int bubbleAuthorPixelSize = 10;
constexpr int bubbleBodyPixelSize = 11;
constexpr int bubbleHorizontalPadding = 8;
constexpr int bubbleVerticalPadding = 5;
constexpr int bubbleSpacing = 2;

} // namespace

CommentReplyBubble::CommentReplyBubble(const CommentReply& reply, const DesignEditorTheme& theme,
                                       QWidget* parent)
    : QWidget(parent), author_(new QLabel), body_(new QLabel) {
    author_->setObjectName(QStringLiteral("replyAuthor"));
    author_->setFont(EditorDesignSystem::Typography::interfaceFont(bubbleAuthorPixelSize, QFont::DemiBold));
    body_->setObjectName(QStringLiteral("replyBody"));
    body_->setFont(EditorDesignSystem::Typography::interfaceFont(bubbleBodyPixelSize));
    body_->setWordWrap(true);
    // Without this a label guesses the format, and a reply containing tags could be shown as rich
    // text instead of as typed.
    body_->setTextFormat(Qt::PlainText);
    author_->setTextFormat(Qt::PlainText);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(bubbleHorizontalPadding, bubbleVerticalPadding, bubbleHorizontalPadding,
                               bubbleVerticalPadding);
    column->setSpacing(bubbleSpacing);
    column->addWidget(author_);
    column->addWidget(body_);
    setTheme(theme);
    // Must follow the addWidget calls: setReply may show the author label, and showing a label
    // that has no parent yet would open it as a window.
    setReply(reply);
}

void CommentReplyBubble::setReply(const CommentReply& reply) {
    reply_ = reply;
    author_->setText(QString::fromStdString(reply.author.value_or(std::string())));
    // Visibility follows whether an author is present, not whether the name has letters: an author
    // that is an empty string still keeps its line.
    author_->setVisible(reply.author.has_value());
    body_->setText(QString::fromStdString(reply.body));
}

void CommentReplyBubble::setTheme(const DesignEditorTheme& theme) {
    theme_ = theme;
    setWidgetTextColor(*author_, semanticColor(SemanticColor::secondary, theme));
    setWidgetTextColor(*body_, theme.strongForeground());
    // The box is painted from theme_, not from a label's palette, so it needs a repaint of its
    // own.
    update();
}

QString CommentReplyBubble::authorText() const {
    return author_->text();
}

QString CommentReplyBubble::bodyText() const {
    return body_->text();
}

bool CommentReplyBubble::showsAuthor() const {
    // Reads the label's own flag, so a bubble not yet on screen still answers correctly.
    return !author_->isHidden();
}

void CommentReplyBubble::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    SRGBColor fill = semanticColor(SemanticColor::secondary, theme_);
    // Scales the colour's opacity instead of replacing it: 1.0 becomes 0.08, and 0.5 becomes 0.04.
    fill.opacity *= fillOpacity;
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    painter.fillPath(shape, toQColor(fill));
}

} // namespace zentik
