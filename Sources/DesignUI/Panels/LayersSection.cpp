/*
 * Builds the layers panel and keeps its widgets in step with the editor session. The constructor
 * lays out the column, routes the search field and both pickers into setFilter, hands callbacks to
 * the tree and the pages list, fills everything once and only then starts watching the session. A
 * user action goes out through those callbacks to the session; its effect comes back through
 * sessionChanged, which decides whether the rows, the pages, the batch bar or the scroll position
 * need work. The rows in the tree's model are the reference for what is shown, so a recomputed
 * tree is compared with them before anything is replaced.
 */
#include "DesignUI/Panels/LayersSection.hpp"

#include "DesignUI/Controls/SegmentedControl.hpp"
#include "DesignUI/Panels/CommentListSection.hpp"
#include "DesignUI/Panels/LayerTreeRows.hpp"
#include "DesignUI/Panels/LeftSidebarFilterField.hpp"
#include "DesignUI/Panels/PagesSection.hpp"
#include "DesignUI/Panels/SectionHeader.hpp"
#include "DesignUI/Services/DroppedError.hpp"
#include "DesignUI/Services/Motion.hpp"
#include "DesignUI/Services/SessionBridge.hpp"
#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SemanticColors.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zentik {

namespace {

constexpr int layersPagesTopPadding = 12;
constexpr int layersHeaderTopPadding = 10;
constexpr int layersSidePadding = 12;
// Room for the buttons alone: the bar itself is fixed at 28 + 8 = 36, and fillBatchBar gives the
// extra 8 to the bottom margin.
constexpr int batchBarHeight = 28;
constexpr int batchButtonSide = 22;
constexpr qreal batchSymbolPixelSize = 11.5;
constexpr int kindTitleWidth = 34;
constexpr int noLayersTopPadding = 28;
constexpr int commentListMinimumHeight = 150;
constexpr int commentListMaximumHeight = 230;
constexpr int revealDurationMilliseconds = 160;

// One button of the batch bar; `deletes` buttons follow canDeleteSelection, the others
// canBatchEditSelection.
struct LayerBatchButton {
    // A view, so it must point at text that outlives the table, as a string literal does.
    std::string_view systemName;
    // Used three times: as tool tip, as accessible name and as the operation name given to
    // runDroppingError.
    const char* label;
    bool deletes;
    // A plain function pointer takes only lambdas without captures, which is why the session comes
    // in as an argument.
    void (*action)(EditorSession&);
};

// The position here is also the position in batchButtons_, and the buttons appear in this order.
// The click handlers keep references to the entries, so the table has to stay in static storage.
constexpr std::array<LayerBatchButton, LayersSection::batchButtonCount> layerBatchButtons{{
    {"eye.slash", "Hide selection", false, [](EditorSession& session) { session.setSelectionHidden(true); }},
    {"eye", "Show selection", false, [](EditorSession& session) { session.setSelectionHidden(false); }},
    {"lock.fill", "Lock selection", false, [](EditorSession& session) { session.setSelectionLocked(true); }},
    {"lock.open", "Unlock selection", false,
     [](EditorSession& session) { session.setSelectionLocked(false); }},
    {"trash", "Delete selection", true, [](EditorSession& session) { session.deleteSelection(); }},
}};

// Filling the background paints the palette's Window colour, which setTheme sets for both
// dividers. The frame has no parent until a layout takes it.
QFrame* makeLayersDivider() {
    auto* divider = new QFrame;
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    return divider;
}

// The layout makes content a child of the holder, so the two live and die together. The caller
// must place the holder in a layout, since it is returned without a parent.
QWidget* paddedLayersRow(QWidget* content, int top, int bottom) {
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(layersSidePadding, top, layersSidePadding, bottom);
    layout->setSpacing(0);
    layout->addWidget(content);
    return holder;
}

} // namespace

