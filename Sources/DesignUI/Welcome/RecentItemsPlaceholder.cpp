/*
 * Builds a centred column of symbol, title and description whose wording is chosen once, from the
 * reason given at construction. The title and description are read back from the labels
 * themselves, so there is no second copy of the text to keep in step.
 */
#include "DesignUI/Welcome/RecentItemsPlaceholder.hpp"

#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"
#include "DesignUI/Welcome/WelcomeLook.hpp"

#include <QLabel>
#include <QVBoxLayout>

namespace zentik {

namespace {

constexpr int placeholderSymbolSize = 34;

} // namespace

// The labels are children of this widget, which deletes them; the raw pointers only refer to them.
RecentItemsPlaceholder::RecentItemsPlaceholder(Reason reason, QWidget* parent)
    : QWidget(parent), reason_(reason), title_(new QLabel(this)), description_(new QLabel(this)) {
    const bool isEmpty = reason == Reason::emptyStore;
    title_->setText(isEmpty ? QStringLiteral("No Recent Projects") : QStringLiteral("No Matching Projects"));
    description_->setText(isEmpty ? QStringLiteral("Create or open a project to see it here.")
                                  : QStringLiteral("Try another name or path."));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 0);
    column->setSpacing(6);
    auto* symbol = new QLabel(this);
    const DesignEditorTheme theme = paletteTheme(palette());
    // The device pixel ratio is passed so that the symbol has enough pixels to stay sharp on a
    // scaled display.
    symbol->setPixmap(SymbolIcons::pixmap("clock", placeholderSymbolSize, welcome_look::secondaryText(theme),
                                          SymbolVariant::plain, devicePixelRatioF()));
    title_->setFont(welcome_look::systemFont(15, QFont::Bold));
    description_->setFont(welcome_look::systemFont(12));
    // A palette role instead of a fixed colour, so the text follows the palette the label takes.
    description_->setForegroundRole(QPalette::PlaceholderText);
    description_->setWordWrap(true);
    for (QLabel* label : {symbol, title_, description_}) {
        label->setAlignment(Qt::AlignHCenter);
    }
    // This stretch and the equal one at the end share the spare height, which keeps the block in
    // the vertical middle.
    column->addStretch(1);
    column->addWidget(symbol);
    column->addSpacing(4);
    column->addWidget(title_);
    column->addWidget(description_);
    column->addStretch(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QString RecentItemsPlaceholder::title() const {
    return title_->text();
}

QString RecentItemsPlaceholder::description() const {
    return description_->text();
}

} // namespace zentik
