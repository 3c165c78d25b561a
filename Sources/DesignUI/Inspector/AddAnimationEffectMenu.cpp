#include "DesignUI/Inspector/AddAnimationEffectMenu.hpp"

#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"

#include <QActionGroup>
#include <QEvent>
#include <QMenu>

#include <array>
#include <string_view>
#include <utility>

namespace zentik {

namespace {

// The system image of each effect kind, in AnimationEffectKind order.
constexpr std::array<std::string_view, 4> effectKindSymbols{
    "circle.lefthalf.filled",
    "arrow.down.right",
    "arrow.up.left.and.arrow.down.right",
    "arrow.right",
};

// The side of the plus before the title: about as tall as its capitals, and the size at which the plus's
// bars fall on whole pixels, as sharp as the title's strokes.
constexpr int addSymbolSize = 9;

QString effectMenuTitle(AnimationEffectKind kind) {
    return QString::fromUtf8(displayTitle(kind));
}

} // namespace

AddAnimationEffectMenu::AddAnimationEffectMenu(InspectorBinding<AnimationEffectPlacement> placement,
                                               Action action, QWidget* parent)
    : QPushButton(parent), placement_(std::move(placement)), action_(std::move(action)),
      menu_(new QMenu(this)) {
    setMenu(menu_);
    setIconSize(QSize(addSymbolSize, addSymbolSize));
    // The placement shown is the caller's at the moment the menu opens, and the symbols take the colour the
    // menu draws its titles in: the button's own white title would vanish on the menu's surface.
    connect(menu_, &QMenu::aboutToShow, this, [this] {
        tintEffectSymbols();
        showPlacement();
    });
    setSelectedCount(0);
    tintAddSymbol();
}

void AddAnimationEffectMenu::setSelectedCount(std::int64_t count) {
    if (count == selectedCount_) {
        return;
    }
    selectedCount_ = count;
    setText(count < 2 ? QStringLiteral("Add Effect") : QStringLiteral("Add Effect to %1").arg(count));
    setEnabled(count > 0);
    rebuildMenu();
}

QAction& AddAnimationEffectMenu::effectAction(AnimationEffectKind kind) const {
    const QList<QAction*> actions = menu_->actions();
    const qsizetype first = actions.size() - static_cast<qsizetype>(effectKindSymbols.size());
    return *actions.at(first + static_cast<qsizetype>(kind));
}

void AddAnimationEffectMenu::rebuildMenu() {
    menu_->clear();
    placementMenu_ = nullptr;
    if (selectedCount_ >= 2) {
        placementMenu_ = menu_->addMenu(QStringLiteral("Placement"));
        auto* choices = new QActionGroup(placementMenu_);
        for (const AnimationEffectPlacement placement : allCases<AnimationEffectPlacement>()) {
            QAction* choice = placementMenu_->addAction(QString::fromUtf8(displayTitle(placement)));
            choice->setCheckable(true);
            choice->setData(static_cast<int>(placement));
            choices->addAction(choice);
            connect(choice, &QAction::triggered, this, [this, placement] { placement_.set(placement); });
        }
        menu_->addSeparator();
    }
    for (const AnimationEffectKind kind : allCases<AnimationEffectKind>()) {
        QAction* item = menu_->addAction(effectMenuTitle(kind));
        connect(item, &QAction::triggered, this, [this, kind] { action_(kind, placement_.get()); });
    }
    tintEffectSymbols();
    showPlacement();
}

void AddAnimationEffectMenu::tintEffectSymbols() {
    const QColor tint = menu_->palette().color(QPalette::Text);
    for (const AnimationEffectKind kind : allCases<AnimationEffectKind>()) {
        effectAction(kind).setIcon(
            SymbolIcons::icon(effectKindSymbols.at(static_cast<std::size_t>(kind)), tint));
    }
}

void AddAnimationEffectMenu::setSymbolTint(const QColor& tint) {
    if (symbolTint_ != tint) {
        symbolTint_ = tint;
        tintAddSymbol();
    }
}

void AddAnimationEffectMenu::tintAddSymbol() {
    setIcon(SymbolIcons::icon("plus",
                              symbolTint_.value_or(palette().color(QPalette::Active, QPalette::ButtonText))));
}

void AddAnimationEffectMenu::showPlacement() {
    if (placementMenu_ == nullptr) {
        return;
    }
    const AnimationEffectPlacement chosen = placement_.get();
    for (QAction* choice : placementMenu_->actions()) {
        choice->setChecked(choice->data().toInt() == static_cast<int>(chosen));
    }
}

void AddAnimationEffectMenu::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        tintAddSymbol();
        rebuildMenu();
    }
}

} // namespace zentik
