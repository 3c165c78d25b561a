/*
 * Shows a sideways scrolling row of terminal tab chips beside a button that adds a tab. Clicks
 * change the session rather than the chips: the bridge watches the session's tab fields, and
 * showTabs rebuilds the row from them. Closing a tab also goes to the registry, which holds its
 * shell. The theme is stored because chips made later need it too.
 */
#include "DesignUI/Panels/Terminal/TerminalTabBar.hpp"

#include "DesignUI/Panels/Terminal/TerminalPTYRegistry.hpp"
#include "DesignUI/Panels/Terminal/TerminalTabChip.hpp"
#include "DesignUI/Services/DroppedError.hpp"
#include "DesignUI/Services/SessionBridge.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace zentik {

namespace {

constexpr int barSpacing = 6;
constexpr int barTrailingPadding = 10;
constexpr int barChipSpacing = 4;
constexpr int barChipRowPadding = 10;
constexpr int barAddButtonSide = 24;
constexpr int barAddSymbolSize = 13;

} // namespace

TerminalTabBar::TerminalTabBar(SessionBridge& bridge, TerminalPTYRegistry& terminals,
                               const DesignEditorTheme& theme, QWidget* parent)
    : QWidget(parent), bridge_(bridge), terminals_(terminals), theme_(theme), scrollArea_(new QScrollArea),
      addButton_(new QToolButton) {
    setObjectName(QStringLiteral("terminalTabBar"));
    setFixedHeight(barHeight);

    auto* chips = new QWidget;
    chips->setObjectName(QStringLiteral("terminalTabChips"));
    chipRow_ = new QHBoxLayout(chips);
    chipRow_->setContentsMargins(barChipRowPadding, 0, barChipRowPadding, 0);
    chipRow_->setSpacing(barChipSpacing);
    // This stretch stays the last item of the row and takes the spare width, which keeps the chips
    // at the leading edge.
    chipRow_->addStretch(1);
    // The row's layout must be set before this call, or the scroll area would not show the widget.
    scrollArea_->setWidget(chips);
    scrollArea_->setWidgetResizable(true);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    // The hidden bar still holds the scroll range and position, and eventFilter moves the row
    // through it.
    scrollArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The chips stand on the panel's own surface.
    scrollArea_->setAutoFillBackground(false);
    scrollArea_->viewport()->setAutoFillBackground(false);
    // This must follow setWidget, which turns the background fill on for the widget it is given.
    chips->setAutoFillBackground(false);
    scrollArea_->viewport()->installEventFilter(this);

    addButton_->setObjectName(QStringLiteral("newTerminalButton"));
    addButton_->setToolTip(QStringLiteral("New Terminal"));
    addButton_->setAccessibleName(QStringLiteral("New Terminal"));
    addButton_->setAutoRaise(true);
    // A click on the button leaves the keyboard focus where it was, for instance in a terminal.
    addButton_->setFocusPolicy(Qt::NoFocus);
    addButton_->setFixedSize(barAddButtonSide, barAddButtonSide);
    addButton_->setIconSize(QSize(barAddSymbolSize, barAddSymbolSize));
    connect(addButton_, &QToolButton::clicked, this,
            [this] { runDroppingError("New Terminal", [this] { bridge_.session().createTerminalTab(); }); });

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, barTrailingPadding, 0);
    row->setSpacing(barSpacing);
    row->addWidget(scrollArea_, 1);
    row->addWidget(addButton_, 0, Qt::AlignVCenter);

    setTheme(theme);
    bridge_.watch({EditorSessionField::terminalTabs, EditorSessionField::activeTerminalTabId,
                   EditorSessionField::workspace},
                  this, &TerminalTabBar::showTabs);
    // Builds the row for the tabs that exist already; the watch above serves later changes.
    showTabs();
}

void TerminalTabBar::setTheme(const DesignEditorTheme& theme) {
    theme_ = theme;
    addButton_->setIcon(SymbolIcons::icon("plus", toQColor(theme.strongForeground())));
    // Recolours the present chips in place, while showTabs passes theme_ to those it makes
    // afterwards.
    for (TerminalTabChip* chip : chips_) {
        chip->setTheme(theme);
    }
}

bool TerminalTabBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scrollArea_->viewport() && event->type() == QEvent::Wheel) {
        // A horizontal scroll bar turns the wheel's vertical steps into sideways ones.
        QCoreApplication::sendEvent(scrollArea_->horizontalScrollBar(), event);
        // The event counts as handled, so the scroll area does not act on the same wheel step
        // again.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The chips are made again for every change: a tab bar holds a handful.
void TerminalTabBar::showTabs() {
    const EditorSession& session = bridge_.session();
    addButton_->setEnabled(session.isNewWorkTabActionEnabled(EditorNewWorkTabAction::terminal));
    for (TerminalTabChip* chip : chips_) {
        chipRow_->removeWidget(chip);
        // Leaving the layout does not hide a chip, which is still a child of the row's widget
        // until it is deleted.
        chip->hide();
        // Deletion waits for the event loop, so a chip whose own callback led here, and the id
        // captured in that callback, outlive the call.
        chip->deleteLater();
    }
    chips_.clear();
    const std::optional<CanonicalText>& activeId = session.activeTerminalTabId();
    for (const EditorTerminalTab& tab : session.terminalTabs()) {
        // The callbacks hold copies of the id, since the session's tab list can change before a
        // click. With no active tab, no chip is marked active.
        auto* chip = new TerminalTabChip(
            tab, activeId && *activeId == tab.id, theme_,
            [this, id = tab.id] { bridge_.session().focusTerminalTab(id); },
            [this, id = tab.id] { closeTab(id); });
        // Inserts before the stretch, which keeps the tabs in session order: with two chips the
        // row counts 3 items, so the third chip goes in at index 2.
        chipRow_->insertWidget(chipRow_->count() - 1, chip, 0, Qt::AlignVCenter);
        chips_.push_back(chip);
    }
}

// The shell ends before its tab goes, and a tab never shown, which has no session, is only removed.
void TerminalTabBar::closeTab(const CanonicalText& id) {
    // The raw id is the key under which TerminalRuntimeSurface::showTerminal asks for the session;
    // both must use the same form, or the shell would not be found here.
    terminals_.terminateAndRemove(id.raw());
    bridge_.session().closeTerminalTab(id);
}

} // namespace zentik
