/*
 * Centres a symbol, a message and a button in a column and passes the button's clicks to the
 * callback given at construction. Everything that depends on the theme is set in setTheme, which
 * the constructor calls once the children exist.
 */
#include "DesignUI/Panels/Terminal/EmptyTerminalState.hpp"

#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace zentik {

namespace {

constexpr int emptySpacing = 12;
constexpr int emptySymbolSize = 30;
constexpr int emptyMessagePixelSize = 13;

} // namespace

EmptyTerminalState::EmptyTerminalState(const DesignEditorTheme& theme, std::function<void()> onCreate,
                                       QWidget* parent)
    : QWidget(parent), symbol_(new QLabel),
      message_(new QLabel(QStringLiteral("Open a project to start a terminal."))),
      createButton_(new QPushButton(QStringLiteral("New Terminal"))) {
    setObjectName(QStringLiteral("emptyTerminalState"));
    message_->setFont(EditorDesignSystem::Typography::interfaceFont(emptyMessagePixelSize, QFont::Medium));
    createButton_->setObjectName(QStringLiteral("emptyNewTerminalButton"));
    createButton_->setCursor(Qt::PointingHandCursor);
    // The callback must hold a target: calling an empty std::function throws.
    connect(createButton_, &QPushButton::clicked, this, [onCreate = std::move(onCreate)] { onCreate(); });

    // The labels and the button were made without a parent; adding them to this layout makes them
    // children of the widget, which then deletes them.
    auto* column = new QVBoxLayout(this);
    column->setSpacing(emptySpacing);
    column->addStretch(1);
    column->addWidget(symbol_, 0, Qt::AlignHCenter);
    column->addWidget(message_, 0, Qt::AlignHCenter);
    column->addWidget(createButton_, 0, Qt::AlignHCenter);
    column->addStretch(1);
    setTheme(theme);
}

void EmptyTerminalState::setTheme(const DesignEditorTheme& theme) {
    // The colour is drawn into the pixmap, so each theme needs a new one, made for the widget's
    // current pixel ratio.
    symbol_->setPixmap(SymbolIcons::pixmap("terminal", emptySymbolSize, toQColor(theme.secondaryText()),
                                           SymbolVariant::plain, devicePixelRatioF()));
    setWidgetTextColor(*message_, theme.secondaryText());
    createButton_->setStyleSheet(prominentButtonStyleSheet(theme));
}

} // namespace zentik
