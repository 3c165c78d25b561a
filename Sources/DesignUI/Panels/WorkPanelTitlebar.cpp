/*
 * Builds the band over the work column, with a tab picker and a menu button, and connects both to
 * the session. A chosen segment or menu item calls the session, and the watch on its fields brings
 * the result back through showWorkTab. Segments and menu items are matched to the vocabulary
 * tables by position, so their order must stay that of the tables. Each resize measures the picker
 * again and chooses the fullest form the room allows.
 */
#include "DesignUI/Panels/WorkPanelTitlebar.hpp"

#include "DesignUI/Controls/ChromePrimitives.hpp"
#include "DesignUI/Controls/SegmentedControl.hpp"
#include "DesignUI/Panels/ShortcutHintText.hpp"
#include "DesignUI/Panels/WorkTabPickerFitting.hpp"
#include "DesignUI/Services/DroppedError.hpp"
#include "DesignUI/Services/SessionBridge.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/MenuButtonArrow.hpp"
#include "DesignUI/Theme/PopupScheme.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <string>

namespace zentik {

namespace {

// Passes the length along because a string_view need not end in a null character.
QString qtText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The titles' order is the segments' order, and chooseWorkTab uses a segment's index to look up
// its tab in this same table.
QStringList workTabTitles() {
    QStringList titles;
    for (const auto& row : editor_vocabulary::workPanelTabTable) {
        titles << qtText(row.title);
    }
    return titles;
}

std::vector<std::string> workTabSymbols() {
    std::vector<std::string> names;
    for (const auto& row : editor_vocabulary::workPanelTabTable) {
        names.emplace_back(row.systemImageName);
    }
    return names;
}

// The title, then the hint as Linux spells it after a tab, where the menu shows shortcut texts. Only text:
// no key sequence is set, so the hint binds nothing.
QString itemText(EditorNewWorkTabAction action) {
    QString text = qtText(title(action));
    // An action without a hint keeps its bare title, with no tab character.
    if (const auto hint = shortcutHint(action)) {
        text += QLatin1Char('\t') + QString::fromStdString(linuxShortcutHint(*hint));
    }
    return text;
}

} // namespace

WorkPanelTitlebar::WorkPanelTitlebar(SessionBridge& bridge, const DesignEditorTheme& theme, QWidget* parent)
    : QWidget(parent), bridge_(bridge) {
    auto* row = new QWidget;
    tabPicker_ = new SegmentedControl(QStringLiteral("Work panel"), workTabTitles(), row);
    tabPicker_->setObjectName(QStringLiteral("workTabPicker"));
    tabPicker_->setSymbolNames(workTabSymbols());

    newWorkTabButton_ = new QToolButton(row);
    newWorkTabButton_->setObjectName(QStringLiteral("newWorkTabButton"));
    newWorkTabButton_->setToolTip(QStringLiteral("New work tab"));
    newWorkTabButton_->setAccessibleName(QStringLiteral("New work tab"));
    newWorkTabButton_->setAutoRaise(true);
    newWorkTabButton_->setFocusPolicy(Qt::NoFocus);
    newWorkTabButton_->setFixedSize(menuButtonSide, menuButtonSide);
    newWorkTabButton_->setIconSize(QSize(menuSymbolSize, menuSymbolSize));
    newWorkTabButton_->setPopupMode(QToolButton::InstantPopup);
    // A borderless symbol: the pull-down arrow Qt adds to menu buttons is not part of its face.
    hideMenuArrow(*newWorkTabButton_);

    newWorkTabMenu_ = new QMenu(newWorkTabButton_);
    for (const auto& action : editor_vocabulary::newWorkTabActionTable) {
        QAction* item = newWorkTabMenu_->addAction(itemText(action.value));
        item->setData(static_cast<int>(action.value));
        connect(item, &QAction::triggered, this, [this, value = action.value] { perform(value); });
        // Keeps items_ parallel to newWorkTabActionTable; setTheme and updateItemsEnabled use one
        // index for both.
        items_.push_back(item);
    }
    newWorkTabButton_->setMenu(newWorkTabMenu_);
    // Checked again at each opening, as an item's state may depend on more of the session than the
    // two watched fields.
    connect(newWorkTabMenu_, &QMenu::aboutToShow, this, &WorkPanelTitlebar::updateItemsEnabled);

    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(leadingPadding, 0, trailingPadding, 0);
    rowLayout->setSpacing(spacing);
    rowLayout->addWidget(tabPicker_, 0, Qt::AlignVCenter);
    rowLayout->addStretch(1);
    rowLayout->addWidget(newWorkTabButton_, 0, Qt::AlignVCenter);

    background_ = new TitlebarSegmentBackground(theme, std::nullopt, false, true, false, row, this);
    setFixedHeight(TitlebarSegmentBackground::bandHeight);
    // The column decides the width; the picker fits itself into it rather than widening the column.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(background_);

    // Needs the background, the menu and items_ in place, since it themes them all.
    setTheme(theme);
    connect(tabPicker_, &SegmentedControl::selected, this, &WorkPanelTitlebar::chooseWorkTab);
    bridge_.watch({EditorSessionField::panelLayout, EditorSessionField::workspace}, this,
                  &WorkPanelTitlebar::showWorkTab);
    showWorkTab();
}

void WorkPanelTitlebar::setTheme(const DesignEditorTheme& theme) {
    theme_ = theme;
    background_->setTheme(theme);
    // A menu is a window of its own and inherits no palette from the band.
    newWorkTabMenu_->setPalette(popupPalette(theme));
    // The icons are drawn in a fixed ink, so they are made anew for each theme.
    const QColor ink = toQColor(theme.strongForeground());
    newWorkTabButton_->setIcon(SymbolIcons::icon("plus", ink));
    for (std::size_t index = 0; index < items_.size(); ++index) {
        items_[index]->setIcon(
            SymbolIcons::icon(editor_vocabulary::newWorkTabActionTable[index].systemImageName, ink));
    }
}

void WorkPanelTitlebar::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (const auto theme = changedPaletteTheme(*this, *event, theme_)) {
        setTheme(*theme);
    }
}

