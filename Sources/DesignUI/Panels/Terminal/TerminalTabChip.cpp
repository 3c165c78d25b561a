/*
 * Builds a chip from two flat buttons in a row and paints the tinted plate behind them. The tab's
 * title and folder are copied into the title button at construction, and clicks go straight out
 * through the two callbacks, so the chip keeps no link to the tab. Colours all pass through
 * setTheme, which the constructor runs last, once both buttons exist.
 */
#include "DesignUI/Panels/Terminal/TerminalTabChip.hpp"

#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include <utility>

namespace zentik {

namespace {

constexpr int chipLeadingPadding = 8;
constexpr int chipTrailingPadding = 5;
constexpr int chipSpacing = 6;
constexpr qreal chipCornerRadius = 7;
// Low enough that the accent only tints what lies behind the title.
constexpr double chipActiveFillOpacity = 0.18;
constexpr int chipTitlePixelSize = 12;
constexpr int chipTitleSymbolSize = 13;
constexpr int chipCloseButtonSide = 16;
constexpr int chipCloseSymbolSize = 9;

// Taking no focus, a click on the button leaves the keyboard where it was, for instance in the
// terminal. The parent owns the button and deletes it.
QToolButton* chipPlainButton(QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

// The active state is fixed here, so showing another tab as active takes new chips. Both callbacks
// must hold a target, because a click calls them unchecked.
TerminalTabChip::TerminalTabChip(const EditorTerminalTab& tab, bool isActive, const DesignEditorTheme& theme,
                                 std::function<void()> onFocus, std::function<void()> onClose,
                                 QWidget* parent)
    : QWidget(parent), isActive_(isActive), theme_(theme), titleButton_(chipPlainButton(this)),
      closeButton_(chipPlainButton(this)) {
    setObjectName(QStringLiteral("terminalTabChip"));
    setFixedHeight(chipHeight);

    titleButton_->setObjectName(QStringLiteral("terminalTabTitle"));
    titleButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    titleButton_->setText(QString::fromStdString(tab.title));
    titleButton_->setToolTip(QString::fromStdString(tab.cwdURL.native()));
    titleButton_->setFont(EditorDesignSystem::Typography::interfaceFont(chipTitlePixelSize));
    titleButton_->setIconSize(QSize(chipTitleSymbolSize, chipTitleSymbolSize));
    connect(titleButton_, &QToolButton::clicked, this, [onFocus = std::move(onFocus)] { onFocus(); });

    closeButton_->setObjectName(QStringLiteral("terminalTabClose"));
    closeButton_->setToolTip(QStringLiteral("Close Terminal"));
    closeButton_->setAccessibleName(QStringLiteral("Close Terminal"));
    closeButton_->setFixedSize(chipCloseButtonSide, chipCloseButtonSide);
    closeButton_->setIconSize(QSize(chipCloseSymbolSize, chipCloseSymbolSize));
    connect(closeButton_, &QToolButton::clicked, this, [onClose = std::move(onClose)] { onClose(); });

    auto* row = new QHBoxLayout(this);
    // The 16-pixel close button centred in the 26-pixel chip has 5 pixels above and below, the
    // same as the trailing padding.
    row->setContentsMargins(chipLeadingPadding, 0, chipTrailingPadding, 0);
    row->setSpacing(chipSpacing);
    row->addWidget(titleButton_, 0, Qt::AlignVCenter);
    row->addWidget(closeButton_, 0, Qt::AlignVCenter);
    setTheme(theme);
}

// Icons are made in a given colour, so each theme change makes them anew; the repaint picks up the
// new accent for the plate.
void TerminalTabChip::setTheme(const DesignEditorTheme& theme) {
    theme_ = theme;
    const QColor ink = toQColor(theme.strongForeground());
    titleButton_->setIcon(SymbolIcons::icon("terminal", ink));
    setWidgetTextColor(*titleButton_, theme.strongForeground());
    closeButton_->setIcon(SymbolIcons::icon("xmark", ink));
    update();
}

void TerminalTabChip::paintEvent(QPaintEvent* /*event*/) {
    if (!isActive_) {
        return;
    }
    // A copy, so lowering its opacity leaves the stored theme's accent as it was.
    SRGBColor fill = theme_.accent();
    fill.opacity = chipActiveFillOpacity;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath plate;
    plate.addRoundedRect(QRectF(rect()), chipCornerRadius, chipCornerRadius);
    painter.fillPath(plate, toQColor(fill));
}

} // namespace zentik
