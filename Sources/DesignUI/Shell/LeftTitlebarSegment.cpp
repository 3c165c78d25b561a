/*
 * Shows the project tabs as a segmented picker inside a title band of fixed height. The session's
 * panel layout holds the current tab: a click is sent to the session, and a watch on the layout
 * field brings the picker in line with it. Placement is separate from that: each resize of the row
 * makes the segment choose between titles, symbols and no picker at all. Tab indexes throughout
 * are positions in projectTabsShown.
 */
#include "DesignUI/Shell/LeftTitlebarSegment.hpp"

#include "DesignUI/Controls/ChromePrimitives.hpp"
#include "DesignUI/Controls/SegmentedControl.hpp"
#include "DesignUI/Services/SessionBridge.hpp"
#include "DesignUI/Shell/TitlebarFitting.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"

#include <QEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace zentik {

namespace {

// Layers first, whatever order the tab enumeration declares.
constexpr std::array<EditorProjectPanelTab, 2> projectTabsShown{EditorProjectPanelTab::layers,
                                                                EditorProjectPanelTab::files};

// Shown in place of the titles where the column is too narrow for them.
std::vector<std::string> projectTabSymbols() {
    // One symbol per entry of projectTabsShown, in the same order; a tab added there needs a
    // symbol here.
    return {"square.stack", "folder"};
}

QStringList projectTabTitles() {
    QStringList titles;
    for (const EditorProjectPanelTab tab : projectTabsShown) {
        const std::string_view text = title(tab);
        // A string_view need not end in a null character, so the length is passed along with the
        // pointer.
        titles << QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    return titles;
}

} // namespace

LeftTitlebarSegment::LeftTitlebarSegment(SessionBridge& bridge, const DesignEditorTheme& theme,
                                         QWidget* parent)
    : QWidget(parent), bridge_(bridge), row_(new QWidget) {
    // The picker is a child of the row, so the positions computed in placePicker() are in the
    // row's coordinates.
    tabPicker_ = new SegmentedControl(QStringLiteral("Sidebar"), projectTabTitles(), row_);
    tabPicker_->setObjectName(QStringLiteral("projectTabPicker"));
    tabPicker_->setSymbolNames(projectTabSymbols());
    // The picker is placed by hand as the row's width allows; the row's size comes from the band.
    row_->installEventFilter(this);

    background_ =
        new TitlebarSegmentBackground(theme, SRGBColor{0, 0, 0, 0}, false, false, false, row_, this);
    setFixedHeight(TitlebarSegmentBackground::bandHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(background_);

    setTheme(theme);
    connect(tabPicker_, &SegmentedControl::selected, this, &LeftTitlebarSegment::chooseProjectTab);
    bridge_.watch({EditorSessionField::panelLayout}, this, &LeftTitlebarSegment::showProjectTab);
    // Sets the starting tab directly, so that it does not depend on a first change of the layout.
    showProjectTab();
}

void LeftTitlebarSegment::setTheme(const DesignEditorTheme& theme) {
    // The picker takes its colours from the palette, so the segment shows its own theme wherever it sits.
    setPalette(editorPalette(theme));
    background_->setTheme(theme);
}

bool LeftTitlebarSegment::eventFilter(QObject* watched, QEvent* event) {
    // Qt sends the resize event once the new geometry is set, so placePicker() already reads the
    // new width. The event is then passed on, not consumed.
    if (watched == row_ && event->type() == QEvent::Resize) {
        placePicker();
    }
    return QWidget::eventFilter(watched, event);
}

void LeftTitlebarSegment::placePicker() {
    // Both forms are measured on every pass, whichever one is showing, so the picker can return
    // from symbols to titles when the column widens.
    const LeftTitlebarFit fit =
        fitLeftTitlebar(row_->width(), tabPicker_->fittingWidth(false), tabPicker_->fittingWidth(true));
    tabPicker_->setHidden(fit.picker == TitlebarPickerForm::hidden);
    tabPicker_->setShowsSymbols(fit.picker == TitlebarPickerForm::symbols);
    placeInTitlebarRow(*tabPicker_, fit.pickerX, fit.pickerWidth);
}

void LeftTitlebarSegment::showProjectTab() {
    const EditorProjectPanelTab current = bridge_.session().panelLayout().projectTab;
    const auto found = std::find(projectTabsShown.begin(), projectTabsShown.end(), current);
    // The position in the list is the segment index: layers gives 0 and files gives 1.
    tabPicker_->setSelectedIndex(static_cast<int>(found - projectTabsShown.begin()));
}

void LeftTitlebarSegment::chooseProjectTab(int index) {
    // Just 0 and 1 get through; an index such as -1 or 2 is dropped before it can reach past the
    // array.
    if (index < 0 || index >= static_cast<int>(projectTabsShown.size())) {
        return;
    }
    bridge_.session().setProjectPanelTab(projectTabsShown[static_cast<std::size_t>(index)]);
}

} // namespace zentik