// The band keeps its content at least as wide as the content's least width, so the room is measured on
// the band itself.
void WorkPanelTitlebar::resizeEvent(QResizeEvent* event) {
    fitTabPicker();
    QWidget::resizeEvent(event);
}

// Tries the picker in each form to learn its widths, lets fitWorkTabPicker choose, then applies
// the choice. The trial settings are left on the picker, so every path has to end by setting the
// chosen form.
void WorkPanelTitlebar::fitTabPicker() {
    // fittingWidth depends on this flag as well as on its argument. With the flag on,
    // fittingWidth(true) measures symbols and titles together; with it off, the same call measures
    // symbols alone and fittingWidth(false) titles alone.
    tabPicker_->setSymbolsBesideTitles(true);
    const int besideTitles = tabPicker_->fittingWidth(true);
    tabPicker_->setSymbolsBesideTitles(false);
    const WorkTabPickerWidths widths{besideTitles, tabPicker_->fittingWidth(false),
                                     tabPicker_->fittingWidth(true)};
    // What the paddings, the gap and the menu button leave over: 12 + 42 + 8 + 24 = 86, so a band
    // 400 wide has 314 for the picker.
    const int room = width() - leadingPadding - trailingPadding - spacing - menuButtonSide;
    const WorkTabPickerForm form = fitWorkTabPicker(room, widths);
    tabPicker_->setSymbolsBesideTitles(form == WorkTabPickerForm::symbolsAndTitles);
    // Titles alone is the form left when neither of these matches, with both flags off.
    tabPicker_->setShowsSymbols(form == WorkTabPickerForm::symbolsAndTitles ||
                                form == WorkTabPickerForm::symbols);
    tabPicker_->setHidden(form == WorkTabPickerForm::hidden);
    // Comes last because the width depends on the flags just set. For the hidden form it does not
    // matter, as a hidden widget takes no room in the layout.
    tabPicker_->setFixedWidth(tabPicker_->fittingWidth(tabPicker_->showsSymbols()));
}

void WorkPanelTitlebar::showWorkTab() {
    // Without the blocker, setting the index could emit selected and send the session's own tab
    // back to it through chooseWorkTab.
    const QSignalBlocker blocker(tabPicker_);
    // Uses the tab's enum value as the segment index, so the rows of workPanelTabTable must stand
    // in the order of the enum's values.
    tabPicker_->setSelectedIndex(static_cast<int>(bridge_.session().panelLayout().workTab));
    updateItemsEnabled();
}

void WorkPanelTitlebar::chooseWorkTab(int index) {
    // An index with no row, such as -1 for no segment, leaves the session as it is and keeps the
    // table lookup in range.
    if (index < 0 || index >= static_cast<int>(editor_vocabulary::workPanelTabTable.size())) {
        return;
    }
    bridge_.session().setWorkPanelTab(
        editor_vocabulary::workPanelTabTable[static_cast<std::size_t>(index)].value);
}

// Runs on each watched change as well as before the menu opens, asking the session afresh for each
// action rather than keeping a state here.
void WorkPanelTitlebar::updateItemsEnabled() {
    const EditorSession& session = bridge_.session();
    for (std::size_t index = 0; index < items_.size(); ++index) {
        items_[index]->setEnabled(
            session.isNewWorkTabActionEnabled(editor_vocabulary::newWorkTabActionTable[index].value));
    }
}

// The session checks the action's rule again, so an item chosen after it stopped applying does nothing.
void WorkPanelTitlebar::perform(EditorNewWorkTabAction action) {
    runDroppingError("New work tab", [&] { bridge_.session().performNewWorkTabAction(action); });
}

} // namespace zentik
