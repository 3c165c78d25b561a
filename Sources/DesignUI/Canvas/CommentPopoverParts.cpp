/*
 * Builds and styles the small widgets the comment panels share: a status dot, labels, text fields
 * and buttons. Colours arrive as SRGBColor values or from the theme and reach Qt in two ways, as
 * QColor for painting and palettes and as rgba() text for style sheets. Each fade multiplies the
 * opacity a colour already has, so a translucent theme colour gets fainter still. The theme is
 * read but not kept, so the styling functions have to be called again when it changes.
 */
#include "DesignUI/Canvas/CommentPopoverParts.hpp"

#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"

#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

namespace zentik {

namespace {

constexpr int commentDotSide = 8;
// The share of the strong foreground the quaternary fill starts from.
constexpr double quaternaryForegroundOpacity = 0.10;
// A disabled borderless button's title shows its colour faded to this.
constexpr double disabledButtonTextOpacity = 0.35;
// A disabled Post or Save shows the accent faded to this.
constexpr double disabledDefaultButtonOpacity = 0.4;

// The alpha is written as a fraction with three decimals, 0.05 as "0.050". QString::arg uses a
// decimal point here whatever the locale, which the style sheet syntax needs.
QString cssColor(const SRGBColor& color) {
    const QColor value = toQColor(color);
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(value.red())
        .arg(value.green())
        .arg(value.blue())
        .arg(value.alphaF(), 0, 'f', 3);
}

} // namespace

CommentStatusDot::CommentStatusDot(SRGBColor color, QWidget* parent) : QWidget(parent), color_(color) {
    setFixedSize(commentDotSide, commentDotSide);
}

void CommentStatusDot::setColor(SRGBColor color) {
    color_ = color;
    update();
}

void CommentStatusDot::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(color_));
    painter.drawEllipse(QRectF(rect()));
}

// With an opaque foreground and `opacity` 0.5 the fill's opacity is 1 x 0.10 x 0.5 = 0.05.
SRGBColor commentFieldFill(const DesignEditorTheme& theme, double opacity) noexcept {
    SRGBColor fill = theme.strongForeground();
    fill.opacity *= quaternaryForegroundOpacity * opacity;
    return fill;
}

QLabel* commentLabel(const QString& text, int pixelSize, QFont::Weight weight, SRGBColor color,
                     QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(EditorDesignSystem::Typography::interfaceFont(pixelSize, weight));
    // Qt's default guesses the format, so text that looks like markup would be rendered as rich
    // text instead of shown as typed.
    label->setTextFormat(Qt::PlainText);
    setWidgetTextColor(*label, color);
    return label;
}

void styleCommentField(QPlainTextEdit& field, const DesignEditorTheme& theme, double fillOpacity, int radius,
                       int horizontalInset, int verticalInset) {
    field.setFrameShape(QFrame::NoFrame);
    field.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The document's own margin would add to the style sheet's padding and push the text further
    // in than the insets ask.
    field.document()->setDocumentMargin(0);
    // CSS padding takes the vertical value first, so the two insets are passed in the opposite
    // order to the parameters.
    field.setStyleSheet(QStringLiteral("QPlainTextEdit { background-color: %1; color: %2; border: none; "
                                       "border-radius: %3px; padding: %4px %5px; }")
                            .arg(cssColor(commentFieldFill(theme, fillOpacity)))
                            .arg(cssColor(theme.strongForeground()))
                            .arg(radius)
                            .arg(verticalInset)
                            .arg(horizontalInset));
}

QPushButton* commentPanelButton(const QString& title, const QString& toolTip, QWidget* parent) {
    auto* button = new QPushButton(title, parent);
    button->setFlat(true);
    // Narrow enough for four of them in a row of the thread's panel.
    button->setStyleSheet(
        QStringLiteral("QPushButton { border: none; background: transparent; padding: 2px 2px; }"));
    button->setFont(EditorDesignSystem::Typography::interfaceFont(12, QFont::Medium));
    button->setToolTip(toolTip);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

void setCommentButtonColor(QPushButton& button, SRGBColor color) {
    // Setting a role without a group writes it for all groups, so the disabled colour has to be
    // set after the normal one. The style sheet of commentPanelButton names no text colour, which
    // leaves the title to this palette.
    QPalette palette = button.palette();
    palette.setColor(QPalette::ButtonText, toQColor(color));
    color.opacity *= disabledButtonTextOpacity;
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, toQColor(color));
    button.setPalette(palette);
}

void styleDefaultCommentButton(QPushButton& button, const DesignEditorTheme& theme) {
    button.setFlat(false);
    button.setDefault(true);
    SRGBColor faded = theme.accent();
    faded.opacity *= disabledDefaultButtonOpacity;
    // setStyleSheet replaces the whole sheet, a borderless one included, so the disabled rule is
    // joined to the prominent style in one string.
    button.setStyleSheet(
        prominentButtonStyleSheet(theme) +
        QStringLiteral("QPushButton:disabled { background: %1; color: rgba(255, 255, 255, 0.75); }")
            .arg(cssColor(faded)));
}

std::string plainTextOf(const QPlainTextEdit& field) {
    return field.toPlainText().toStdString();
}

} // namespace zentik
