/*
 * Sets a symbol and a frameless line edit side by side on a rounded background that the widget
 * paints itself. The background takes its colours from the palette at each paint, but the symbol
 * is a finished pixmap and has to be made again when the palette changes.
 */
#include "DesignUI/Welcome/RecentSearchField.hpp"

#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"
#include "DesignUI/Welcome/WelcomeLook.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

namespace zentik {

namespace {

constexpr int searchFieldHeight = 30;
constexpr int searchSymbolSize = 12;
// Less than half of the 30 height, so the ends keep a straight part of 30 - 16 = 14 between their
// corners.
constexpr qreal searchCornerRadius = 8;

} // namespace

RecentSearchField::RecentSearchField(QWidget* parent)
    : QWidget(parent), symbol_(new QLabel(this)), lineEdit_(new QLineEdit(this)) {
    setFixedHeight(searchFieldHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(7);
    // Gives the label its first pixmap; later ones come from changeEvent.
    tintSymbol();
    lineEdit_->setPlaceholderText(QStringLiteral("Search"));
    lineEdit_->setFont(welcome_look::systemFont(13));
    lineEdit_->setFrame(false);
    // With the frame off and the background transparent, the rounded shape painted by the parent
    // shows through the edit.
    lineEdit_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    lineEdit_->setClearButtonEnabled(false);
    row->addWidget(symbol_);
    row->addWidget(lineEdit_, 1);
}

void RecentSearchField::tintSymbol() {
    symbol_->setPixmap(SymbolIcons::pixmap("magnifyingglass", searchSymbolSize,
                                           welcome_look::secondaryText(paletteTheme(palette())),
                                           SymbolVariant::plain, devicePixelRatioF()));
}

// The window's scheme reaches the field as a new palette.
void RecentSearchField::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Setting the label's pixmap does not change this widget's palette, so the handler does not
    // trigger itself.
    if (event->type() == QEvent::PaletteChange) {
        tintSymbol();
    }
}

void RecentSearchField::paintEvent(QPaintEvent*) {
    const DesignEditorTheme theme = paletteTheme(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), searchCornerRadius, searchCornerRadius);
    painter.fillPath(path, welcome_look::regularMaterial(theme));
    // Stroked after the fill, so the hairline lies on top of it.
    welcome_look::strokeRoundedRect(painter, QRectF(rect()), searchCornerRadius, toQColor(theme.hairline()));
}

} // namespace zentik