// The initializer list already calls session(), which works because bridge_ is declared, and so
// initialised, before projectTab_. Most widgets start without a parent and get one when a layout
// takes them.
LayersSection::LayersSection(SessionBridge& bridge, const DesignEditorTheme& theme, QWidget* parent)
    : QWidget(parent), bridge_(bridge), theme_(theme), projectTab_(session().panelLayout().projectTab),
      column_(new QVBoxLayout(this)), pages_(new PagesSection(theme)), pagesDivider_(makeLayersDivider()),
      header_(new SectionHeader(QStringLiteral("Object Tree"), theme)),
      search_(new LeftSidebarFilterField(QStringLiteral("Filter layers..."),
                                         QStringLiteral("Clear layer filter"), theme)),
      stateFilter_(
          new SegmentedControl(QStringLiteral("Layer state"),
                               {QStringLiteral("All"), QStringLiteral("Visible"), QStringLiteral("Hidden"),
                                QStringLiteral("Locked"), QStringLiteral("Unlocked")})),
      kindTitle_(new QLabel(QStringLiteral("Kind"))), kindLabel_(new QLabel(QStringLiteral("Layer kind"))),
      tree_(new LayerTreeRows(LayerTreeRows::Form::layers, theme)),
      noLayers_(new QLabel(QStringLiteral("No layers"))), commentsDivider_(makeLayersDivider()),
      comments_(new CommentListSection(bridge, theme)) {
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    // Its label and buttons are made with the first selection: most windows open with none.
    batchBar_ = new QWidget;
    batchBar_->setFixedHeight(batchBarHeight + 8);
    // An explicit hide keeps the empty bar hidden when the panel is shown, and a hidden widget
    // takes no room in the column.
    batchBar_->hide();

    auto* pagesHolder = new QWidget;
    auto* pagesLayout = new QVBoxLayout(pagesHolder);
    pagesLayout->setContentsMargins(0, layersPagesTopPadding, 0, 0);
    pagesLayout->addWidget(pages_);
    column_->addWidget(pagesHolder);
    column_->addWidget(pagesDivider_);

    auto* headerHolder = new QWidget;
    auto* headerLayout = new QVBoxLayout(headerHolder);
    headerLayout->setContentsMargins(0, layersHeaderTopPadding, 0, 0);
    headerLayout->addWidget(header_);
    column_->addWidget(headerHolder);
    column_->addWidget(paddedLayersRow(search_, 0, 4));
    column_->addWidget(batchBar_);

    stateFilter_->setToolTip(QStringLiteral("Filter layers by visibility and lock state"));
    // Runs before the selected signal is connected below, so this first choice cannot reach
    // setFilter.
    stateFilter_->setSelectedIndex(0);
    column_->addWidget(paddedLayersRow(stateFilter_, 0, 6));
    // Also creates kindFilter_, so it has to come before that box's signal is connected.
    column_->addWidget(makeKindRow());

    auto* treeArea = new QWidget;
    auto* treeLayout = new QVBoxLayout(treeArea);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    treeLayout->setSpacing(0);
    // Pixel steps, so the reveal glides to the centre rather than by whole rows.
    tree_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The tree and the empty label have the same stretch, and showRows leaves just one of them
    // visible, so whichever it is fills the area.
    treeLayout->addWidget(tree_, 1);
    noLayers_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    noLayers_->setContentsMargins(0, noLayersTopPadding, 0, 0);
    noLayers_->setFont(EditorDesignSystem::Typography::interfaceFont(12, QFont::Medium));
    treeLayout->addWidget(noLayers_, 1);
    column_->addWidget(treeArea, 1);
    column_->addWidget(commentsDivider_);
    comments_->setMinimumHeight(commentListMinimumHeight);
    comments_->setMaximumHeight(commentListMaximumHeight);
    column_->addWidget(comments_);

    connect(search_, &LeftSidebarFilterField::textEdited, this, [this](const QString& text) {
        // Starts from a copy of the current filter and changes one field, so the other two
        // criteria stay in force.
        LayerFilter filter = filter_;
        filter.query = text.toStdString();
        setFilter(std::move(filter));
    });
    connect(stateFilter_, &SegmentedControl::selected, this, [this](int index) {
        LayerFilter filter = filter_;
        // The segment order must match allCases: index 2, the segment titled Hidden, picks the
        // third case. The lookup is range checked, and a negative index becomes a huge one that
        // at() rejects.
        filter.state = allCases<LayerStateFilter>().at(static_cast<std::size_t>(index));
        setFilter(std::move(filter));
    });
    // Only the person's choice filters; a refresh of the box reports nothing.
    connect(kindFilter_, &QComboBox::activated, this, [this](int index) {
        LayerFilter filter = filter_;
        // The box's items come from layerKindFilterTitles, so that list and allCases must keep the
        // same order.
        filter.kind = allCases<LayerKindFilter>().at(static_cast<std::size_t>(index));
        setFilter(std::move(filter));
    });

    wireRowActions();
    wirePageActions();
    // The batch bar has no label or buttons yet, so its tinting returns early here and happens
    // later in fillBatchBar.
    setTheme(theme);
    // Recorded without scrolling, so a later notice that carries the same primary layer does not
    // count as a change.
    primaryId_ = session().selection().primaryNodeId();
    // Calls showRows directly, because setFilter would return early on a filter that equals the
    // current one.
    showRows(filteredLayerTree(session().layerTree(), filter_));
    showPages();
    showBatchBar();
    // Last, so that sessionChanged finds all the widgets and the remembered values in place. The
    // panel layout is watched for the switch to the layers tab.
    bridge_.watch({EditorSessionField::document, EditorSessionField::selection,
                   EditorSessionField::activePageId, EditorSessionField::panelLayout},
                  this, &LayersSection::sessionChanged);
}

