/*
 * Shows layers or pages as painted rows and turns clicks, menus, drags and renames into calls to
 * the actions. Input goes from a point to a row, then to a node id, and the id is what is kept,
 * since an action may replace the rows while a gesture is still going on. New items come in
 * through a model reset, after which the rename field is matched to the highlighted rows again.
 * The delegate asks rowLook for each row's state, so a change to the highlight, drag or draft
 * members shows once the viewport is repainted.
 */
#include "DesignUI/Panels/LayerTreeRows.hpp"

#include "DesignUI/Panels/DragEdgeScroller.hpp"
#include "DesignUI/Panels/LayerNameField.hpp"
#include "DesignUI/Panels/LayerRowText.hpp"
#include "DesignUI/Panels/LayerRowsAccessibility.hpp"
#include "DesignUI/Services/CanvasModifierKeyMapping.hpp"
#include "DesignUI/Theme/BandedScrollBarStyle.hpp"
#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "Platform/Text.hpp"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QToolTip>

namespace zentik {

// The model and the delegate are children of the view, which deletes them. The delegate holds a
// callback rather than a copy of the state, so it reads what is current at the time it asks.
LayerTreeRows::LayerTreeRows(Form form, const DesignEditorTheme& theme, QWidget* parent)
    : QListView(parent), form_(form), model_(new LayerRowsModel(this)),
      delegate_(new LayerRowDelegate([this](int row) { return rowLook(row); }, this)) {
    setModel(model_);
    setItemDelegate(delegate_);
    setUniformItemSizes(true);
    // Qt's own selection stays off: the rows drawn as selected come from highlightedIds_, which
    // the caller sets.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    drawScrollBarsInBands(*this);
    viewport()->setAutoFillBackground(false);
    delegate_->setTheme(theme);
    installLayerRowsAccessibility();
    // In the layers form the scroller stays null, which is why its users check for it. Its
    // callback runs the same hover step as a drag move does.
    if (isPages()) {
        edgeScroller_ = new DragEdgeScroller(*this, LayerRowMetrics::rowHeight + LayerRowMetrics::rowSpacing,
                                             [this](QPoint point) { hoverRows(point); });
    }
}

LayerTreeRows::~LayerTreeRows() = default;

// Made on the first call and reused from then on. Its parent is the viewport, so it shares the
// coordinates of visualRect and can be laid straight over a row's name.
LayerNameField& LayerTreeRows::madeRenameField() {
    if (renameField_ != nullptr) {
        return *renameField_;
    }
    renameField_ = new LayerNameField(viewport());
    renameField_->setPlaceholderText(QStringLiteral("Layer name"));
    renameField_->setAccessibleName(QStringLiteral("Layer name"));
    renameField_->setFrame(false);
    renameField_->setFont(EditorDesignSystem::Typography::row());
    renameField_->setAttribute(Qt::WA_TranslucentBackground);
    renameField_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    // QLineEdit sends textEdited for typing but not for setText, so filling the field from code
    // never marks the draft as edited.
    connect(renameField_, &QLineEdit::textEdited, this, [this] {
        if (draft_) {
            draft_->isEdited = true;
        }
    });
    connect(renameField_, &QLineEdit::returnPressed, this, [this] {
        commitRename();
        endRename();
    });
    connect(renameField_, &LayerNameField::cancelled, this, &LayerTreeRows::cancelRename);
    connect(renameField_, &LayerNameField::left, this, &LayerTreeRows::commitRename);
    // Tab reaches it right after the rows, as if it had been made with them.
    setTabOrder(this, renameField_);
    return *renameField_;
}

void LayerTreeRows::setTheme(const DesignEditorTheme& theme) {
    delegate_->setTheme(theme);
    viewport()->update();
}

void LayerTreeRows::setRows(std::vector<LayerTreeItem> items, const std::vector<NodeID>& highlightedIds,
                            bool isFiltering) {
    // Highlight and filter are stored before the reset, so that a row drawn from then on has its
    // new look. The rename field comes last, as it needs both the highlight and the new rows.
    highlightedIds_ = std::unordered_set<NodeID>(highlightedIds.begin(), highlightedIds.end());
    isFiltering_ = isFiltering;
    model_->reset(std::move(items), collapsedLayerIds_, isFiltering_);
    syncRenameField();
}

void LayerTreeRows::setCollapsedLayerIds(std::unordered_set<NodeID> ids) {
    collapsedLayerIds_ = std::move(ids);
    // The reset takes its items by value and moves them over the model's own, so it is given a
    // copy of the list it is about to replace.
    model_->reset(std::vector<LayerTreeItem>(model_->items()), collapsedLayerIds_, isFiltering_);
    syncRenameField();
}

void LayerTreeRows::toggleExpanded(const NodeID& id) {
    std::unordered_set<NodeID> collapsed = collapsedLayerIds_;
    // erase returns how many ids it removed: 0 means the row was expanded, so its id is added and
    // the row collapses.
    if (!collapsed.erase(id)) {
        collapsed.insert(id);
    }
    setCollapsedLayerIds(std::move(collapsed));
}

// Empty when the id has no row, which is also the case for a layer under a collapsed parent.
std::optional<QRect> LayerTreeRows::rowRect(const NodeID& id) const {
    const std::optional<int> row = model_->rowOf(id);
    if (!row) {
        return std::nullopt;
    }
    return visualRect(model_->index(*row));
}

std::optional<LayerRowGeometry> LayerTreeRows::rowGeometry(const NodeID& id) const {
    const std::optional<int> row = model_->rowOf(id);
    if (!row) {
        return std::nullopt;
    }
    return layerRowGeometry(visualRect(model_->index(*row)), model_->entry(*row), rowLook(*row));
}

LayerRowLook LayerTreeRows::rowLook(int row) const {
    const NodeID& id = model_->entry(row).item->id;
    LayerRowLook look;
    look.isSelected = highlightedIds_.contains(id);
    look.isPageSummary = isPages();
    // Only the row under a layer drag gets a drop mark, allowed or not; on other rows dropAllowed
    // keeps its default.
    if (!isPages() && draggedLayerId_ && dropTargetId_ == id) {
        look.dropAllowed = dropTargetAllowed_;
    }
    look.isDimmed = isPages() && draggedPageId_ == id;
    // True only while the field is really on show over this row, not merely when a draft exists.
    look.hostsEditor = draft_ && draft_->id == id && renameField_ != nullptr && renameField_->isVisible();
    return look;
}

std::optional<int> LayerTreeRows::rowAtPoint(const QPoint& point) const {
    const QModelIndex index = indexAt(point);
    if (!index.isValid()) {
        return std::nullopt;
    }
    return index.row();
}

// ----- Clicks and the context menu -----

void LayerTreeRows::mousePressEvent(QMouseEvent* event) {
    // A press only notes the row's id; the click happens on release. Pressing another button, or
    // pressing beside the rows, forgets an earlier press.
    pressedId_.reset();
    if (event->button() == Qt::LeftButton) {
        if (const std::optional<int> row = rowAtPoint(event->position().toPoint())) {
            pressedId_ = model_->entry(*row).item->id;
            pressPoint_ = event->position().toPoint();
        }
    }
    event->accept();
}

void LayerTreeRows::mouseMoveEvent(QMouseEvent* event) {
    // The distance is the sum of both directions: with a start distance of 10, moving 6 across and
    // 4 down begins the drag.
    if (pressedId_ && event->buttons().testFlag(Qt::LeftButton) &&
        (event->position().toPoint() - pressPoint_).manhattanLength() >= QApplication::startDragDistance()) {
        const NodeID id = *pressedId_;
        // Cleared before the drag, which runs its own event loop, so that a release afterwards is
        // not taken for a click.
        pressedId_.reset();
        startRowDrag(id);
    }
    event->accept();
}

void LayerTreeRows::mouseReleaseEvent(QMouseEvent* event) {
    const std::optional<NodeID> pressed = std::exchange(pressedId_, std::nullopt);
    const std::optional<int> row = rowAtPoint(event->position().toPoint());
    // The release must be over the row with the pressed id. Comparing ids rather than row numbers
    // also holds when the rows were replaced while the button was down.
    if (pressed && row && model_->entry(*row).item->id == *pressed && event->button() == Qt::LeftButton) {
        clickRow(*row, event->position().toPoint(), event->modifiers());
    }
    event->accept();
}

// Qt sends the second press of a double click here instead of to mousePressEvent. No id is noted,
// so the release that follows it clicks nothing.
void LayerTreeRows::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

void LayerTreeRows::clickRow(int row, const QPoint& point, Qt::KeyboardModifiers modifiers) {
    const LayerRowEntry& entry = model_->entry(row);
    const LayerRowGeometry geometry = layerRowGeometry(visualRect(model_->index(row)), entry, rowLook(row));
    // The item is copied: an action may replace the rows.
    const LayerTreeItem item = *entry.item;
    // A control takes the click before the modifiers are looked at, so a Shift-click on the eye
    // still switches the eye and leaves the selection alone.
    if (const LayerRowControl control = geometry.controlAt(point); control != LayerRowControl::none) {
        clickControl(control, item);
        return;
    }
    if (canvasModifierKeys(modifiers).contains(CanvasModifierKeys::shift)) {
        // The pages list has no toggling: a Shift-click on a page does nothing.
        if (!isPages()) {
            callAction(actions_.onToggleSelection, item.id);
        }
        return;
    }
    callAction(actions_.onSelect, item.id);
}

void LayerTreeRows::pressRowControl(int row, LayerRowControl control) {
    // The item is copied: an action may replace the rows.
    const LayerTreeItem item = *model_->entry(row).item;
    clickControl(control, item);
}

// Lock and eye send the state wanted, not a bare toggle: an unlocked layer sends true. Moves send
// a step of -1 for up and 1 for down. A click on the drag handle does nothing, as it only matters
// for drags.
void LayerTreeRows::clickControl(LayerRowControl control, const LayerTreeItem& item) {
    switch (control) {
    case LayerRowControl::disclosure:
        toggleExpanded(item.id);
        return;
    case LayerRowControl::moveUp:
        callAction(actions_.onMoveLayer, item.id, std::int64_t{-1});
        return;
    case LayerRowControl::moveDown:
        callAction(actions_.onMoveLayer, item.id, std::int64_t{1});
        return;
    case LayerRowControl::lock:
        callAction(actions_.onToggleLocked, item.id, !item.isLocked);
        return;
    case LayerRowControl::eye:
        callAction(actions_.onToggleHidden, item.id, !item.isHidden);
        return;
    case LayerRowControl::dragHandle:
    case LayerRowControl::none:
        return;
    }
}

// The caller owns the menu. Each entry captures the id by value, so it still names the same layer
// if the rows are replaced while the menu is open. The connections have the menu as their context
// and end with it.
std::unique_ptr<QMenu> LayerTreeRows::contextMenuFor(const NodeID& id) {
    auto menu = std::make_unique<QMenu>();
    const auto add = [&menu](const QString& title, std::function<void()> action) {
        QObject::connect(menu->addAction(title), &QAction::triggered, menu.get(), std::move(action));
    };
    if (isPages()) {
        add(QStringLiteral("Delete Page"), [this, id] { callAction(actions_.onDeleteLayer, id); });
        return menu;
    }
    const auto reorder = [this, id](LayerOrderAction order) {
        return [this, id, order] { callAction(actions_.onReorderLayer, id, order); };
    };
    add(QStringLiteral("Bring to Front"), reorder(LayerOrderAction::bringToFront));
    add(QStringLiteral("Bring Forward"), reorder(LayerOrderAction::bringForward));
    add(QStringLiteral("Send Backward"), reorder(LayerOrderAction::sendBackward));
    add(QStringLiteral("Send to Back"), reorder(LayerOrderAction::sendToBack));
    menu->addSeparator();
    add(QStringLiteral("Duplicate"), [this, id] { callAction(actions_.onDuplicateLayer, id); });
    add(QStringLiteral("Create Component"), [this, id] { callAction(actions_.onCreateComponent, id); });
    menu->addSeparator();
    add(QStringLiteral("Delete"), [this, id] { callAction(actions_.onDeleteLayer, id); });
    return menu;
}

void LayerTreeRows::contextMenuEvent(QContextMenuEvent* event) {
    const std::optional<int> row = rowAtPoint(event->pos());
    if (!row) {
        return;
    }
    // exec returns once the menu has closed, so the local pointer keeps it alive for long enough.
    const std::unique_ptr<QMenu> menu = contextMenuFor(model_->entry(*row).item->id);
    menu->exec(event->globalPos());
}

// Only tooltips are handled here; other viewport events must reach the base class, which passes
// mouse, paint and drag events on from there.
bool LayerTreeRows::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) {
        return QListView::viewportEvent(event);
    }
    auto* help = static_cast<QHelpEvent*>(event);
    const std::optional<int> row = rowAtPoint(help->pos());
    if (!row) {
        QToolTip::hideText();
        return true;
    }
    const LayerRowEntry& entry = model_->entry(*row);
    const LayerRowGeometry geometry = layerRowGeometry(visualRect(model_->index(*row)), entry, rowLook(*row));
    // The label of the control under the pointer comes first; where there is none, the tip is the
    // layer's help text.
    QString text = layerRowControlLabel(geometry.controlAt(help->pos()), entry, isPages());
    if (text.isEmpty()) {
        text = QString::fromStdString(layerHelpText(*entry.item));
    }
    QToolTip::showText(help->globalPos(), text, viewport());
    return true;
}

