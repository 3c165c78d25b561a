/*
 * Draws a rounded filter box holding a symbol, a frameless line edit and an optional clear button.
 * Typing and clearing both end in the field's own textEdited signal, so the owner listens to one
 * signal whatever the cause. The clear button's visibility is refreshed before each emission.
 */
#include "DesignUI/Panels/LeftSidebarFilterField.hpp"

#include "DesignUI/Controls/RowBandFill.hpp"
#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SemanticColors.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace zentik {

namespace {

constexpr int filterSymbolSize = 12;
constexpr int filterClearSymbolSize = 11;
constexpr int filterTextPixelSize = 12;
constexpr qreal filterCornerRadius = 8;
constexpr qreal filterOutlineOpacity = 0.4;

} // namespace

LeftSidebarFilterField::LeftSidebarFilterField(const QString& placeholder, const QString& clearTooltip,
                                               const DesignEditorTheme& theme, QWidget* parent)
    : QWidget(parent), symbol_(new QLabel(this)), lineEdit_(new QLineEdit(this)), theme_(theme) {
    setFixedHeight(fieldHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(8);
    lineEdit_->setPlaceholderText(placeholder);
    lineEdit_->setAccessibleName(placeholder);
    lineEdit_->setFont(EditorDesignSystem::Typography::interfaceFont(filterTextPixelSize));
    // Neither frame nor background, so the box painted by paintEvent shows through.
    lineEdit_->setFrame(false);
    lineEdit_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    row->addWidget(symbol_);
    row->addWidget(lineEdit_, 1);
    connect(lineEdit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        showClearButton();
        Q_EMIT textEdited(text);
    });
    // An empty tool tip means no clear button: clear_ then stays null, which setTheme and
    // showClearButton check.
    if (!clearTooltip.isEmpty()) {
        clear_ = new QToolButton(this);
        clear_->setAutoRaise(true);
        clear_->setToolTip(clearTooltip);
        clear_->setAccessibleName(clearTooltip);
        clear_->setIconSize(QSize(filterClearSymbolSize, filterClearSymbolSize));
        clear_->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; }"));
        row->addWidget(clear_);
        connect(clear_, &QToolButton::clicked, this, [this] {
            // QLineEdit reports textEdited only for the user's typing, not for clear(), so the
            // button and the signal are handled here by hand.
            lineEdit_->clear();
            showClearButton();
            Q_EMIT textEdited(QString());
        });
    }
    // After the clear button is made, so that it gets its icon.
    setTheme(theme);
    showClearButton();
}

void LeftSidebarFilterField::setTheme(const DesignEditorTheme& theme) {
    theme_ = theme;
    const QColor secondary = toQColor(semanticColor(SemanticColor::secondary, theme));
    // The colour and the screen's pixel ratio go into the pixmap, so each theme change makes a new
    // one.
    symbol_->setPixmap(SymbolIcons::pixmap("magnifyingglass", filterSymbolSize, secondary,
                                           SymbolVariant::plain, devicePixelRatioF()));
    setWidgetTextColor(*lineEdit_, theme.strongForeground());
    if (clear_ != nullptr) {
        clear_->setIcon(SymbolIcons::icon("xmark.circle.fill", secondary, SymbolVariant::filled));
    }
    update();
}

void LeftSidebarFilterField::showClearButton() {
    // The text as typed decides, so a query of spaces still offers clearing.
    if (clear_ != nullptr) {
        clear_->setVisible(!lineEdit_->text().isEmpty());
    }
}

void LeftSidebarFilterField::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen of width 1 is centred on the path, so the half-pixel inset lets the outline cover
    // whole pixels: the left edge at 0.5 is stroked from 0 to 1.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(box, filterCornerRadius, filterCornerRadius);
    fillPathInRowBands(painter, path, toQColor(semanticColor(SemanticColor::quaternaryFill, theme_)));
    QColor outline = toQColor(semanticColor(SemanticColor::separator, theme_));
    // Scales the separator's own opacity instead of replacing it: 0.5 would become 0.2.
    outline.setAlphaF(outline.alphaF() * filterOutlineOpacity);
    painter.setPen(QPen(outline, 1));
    // Takes the full rectangle, since the outline reaches half a pixel beyond the box.
    drawInRowBands(painter, QRectF(rect()), [&] { painter.drawPath(path); });
}

} // namespace zentik