LayersSection::~LayersSection() = default;

EditorSession& LayersSection::session() const {
    return bridge_.session();
}

// Must run only once, as a widget can hold a single layout. A non-null batchCount_ marks the bar
// as built, and showBatchBar checks it before calling.
void LayersSection::fillBatchBar() {
    auto* row = new QHBoxLayout(batchBar_);
    row->setContentsMargins(layersSidePadding, 0, layersSidePadding, 8);
    row->setSpacing(6);
    batchCount_ = new QLabel;
    batchCount_->setFont(EditorDesignSystem::Typography::interfaceFont(11, QFont::Medium));
    row->addWidget(batchCount_);
    row->addSpacing(4);
    row->addStretch(1);
    for (std::size_t index = 0; index < layerBatchButtons.size(); ++index) {
        const LayerBatchButton& spec = layerBatchButtons[index];
        auto* button = new QToolButton;
        button->setAutoRaise(true);
        button->setFixedSize(batchButtonSide, batchButtonSide);
        button->setIconSize(QSize(12, 12));
        button->setToolTip(QString::fromUtf8(spec.label));
        button->setAccessibleName(QString::fromUtf8(spec.label));
        button->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; }"));
        // Holding spec by reference outlasts the loop because it refers to the static table, not
        // to a loop copy.
        connect(button, &QToolButton::clicked, this,
                [this, &spec] { runDroppingError(spec.label, [&] { spec.action(session()); }); });
        batchButtons_.at(index) = button;
        row->addWidget(button);
    }
    // The panel's setTheme ran before these widgets existed, so they get their colours here.
    tintBatchBar();
}

// Called both when the bar is built and on every theme change; before the first selection there is
// nothing to colour. It reads theme_, so that must be up to date.
void LayersSection::tintBatchBar() {
    if (batchCount_ == nullptr) {
        return;
    }
    const SRGBColor secondary = semanticColor(SemanticColor::secondary, theme_);
    setWidgetTextColor(*batchCount_, secondary);
    const QColor tint = toQColor(secondary);
    for (std::size_t index = 0; index < layerBatchButtons.size(); ++index) {
        const LayerBatchButton& spec = layerBatchButtons[index];
        // The colour is passed in when the icon is made, so a new theme needs new icons. The
        // delete button stays red whatever the theme.
        batchButtons_.at(index)->setIcon(
            SymbolIcons::icon(spec.systemName, spec.deletes ? toQColor(named_colors::red) : tint));
    }
}

