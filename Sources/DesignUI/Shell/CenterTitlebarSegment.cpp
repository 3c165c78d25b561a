/*
 * Builds the title band's central row of controls once, then keeps it in step with a snapshot of
 * session values. A new snapshot passes through showTheme, if its theme differs, and then
 * showSnapshot, which ends in placeControls; a resize of the row enters at placeControls directly.
 * Placement measures the controls, lets fitCenterTitlebar choose which fit and hides the rest.
 * Clicks travel the other way, out through the owner's callbacks, and leave the stored snapshot as
 * it is until the owner hands in a new one.
 */
#include "DesignUI/Shell/CenterTitlebarSegment.hpp"

#include "DesignUI/Controls/ChromePrimitives.hpp"
#include "DesignUI/Controls/SegmentedControl.hpp"
#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"
#include "DuzaziDurOred/Session/State/EditorActions.hpp"

#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace zentik {

// The document title: one line, cut with an ellipsis where it does not fit; the segment gives it its width.
// Shown as plain text, so a title that looks like markup is not interpreted.
class ElidedTitleLabel final : public QLabel {
  public:
    explicit ElidedTitleLabel(QWidget* parent) : QLabel(parent) {
        setTextFormat(Qt::PlainText);
        setWordWrap(false);
        setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        setFont(EditorDesignSystem::Typography::interfaceFont(13, QFont::DemiBold));
    }

    void setFullText(const QString& text) {
        // Line breaks and tabs in a title would start new lines: they show as single spaces.
        fullText_ = text.simplified();
        // Screen readers get the whole title even while the label shows a cut one.
        setAccessibleName(fullText_);
        showElided();
    }

    // Measures the uncut text, so the fitting learns how much room the title would like, whatever
    // the label shows at the moment.
    int wholeTextWidth() const { return fontMetrics().horizontalAdvance(fullText_); }

    // A fixed ideal width replaces QLabel's own hint, which would follow the elided text and so
    // the width the label happens to have.
    QSize sizeHint() const override { return QSize(CenterTitlebarRow::titleIdeal, fontMetrics().height()); }
    QSize minimumSizeHint() const override { return QSize(0, fontMetrics().height()); }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        showElided();
    }

  private:
    // Cuts from fullText_ and not from the text on show, so a label that grows wider gets its lost
    // letters back.
    void showElided() { setText(fontMetrics().elidedText(fullText_, Qt::ElideRight, width())); }

    QString fullText_;
};

namespace {

// A string_view need not end in a null character, so its length goes along with the pointer.
QString chromeText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The symbol the action registry gives an action, or `fallback` where it gives none.
std::string registrySymbol(EditorActionID id, std::string_view fallback) {
    const auto descriptor = EditorActionRegistry::descriptor(id);
    if (descriptor && !descriptor->systemImageName.empty()) {
        return descriptor->systemImageName;
    }
    return std::string(fallback);
}

// Titles, symbols and the index the switch reports all follow the order of allCases, so one index
// means the same mode in each of them.
QStringList workspaceModeTitles() {
    QStringList titles;
    for (const EditorWorkspaceMode mode : allCases<EditorWorkspaceMode>()) {
        titles << chromeText(title(mode));
    }
    return titles;
}

std::vector<std::string> workspaceModeSymbols() {
    std::vector<std::string> symbols;
    for (const EditorWorkspaceMode mode : allCases<EditorWorkspaceMode>()) {
        symbols.emplace_back(systemImageName(mode));
    }
    return symbols;
}

QString themeHelpText(EditorThemePreference preference) {
    return QStringLiteral("Theme: ") + chromeText(title(preference));
}

} // namespace