// ----- Drag and drop -----

std::unique_ptr<QMimeData> LayerTreeRows::beginRowDrag(const NodeID& id) {
    // Which member is set decides what the drag can do: a page id lets hovering move pages, a
    // layer id lets a drop move a layer.
    if (isPages()) {
        draggedPageId_ = id;
    } else {
        draggedLayerId_ = id;
    }
    auto mime = std::make_unique<QMimeData>();
    // The text makes the drag acceptable to dragEnterEvent. A drop takes the id from the member,
    // not from this text.
    mime->setText(QString::fromStdString(id.rawValue()));
    viewport()->update();
    return mime;
}

// Runs after each drag started by startRowDrag, even when the drop has already cleared part of
// this state; a second reset changes nothing.
void LayerTreeRows::rowDragEnded() {
    // Cleared wherever the drag was released, so a later unrelated text drag moves nothing.
    draggedLayerId_.reset();
    draggedPageId_.reset();
    hoveredPageId_.reset();
    clearDropFeedback();
    stopEdgeScrolling();
}

void LayerTreeRows::startRowDrag(const NodeID& id) {
    auto* drag = new QDrag(this);
    // The drag takes ownership of the data, hence the release.
    drag->setMimeData(beginRowDrag(id).release());
    // Blocks until the button is let go. The hover and drop handlers run inside this call, and the
    // rows may be replaced meanwhile, so the clean-up has to come after it.
    drag->exec(Qt::MoveAction);
    rowDragEnded();
}