QWidget* LayersSection::makeKindRow() {
    auto* holder = new QWidget;
    holder->setToolTip(QStringLiteral("Filter layers by layer type"));
    // Set once on the row, before its widgets join it, so they take it up as they are placed.
    holder->setFont(EditorDesignSystem::Typography::interfaceFont(11));
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(layersSidePadding, 0, layersSidePadding, 8);
    row->setSpacing(8);
    kindTitle_->setFixedWidth(kindTitleWidth);
    kindTitle_->setFont(EditorDesignSystem::Typography::interfaceFont(11, QFont::Medium));
    row->addWidget(kindTitle_);
    // The picker's own title stays visible beside it.
    row->addStretch(1);
    row->addWidget(kindLabel_);
    // Made inside the row: a box that changes font once made builds its hidden popup list at once.
    kindFilter_ = new QComboBox(holder);
    for (const std::string_view title : layerKindFilterTitles) {
        // The length is passed along because a string_view need not end in a null character. The
        // first item added to an empty box becomes its current one, so the box starts on the first
        // title without activated being emitted.
        kindFilter_->addItem(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
    }
    kindFilter_->setAccessibleName(QStringLiteral("Layer kind"));
    row->addWidget(kindFilter_);
    return holder;
}

void LayersSection::wireRowActions() {
    // Every action finds the session through the bridge; a refusal is dropped and the tree stays as it was.
    const auto act = [this](const char* operation, auto call) {
        runDroppingError(operation, [&] { call(session()); });
    };
    rowActions_.onSelect = [act](const NodeID& id) {
        act("Select layer", [&](EditorSession& s) { s.select(id); });
    };
    rowActions_.onToggleSelection = [act](const NodeID& id) {
        act("Toggle selection", [&](EditorSession& s) { s.toggleSelection(id); });
    };
    // The flag is the state to set, passed on unchanged, so showing a layer also runs under this
    // operation name.
    rowActions_.onToggleHidden = [act](const NodeID& id, bool isHidden) {
        act("Hide layer", [&](EditorSession& s) { s.setNodeHidden(id, isHidden); });
    };
    rowActions_.onToggleLocked = [act](const NodeID& id, bool isLocked) {
        act("Lock layer", [&](EditorSession& s) { s.setNodeLocked(id, isLocked); });
    };
    rowActions_.onRename = [act](const NodeID& id, const std::string& name) {
        act("Rename layer", [&](EditorSession& s) { s.renameNode(id, name); });
    };
    rowActions_.onMoveLayer = [act](const NodeID& id, std::int64_t steps) {
        act("Move layer", [&](EditorSession& s) { s.moveLayer(id, steps); });
    };
    // A row inside the selection stands for the whole selection, any other row for itself. With A
    // and B selected, reordering from A's row moves both, while reordering from C's row selects C
    // and moves C alone.
    rowActions_.onReorderLayer = [act](const NodeID& id, LayerOrderAction action) {
        act("Reorder layer", [&](EditorSession& s) {
            if (s.selection().contains(id)) {
                s.reorderSelection(action);
                return;
            }
            s.select(id);
            s.reorderNode(id, action);
        });
    };
    rowActions_.onDeleteLayer = [act](const NodeID& id) {
        act("Delete layer", [&](EditorSession& s) {
            if (s.selection().contains(id)) {
                s.deleteSelection();
                return;
            }
            // Selecting comes first, so if it throws, the layer is not deleted.
            s.select(id);
            s.deleteNode(id);
        });
    };
    rowActions_.onDuplicateLayer = [act](const NodeID& id) {
        act("Duplicate layer", [&](EditorSession& s) {
            if (s.selection().contains(id)) {
                s.duplicateSelection();
                return;
            }
            // The duplicate selects its copy itself.
            s.duplicateNode(id, Point{24, 24});
        });
    };
    rowActions_.onCreateComponent = [act](const NodeID& id) {
        act("Create component", [&](EditorSession& s) {
            // The session builds components from the selection alone, so an unselected row is
            // selected first. A selected row keeps its companions, and all of them go into the
            // component.
            if (!s.selection().contains(id)) {
                s.select(id);
            }
            s.createComponentFromSelection();
        });
    };
    // A question rather than a change: it needs the answer back, which act does not return, so it
    // asks the session directly.
    rowActions_.onCanDropLayer = [this](const NodeID& dragged, const NodeID& target,
                                        LayerDropPlacement placement) {
        return session().canDropLayer(dragged, target, placement);
    };
    rowActions_.onDropLayer = [act](const NodeID& dragged, const NodeID& target,
                                    LayerDropPlacement placement) {
        act("Drop layer", [&](EditorSession& s) { s.dropLayer(dragged, target, placement); });
    };
    // Comes last, once all the callbacks are filled in.
    tree_->setActions(rowActions_);
}

void LayersSection::wirePageActions() {
    PageListActions actions;
    actions.onSelect = [this](const NodeID& id) {
        runDroppingError("Focus page", [&] { session().focusPage(id); });
    };
    actions.onMovePage = [this](const NodeID& id, std::int64_t steps) {
        runDroppingError("Move page", [&] { session().movePage(id, steps); });
    };
    actions.onMovePageToIndex = [this](const NodeID& id, std::int64_t index) {
        runDroppingError("Move page", [&] { session().movePageToIndex(id, index); });
    };
    actions.onDeletePage = [this](const NodeID& id) {
        runDroppingError("Delete page", [&] { session().deletePage(id); });
        // Forgotten even when the page stays: the set only hides rows.
        std::unordered_set<NodeID> collapsed = tree_->collapsedLayerIds();
        if (collapsed.erase(id) != 0) {
            tree_->setCollapsedLayerIds(std::move(collapsed));
        }
    };
    pages_->setActions(actions);
}

void LayersSection::setTheme(const DesignEditorTheme& theme) {
    // Stored first, because tintBatchBar reads theme_ and not the parameter.
    theme_ = theme;
    pages_->setTheme(theme);
    header_->setTheme(theme);
    search_->setTheme(theme);
    tree_->setTheme(theme);
    const SRGBColor secondary = semanticColor(SemanticColor::secondary, theme);
    for (QLabel* label : {kindTitle_, noLayers_}) {
        setWidgetTextColor(*label, secondary);
    }
    setWidgetTextColor(*kindLabel_, theme.strongForeground());
    tintBatchBar();
    // The separator colour is composited over the column's surface once, and both dividers then
    // fill themselves with the result.
    const QColor line =
        composited(semanticColor(SemanticColor::separator, theme), toQColor(theme.leftColumnSurface()));
    for (QFrame* divider : {pagesDivider_, commentsDivider_}) {
        QPalette palette = divider->palette();
        palette.setColor(QPalette::Window, line);
        divider->setPalette(palette);
    }
    comments_->setTheme(theme);
}

void LayersSection::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // height() is already the new one here. The division drops the remainder: a panel 800 high
    // gives the pages 266.
    pages_->setRowsHeightLimit(height() / 3);
}

