/*
 * Centres a symbol above a title and a description, coloured from the widget's palette. The symbol
 * is a pixmap rendered in one fixed colour, so it cannot follow a palette change by itself.
 * applyColors() therefore runs at the end of the constructor, once the labels exist, and again on
 * every PaletteChange.
 */
#include "DesignUI/Controls/ContentUnavailablePlacard.hpp"

#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SemanticColors.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace zentik {
namespace {

constexpr int titlePixelSize = 17;
constexpr int descriptionPixelSize = 13;
constexpr int spacing = 6;

} // namespace

ContentUnavailablePlacard::ContentUnavailablePlacard(std::string symbolName, const QString& title,
                                                     const QString& description, int minimumHeight,
                                                     QWidget* parent)
    : QWidget(parent), symbolName_(std::move(symbolName)), symbol_(new QLabel), title_(new QLabel(title)),
      description_(new QLabel(description)) {
    setMinimumHeight(minimumHeight);
    title_->setFont(EditorDesignSystem::Typography::interfaceFont(titlePixelSize, QFont::DemiBold));
    description_->setFont(EditorDesignSystem::Typography::interfaceFont(descriptionPixelSize));
    description_->setWordWrap(true);
    for (QLabel* label : {symbol_, title_, description_}) {
        label->setAlignment(Qt::AlignHCenter);
    }
    auto* stack = new QVBoxLayout(this);
    stack->setSpacing(spacing);
    // This stretch and the equal one at the end share the spare height, which keeps the labels in
    // the middle when the placard is taller than they need.
    stack->addStretch(1);
    // The labels were created without a parent; adding them to this layout makes them children of
    // the placard, which deletes them.
    stack->addWidget(symbol_);
    stack->addWidget(title_);
    stack->addWidget(description_);
    stack->addStretch(1);
    applyColors();
}

QString ContentUnavailablePlacard::title() const {
    return title_->text();
}

QString ContentUnavailablePlacard::description() const {
    return description_->text();
}

void ContentUnavailablePlacard::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        applyColors();
    }
}

// The title is not given a colour here, so it stands out against the secondary colour of the other
// two. The pixmap is rendered for the device pixel ratio at the time of the call.
void ContentUnavailablePlacard::applyColors() {
    const DesignEditorTheme theme = paletteTheme(palette());
    const SRGBColor secondary = semanticColor(SemanticColor::secondary, theme);
    symbol_->setPixmap(SymbolIcons::pixmap(symbolName_, symbolSize, toQColor(secondary), SymbolVariant::plain,
                                           devicePixelRatioF()));
    setWidgetTextColor(*description_, secondary);
}

} // namespace zentik