void LayerTreeRows::dragEnterEvent(QDragEnterEvent* event) {
    // A drag with any text is accepted for now; the dragged ids decide later whether it has an
    // effect.
    if (!event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    dragOver(event->position().toPoint());
}

void LayerTreeRows::dragMoveEvent(QDragMoveEvent* event) {
    if (!event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    dragOver(event->position().toPoint());
}

void LayerTreeRows::dragOver(const QPoint& point) {
    hoverRows(point);
    // Scrolls only for a page dragged from this list, not for other text held over it.
    if (edgeScroller_ != nullptr && draggedPageId_) {
        edgeScroller_->dragMovedTo(point);
    }
}

void LayerTreeRows::stopEdgeScrolling() {
    if (edgeScroller_ != nullptr) {
        edgeScroller_->dragEnded();
    }
}

void LayerTreeRows::dragLeaveEvent(QDragLeaveEvent* event) {
    stopEdgeScrolling();
    // The dragged id stays set, since the pointer may come back with the drag still going on. Only
    // the marks tied to the pointer's place are dropped.
    hoveredPageId_.reset();
    clearDropFeedback();
    event->accept();
}

void LayerTreeRows::hoverRows(const QPoint& point) {
    // Rows are found from the point each time: a live page move replaces the model mid-drag.
    const std::optional<int> row = rowAtPoint(point);
    if (isPages()) {
        if (row) {
            enterPageRow(*row);
        } else {
            // Beside the rows the last hovered page is forgotten, so coming back to the same row
            // counts as entering it anew.
            hoveredPageId_.reset();
        }
        return;
    }
    if (!row || !draggedLayerId_) {
        clearDropFeedback();
        return;
    }
    const NodeID target = model_->entry(*row).item->id;
    dropTargetAllowed_ = dropAllowedSomewhere(*draggedLayerId_, target);
    dropTargetId_ = target;
    viewport()->update();
}

// Sends one move for each row entered, not for each mouse move. With pages A, B, C, dragging A
// onto C sends A with index 2. If the rows come back as B, C, A, the pointer is then over A itself
// and nothing more is sent.
void LayerTreeRows::enterPageRow(int row) {
    const NodeID target = model_->entry(row).item->id;
    if (hoveredPageId_ == target) {
        return;
    }
    hoveredPageId_ = target;
    if (draggedPageId_ && *draggedPageId_ != target) {
        // Copied, so the id passed on stays valid if the member is reset while the action runs.
        const NodeID dragged = *draggedPageId_;
        callAction(onMovePageToIndex_, dragged, static_cast<std::int64_t>(row));
    }
}

// The mark belongs to the whole row, so it shows as allowed if either a drop inside or one before
// the target would do. dropOnLayerRow asks again for the exact placement. Without a callback no
// drop is allowed.
bool LayerTreeRows::dropAllowedSomewhere(const NodeID& dragged, const NodeID& target) const {
    if (!actions_.onCanDropLayer) {
        return false;
    }
    return actions_.onCanDropLayer(dragged, target, LayerDropPlacement::inside) ||
           actions_.onCanDropLayer(dragged, target, LayerDropPlacement::before);
}

void LayerTreeRows::clearDropFeedback() {
    dropTargetId_.reset();
    dropTargetAllowed_ = false;
    viewport()->update();
}

void LayerTreeRows::dropEvent(QDropEvent* event) {
    if (isPages()) {
        // Pages moved while the drag went on; a layer dropped here changes nothing.
        stopEdgeScrolling();
        draggedPageId_.reset();
        hoveredPageId_.reset();
        event->acceptProposedAction();
        viewport()->update();
        return;
    }
    dropOnLayerRow(*event);
}

void LayerTreeRows::dropOnLayerRow(QDropEvent& event) {
    // The mark goes first, so that it disappears whether the drop is taken or refused.
    clearDropFeedback();
    const std::optional<int> row = rowAtPoint(event.position().toPoint());
    if (!draggedLayerId_ || !row || !event.mimeData()->hasText()) {
        event.ignore();
        return;
    }
    // Taken out before the action runs, so the drag no longer counts as active when the rows are
    // replaced.
    const NodeID dragged = *std::exchange(draggedLayerId_, std::nullopt);
    const NodeID target = model_->entry(*row).item->id;
    const LayerDropPlacement placement =
        dropPlacement(event.position().y() - visualRect(model_->index(*row)).top());
    if (actions_.onCanDropLayer && actions_.onCanDropLayer(dragged, target, placement)) {
        event.acceptProposedAction();
        callAction(actions_.onDropLayer, dragged, target, placement);
        return;
    }
    event.ignore();
}

// ----- Renaming in place -----

void LayerTreeRows::syncRenameField() {
    // The highlighted ids have no order, so the smallest row number wins: of rows 7, 3 and 5 the
    // field goes to 3. Ids without a row are skipped. In the pages form there is never a target.
    std::optional<int> target;
    if (!isPages()) {
        for (const NodeID& id : highlightedIds_) {
            const std::optional<int> row = model_->rowOf(id);
            if (row && (!target || *row < *target)) {
                target = row;
            }
        }
    }
    const LayerTreeItem* item = target ? model_->entry(*target).item : nullptr;
    if (draft_ && item != nullptr && draft_->id == item->id) {
        // The stored name is refreshed even while the person types, so that a later commit
        // compares the text with the current name and not with an outdated one.
        draft_->name = item->name;
        // The draft follows renames made elsewhere until the person types in it.
        if (!draft_->isEdited) {
            renameField_->setText(QString::fromStdString(item->name));
        }
        placeRenameField();
        return;
    }
    // The field leaves its row: an edit in it is committed, after the field has moved on, since the commit
    // may replace the rows.
    std::optional<std::pair<NodeID, std::string>> leaving;
    if (draft_ && draft_->isEdited) {
        // Read now, because the field and the draft are given to another layer or cleared below.
        if (std::optional<std::string> name =
                renameToSend(renameField_->text().toStdString(), draft_->name)) {
            leaving.emplace(draft_->id, std::move(*name));
        }
    }
    if (item != nullptr) {
        // A draft is set only here, together with the field. Code that has found a draft can
        // therefore use renameField_ without a null check.
        draft_ = RenameDraft{item->id, item->name, false};
        LayerNameField& field = madeRenameField();
        field.setText(QString::fromStdString(item->name));
        field.show();
        placeRenameField();
    } else {
        draft_.reset();
        if (renameField_ != nullptr) {
            renameField_->hide();
        }
    }
    viewport()->update();
    if (leaving) {
        callAction(actions_.onRename, leaving->first, leaving->second);
    }
}

void LayerTreeRows::commitRename() {
    if (!draft_) {
        return;
    }
    // Cleared before the action: if that replaces the rows, syncRenameField must not see an open
    // edit, which it would send again on moving to another row.
    draft_->isEdited = false;
    const std::optional<std::string> name = renameToSend(renameField_->text().toStdString(), draft_->name);
    // A blank field gets the stored name back. The name to send was worked out above, from the
    // text as typed.
    if (trimmed(renameField_->text().toStdString()).empty()) {
        renameField_->setText(QString::fromStdString(draft_->name));
    }
    if (name) {
        // Copied, since the action may lead to a new draft while the id is still in use.
        const NodeID id = draft_->id;
        callAction(actions_.onRename, id, *name);
    }
}

void LayerTreeRows::endRename() {
    if (renameField_ == nullptr) {
        return;
    }
    // Focus moves to the rows only if the field has it; otherwise it would be taken from some
    // other widget.
    if (renameField_->hasFocus()) {
        setFocus(Qt::OtherFocusReason);
    }
    renameField_->home(false);
    renameField_->update();
}

void LayerTreeRows::cancelRename() {
    if (draft_) {
        // The stored name goes back before endRename moves the focus, so a commit set off by
        // leaving the field finds no typed text to send.
        draft_->isEdited = false;
        renameField_->setText(QString::fromStdString(draft_->name));
    }
    endRename();
}

void LayerTreeRows::placeRenameField() {
    if (!draft_) {
        return;
    }
    const std::optional<LayerRowGeometry> geometry = rowGeometry(draft_->id);
    // Without a row, as when the layer is gone or its parent collapsed, the field stays put until
    // syncRenameField moves or hides it.
    if (!geometry) {
        return;
    }
    renameField_->setGeometry(geometry->name);
    // Until the person types in it, a field narrower than the name shows the name's start, not its end.
    if (!draft_->isEdited && !renameField_->hasFocus()) {
        renameField_->home(false);
    }
}

void LayerTreeRows::updateGeometries() {
    // The base class goes first. The view does not lay out the field itself, so the field has to
    // follow whenever the geometry is updated, for example on a resize.
    QListView::updateGeometries();
    placeRenameField();
}

} // namespace zentik