void LayersSection::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // An empty result means the event brought no new theme, and the colours stay.
    if (const auto theme = changedPaletteTheme(*this, *event, theme_)) {
        setTheme(*theme);
    }
}

// Rows come first, then pages and batch bar, and the reveal last, since it needs the new rows in
// the tree. The filtered tree is computed only when the document changed.
void LayersSection::sessionChanged(const SessionFieldSet& fields) {
    // A document change that leaves every row as it was (a fill, a size) keeps the rows shown.
    std::optional<std::vector<LayerTreeItem>> rows =
        fields.contains(EditorSessionField::document) ? changedRows() : std::nullopt;
    // The vectors are compared in order, so the same layers selected in another order count as a
    // change.
    const bool selectionChanged = fields.contains(EditorSessionField::selection) &&
                                  session().selection().selectedNodeIds() != shownSelection_;
    // Tests whether there is a new tree, not whether it has rows: an empty tree still goes to
    // showRows, which then shows the empty label. A selection change needs no second call, as
    // showRows reads the selection too.
    if (rows) {
        showRows(std::move(*rows));
    } else if (selectionChanged) {
        // The parameter is taken by value, so the model's items are copied before setRows replaces
        // them.
        showRows(filteredTree());
    }
    if (fields.contains(EditorSessionField::document) || fields.contains(EditorSessionField::selection) ||
        fields.contains(EditorSessionField::activePageId)) {
        showPages();
        showBatchBar();
    }
    const std::optional<NodeID> primary = session().selection().primaryNodeId();
    const EditorProjectPanelTab tab = session().panelLayout().projectTab;
    // Both comparisons must be made before the remembered values are overwritten below. Going from
    // files to layers counts, going from layers to files does not.
    const bool primaryChanged = primary != primaryId_;
    const bool tabBecameLayers = tab != projectTab_ && tab == EditorProjectPanelTab::layers;
    primaryId_ = primary;
    projectTab_ = tab;
    // Losing the primary layer also counts as a change; revealSelection then returns without
    // scrolling.
    if (primaryChanged || tabBecameLayers) {
        revealSelection();
    }
}

void LayersSection::setFilter(LayerFilter filter) {
    if (filter == filter_) {
        return;
    }
    // Must be set before showRows, which tells the tree whether a filter is active by reading
    // filter_.
    filter_ = std::move(filter);
    showRows(filteredLayerTree(session().layerTree(), filter_));
}

