/*
 * Builds a row from a warning symbol and a wrapping label, and paints the tinted, outlined
 * background behind them. All the reds come from one helper that varies only the opacity. The
 * theme is copied at construction and read at each paint, where it decides the strength of the
 * fill.
 */
#include "DesignUI/Welcome/WelcomeErrorMessage.hpp"

#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"
#include "DesignUI/Welcome/WelcomeLook.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace zentik {

namespace {

constexpr int errorSymbolSize = 13;
constexpr qreal errorCornerRadius = 10;

QColor red(double opacity) {
    QColor color = toQColor(named_colors::red);
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}

} // namespace

WelcomeErrorMessage::WelcomeErrorMessage(const std::string& text, const DesignEditorTheme& theme,
                                         QWidget* parent)
    : QWidget(parent), theme_(theme), text_(new QLabel(QString::fromStdString(text), this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(8);
    auto* symbol = new QLabel(this);
    symbol->setPixmap(SymbolIcons::pixmap("exclamationmark.triangle.fill", errorSymbolSize, red(1),
                                          SymbolVariant::plain, devicePixelRatioF()));
    // The label is 13 by 15, two taller than its symbol, and stays at the top when the text wraps
    // onto more lines.
    symbol->setFixedSize(errorSymbolSize, errorSymbolSize + 2);
    symbol->setAlignment(Qt::AlignTop);
    text_->setFont(welcome_look::systemFont(12, QFont::DemiBold));
    text_->setWordWrap(true);
    // Error texts can contain angle brackets; plain text keeps QLabel from reading them as markup.
    text_->setTextFormat(Qt::PlainText);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette palette = text_->palette();
    palette.setColor(QPalette::WindowText, red(1));
    text_->setPalette(palette);
    row->addWidget(symbol, 0, Qt::AlignTop);
    row->addWidget(text_, 1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
}

QString WelcomeErrorMessage::text() const {
    return text_->text();
}

void WelcomeErrorMessage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), errorCornerRadius, errorCornerRadius);
    // The fill goes first so that the outline lies on top of it; dark themes get 0.18 opacity,
    // others 0.1.
    painter.fillPath(path, red(theme_.isDark() ? 0.18 : 0.1));
    welcome_look::strokeRoundedRect(painter, QRectF(rect()), errorCornerRadius, red(0.38));
}

} // namespace zentik