CenterTitlebarSegment::CenterTitlebarSegment(CenterTitlebarSnapshot snapshot,
                                             CenterTitlebarCallbacks callbacks, QWidget* parent)
    : QWidget(parent), snapshot_(std::move(snapshot)), callbacks_(std::move(callbacks)) {
    // buildContent runs as an argument of this call, so the control pointers are set before
    // showTheme and showSnapshot use them below. background_ itself is assigned only afterwards,
    // so the build methods must not touch it.
    background_ = new TitlebarSegmentBackground(snapshot_.theme, std::nullopt, false, false, true,
                                                buildContent(), this);
    setFixedHeight(TitlebarSegmentBackground::bandHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(background_);
    showTheme();
    showSnapshot();
}

void CenterTitlebarSegment::setSnapshot(CenterTitlebarSnapshot snapshot) {
    // What is shown follows the snapshot alone; the window's build hands the same one more than once.
    if (snapshot == snapshot_) {
        return;
    }
    // A new palette reaches every control again: most snapshots only change the title or the history.
    const bool themeChanges = !(snapshot.theme == snapshot_.theme);
    // The theme has to be compared before this move, which overwrites the old snapshot and leaves
    // the argument without dependable contents.
    snapshot_ = std::move(snapshot);
    if (themeChanges) {
        showTheme();
    }
    // Runs for each changed snapshot, because collapsing a side panel alters the room for the
    // controls even when title and history stay the same.
    showSnapshot();
}

QWidget* CenterTitlebarSegment::buildContent() {
    auto* content = new QWidget;
    row_ = content;
    // The controls are placed by hand as the row's width allows; its size comes from the band.
    content->installEventFilter(this);

    // Qt's default Tab order follows the order in which widgets are created, so moving these
    // blocks changes keyboard navigation.
    title_ = new ElidedTitleLabel(content);
    title_->setObjectName(QStringLiteral("documentTitle"));

    workspaceSwitch_ = new SegmentedControl(QStringLiteral("Workspace"), workspaceModeTitles(), content);
    workspaceSwitch_->setObjectName(QStringLiteral("workspaceSwitch"));
    workspaceSwitch_->setSymbolNames(workspaceModeSymbols());
    connect(workspaceSwitch_, &SegmentedControl::selected, this, [this](int index) {
        const auto modes = allCases<EditorWorkspaceMode>();
        // An index outside the list of modes is dropped, as is a choice when no callback was
        // given.
        if (index >= 0 && index < static_cast<int>(modes.size()) && callbacks_.onWorkspaceChange) {
            callbacks_.onWorkspaceChange(modes[static_cast<std::size_t>(index)]);
        }
    });

    historyGroup_ = buildHistoryGroup(content);
    // The row has no layout to size its children, so the group takes its size from its contents
    // here.
    historyGroup_->adjustSize();
    themeMenu_ = buildThemeMenu(content);
    preview_ = new HeaderIconButton(
        "play.fill", QStringLiteral("Preview"), true, false,
        [this] { reportChromeAction(EditorChromeAction::preview); }, content);
    present_ = new HeaderIconButton(
        registrySymbol(EditorActionID::present, "rectangle.inset.filled.and.person.filled"),
        QStringLiteral("Present"), true, false, [this] { reportChromeAction(EditorChromeAction::present); },
        content);
    exportMenu_ = buildExportMenu(content);
    return content;
}

QWidget* CenterTitlebarSegment::buildHistoryGroup(QWidget* parent) {
    auto* group = new HeaderControlGroup(parent);
    undo_ = new HeaderIconButton(
        registrySymbol(EditorActionID::undo, "arrow.counterclockwise"), QStringLiteral("Undo"), false, false,
        [this] { reportChromeAction(EditorChromeAction::undo); }, group);
    redo_ = new HeaderIconButton(
        registrySymbol(EditorActionID::redo, "arrow.clockwise"), QStringLiteral("Redo"), false, false,
        [this] { reportChromeAction(EditorChromeAction::redo); }, group);
    // Nothing in the snapshot alters this button, so no member keeps it, unlike undo and redo,
    // which showSnapshot enables and disables.
    auto* examples = new HeaderIconButton(
        registrySymbol(EditorActionID::showExamples, "square.grid.2x2"), QStringLiteral("Examples"), true,
        false,
        [this] {
            if (callbacks_.onShowExamples) {
                callbacks_.onShowExamples();
            }
        },
        group);
    group->addWidget(undo_);
    group->addWidget(redo_);
    group->addWidget(examples);
    return group;
}

HeaderMenuButton* CenterTitlebarSegment::buildThemeMenu(QWidget* parent) {
    auto* button = new HeaderMenuButton("circle.lefthalf.filled", QString(), parent);
    button->setObjectName(QStringLiteral("themeMenu"));
    for (const EditorThemePreference preference : allCases<EditorThemePreference>()) {
        QAction* item = button->menu()->addAction(chromeText(title(preference)));
        // The preference is captured by value, so each item still reports its own after the loop
        // has ended.
        connect(item, &QAction::triggered, this, [this, preference] {
            if (callbacks_.onThemeChange) {
                callbacks_.onThemeChange(preference);
            }
        });
    }
    return button;
}

HeaderMenuButton* CenterTitlebarSegment::buildExportMenu(QWidget* parent) {
    auto* button = new HeaderMenuButton("square.and.arrow.up", QStringLiteral("Export"), parent);
    button->setObjectName(QStringLiteral("exportMenu"));
    const struct {
        const char* symbol;
        QString title;
        EditorChromeAction action;
    } items[] = {
        {"photo", QStringLiteral("Export PNG..."), EditorChromeAction::exportPNG},
        {"curlybraces", QStringLiteral("Export SVG..."), EditorChromeAction::exportSVG},
    };
    for (const auto& entry : items) {
        QAction* item = button->menu()->addAction(entry.title);
        // The symbol's name is kept in the action's data, where showTheme reads it to draw the
        // icon again for each new theme.
        item->setData(QString::fromLatin1(entry.symbol));
        // A copy of its own for the lambda, which outlives the local table of items.
        const EditorChromeAction action = entry.action;
        connect(item, &QAction::triggered, this, [this, action] { reportChromeAction(action); });
    }
    return button;
}

// The buttons and export items that stand for an EditorChromeAction all report through here.
// Calling an empty std::function throws, so the callback is tested first.
void CenterTitlebarSegment::reportChromeAction(EditorChromeAction action) const {
    if (callbacks_.onChromeAction) {
        callbacks_.onChromeAction(action);
    }
}

void CenterTitlebarSegment::showTheme() {
    const DesignEditorTheme& theme = snapshot_.theme;
    // The controls take their colours from the palette, so the segment shows its own theme wherever it sits.
    setPalette(editorPalette(theme));
    background_->setTheme(theme);
    // Menu items draw their symbols in the menu's text colour of this theme.
    const QColor menuText = toQColor(theme.strongForeground());
    // Relies on each export item carrying a symbol name in its data. The theme menu's items are
    // text alone and need no such pass.
    for (QAction* item : exportMenu_->menu()->actions()) {
        item->setIcon(SymbolIcons::icon(item->data().toString().toStdString(), menuText));
    }
}

void CenterTitlebarSegment::showSnapshot() {
    // In the palette's text colour, the theme's strong foreground.
    title_->setFullText(QString::fromStdString(snapshot_.title));

    // Takes the mode's numeric value as its index, so the enum must count up from zero in the
    // order of allCases; otherwise the switch would mark one mode and report another.
    workspaceSwitch_->setSelectedIndex(static_cast<int>(snapshot_.workspaceMode));
    undo_->setEnabled(snapshot_.canUndo);
    redo_->setEnabled(snapshot_.canRedo);
    themeMenu_->setToolTip(themeHelpText(snapshot_.themePreference));
    themeMenu_->setAccessibleName(themeHelpText(snapshot_.themePreference));
    // Comes last, because the fit measures the title text set above.
    placeControls();
}

// Watches the row rather than the segment, as the row's width is what the fit works with. The
// event is passed on, so the row still handles its own resize.
bool CenterTitlebarSegment::eventFilter(QObject* watched, QEvent* event) {
    if (watched == row_ && event->type() == QEvent::Resize) {
        placeControls();
    }
    return QWidget::eventFilter(watched, event);
}

// There is no default case, so a compiler that checks switches can point out a control newly added
// to the enum. The export menu shares the final return, which the function needs after the switch
// anyway.
QWidget* CenterTitlebarSegment::controlWidget(CenterTitlebarControl control) const {
    switch (control) {
    case CenterTitlebarControl::title:
        return title_;
    case CenterTitlebarControl::workspaceSwitch:
        return workspaceSwitch_;
    case CenterTitlebarControl::history:
        return historyGroup_;
    case CenterTitlebarControl::themeMenu:
        return themeMenu_;
    case CenterTitlebarControl::preview:
        return preview_;
    case CenterTitlebarControl::present:
        return present_;
    case CenterTitlebarControl::exportMenu:
        break;
    }
    return exportMenu_;
}

void CenterTitlebarSegment::placeControls() {
    CenterTitlebarMeasures measures;
    measures.titleText = title_->wholeTextWidth();
    // Both forms of the switch are measured, whichever is on show now, so the fit can move to
    // either one as the row narrows or widens.
    measures.workspaceSwitchCompact = workspaceSwitch_->fittingWidth(false);
    measures.workspaceSwitchSymbols = workspaceSwitch_->fittingWidth(true);
    measures.history = historyGroup_->sizeHint().width();
    measures.themeMenu = themeMenu_->sizeHint().width();
    measures.preview = preview_->sizeHint().width();
    measures.present = present_->sizeHint().width();
    measures.exportMenu = exportMenu_->sizeHint().width();
    // The same row width can give different fits: with the left sidebar collapsed the title has to
    // clear the floating window controls, and with the inspector collapsed a toggle covers the
    // trailing end.
    const CenterTitlebarFit fit = fitCenterTitlebar(row_->width(), measures, snapshot_.isLeftSidebarCollapsed,
                                                    snapshot_.isInspectorCollapsed);

    // Chosen before the switch is placed, so it already has its final form when it receives its
    // width.
    workspaceSwitch_->setShowsSymbols(fit.workspaceSwitch == TitlebarPickerForm::symbols);
    // Goes through all seven controls and not just fit.placed, so a control that gave way is
    // hidden and one that fits again returns. If fit.placed holds only the title and the export
    // menu, the other five are hidden.
    for (const CenterTitlebarControl control :
         {CenterTitlebarControl::title, CenterTitlebarControl::workspaceSwitch,
          CenterTitlebarControl::history, CenterTitlebarControl::themeMenu, CenterTitlebarControl::preview,
          CenterTitlebarControl::present, CenterTitlebarControl::exportMenu}) {
        const auto placed = std::find_if(fit.placed.begin(), fit.placed.end(),
                                         [control](const auto& entry) { return entry.control == control; });
        QWidget* widget = controlWidget(control);
        widget->setHidden(placed == fit.placed.end());
        if (placed != fit.placed.end()) {
            placeInTitlebarRow(*widget, placed->x, placed->width);
        }
    }
}

} // namespace zentik