// The reference leads into the tree's model, so copy the rows before calling anything that
// replaces them.
const std::vector<LayerTreeItem>& LayersSection::filteredTree() const {
    return tree_->rowsModel().items();
}

// Compares whole items by value. No value means the rows are unchanged, while an empty vector
// means that they are all gone.
std::optional<std::vector<LayerTreeItem>> LayersSection::changedRows() const {
    std::vector<LayerTreeItem> tree = filteredLayerTree(session().layerTree(), filter_);
    if (tree == filteredTree()) {
        return std::nullopt;
    }
    return tree;
}

void LayersSection::showRows(std::vector<LayerTreeItem> rows) {
    // Read before the rows are moved away, since their content cannot be relied on afterwards.
    const bool isEmpty = rows.empty();
    // Remembered with each refresh, so sessionChanged can tell a real selection change from a
    // repeated notice.
    shownSelection_ = session().selection().selectedNodeIds();
    tree_->setRows(std::move(rows), shownSelection_, isFilteringLayers());
    tree_->setVisible(!isEmpty);
    noLayers_->setVisible(isEmpty);
}

void LayersSection::showPages() {
    pages_->setPages(session().pageItems(), session().activePageId(), session().selection());
}

// Builds the bar on the first non-empty selection. From then on an empty selection only hides it,
// and the same widgets are reused.
void LayersSection::showBatchBar() {
    const SelectionState& selection = session().selection();
    if (batchCount_ == nullptr) {
        if (selection.isEmpty()) {
            return;
        }
        fillBatchBar();
    }
    batchBar_->setVisible(!selection.isEmpty());
    batchCount_->setText(QStringLiteral("%1 selected").arg(selection.selectedNodeIds().size()));
    const bool canEdit = session().canBatchEditSelection();
    const bool canDelete = session().canDeleteSelection();
    for (std::size_t index = 0; index < layerBatchButtons.size(); ++index) {
        batchButtons_.at(index)->setEnabled(layerBatchButtons[index].deletes ? canDelete : canEdit);
    }
}

// Does nothing while another tab is showing, without a primary layer, or when the document no
// longer holds that layer.
void LayersSection::revealSelection() {
    if (session().panelLayout().projectTab != EditorProjectPanelTab::layers) {
        return;
    }
    const std::optional<NodeID> primary = session().selection().primaryNodeId();
    if (!primary || session().document().find(*primary) == nullptr) {
        return;
    }
    std::unordered_set<NodeID> collapsed = tree_->collapsedLayerIds();
    bool expanded = false;
    for (const NodeID& ancestor : session().ancestorIds(*primary, true)) {
        // The erase stands left of the ||, so it runs for each ancestor. Written the other way
        // round, with A and B both collapsed, the loop would expand A and skip B.
        expanded = collapsed.erase(ancestor) != 0 || expanded;
    }
    if (expanded) {
        tree_->setCollapsedLayerIds(std::move(collapsed));
    }
    // On the next turn, once the rows just expanded are laid out; the timer dies with the panel.
    QTimer::singleShot(0, this, [this, id = *primary] { scrollToRow(id); });
}

void LayersSection::scrollToRow(const NodeID& id) {
    // Lays out rows a reset left pending, so the row's place is known.
    tree_->doItemsLayout();
    const std::optional<QRect> row = tree_->rowRect(id);
    if (!row) {
        return; // a filter hides it
    }
    QScrollBar* bar = tree_->verticalScrollBar();
    // The row's centre is measured from the viewport's top, so the scroll value is added to get
    // its place in the content, and half the viewport is taken off to centre it. With value 200,
    // centre 450 and height 400 the target is 450. With value 0 and centre 30 it would be -170,
    // and the clamp stops it at the minimum.
    const int target = std::clamp(bar->value() + row->center().y() - tree_->viewport()->height() / 2,
                                  bar->minimum(), bar->maximum());
    // The scroll bar owns the animation, so the animation cannot outlive what it moves; otherwise
    // it deletes itself when it stops.
    auto* animation = new QPropertyAnimation(bar, "value", bar);
    animation->setDuration(revealDurationMilliseconds);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setStartValue(bar->value());
    animation->setEndValue(target);
    Motion::start(*animation, QAbstractAnimation::DeleteWhenStopped);
}

} // namespace zentik
