/*
 * Offers the painted layer rows to assistive technology, which would otherwise see a single
 * widget. The factory wraps a LayerTreeRows in a list interface; that makes row interfaces on
 * demand, and a row makes the interfaces of its lock and eye buttons. Rows and buttons hold only a
 * place in the list and read model, look and geometry when asked, so a refresh needs no update
 * here. QAccessible holds the made interfaces under ids, and each parent deletes those of its
 * children. The factory takes effect once installLayerRowsAccessibility has run.
 */
#include "DesignUI/Panels/LayerRowsAccessibility.hpp"

#include "DesignUI/Panels/LayerTreeRows.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

#include <array>

namespace zentik {

namespace {

// The painted controls that assistive technology is offered, in the order they stand on the row.
constexpr std::array accessibleRowControls{LayerRowControl::lock, LayerRowControl::eye};

// One row of the list by its place; it reads the row afresh whenever asked, since a refresh replaces rows.
class RowPlace {
  public:
    // A place is a number, not a layer: after a refresh it may stand for another layer.
    RowPlace(LayerTreeRows* rows, int row) : rows_(rows), row_(row) {}

    // Null once the widget is destroyed, because a QPointer clears itself; an interface may still
    // be asked after that.
    LayerTreeRows* rows() const { return rows_.data(); }
    int row() const noexcept { return row_; }
    // Row 5 of a list that shrank to 4 rows does not exist, and does again when the list grows.
    // entry, itemRect and geometry may be called only while this is true.
    bool exists() const { return rows_ != nullptr && row_ < rows_->rowsModel().rowCount(); }
    const LayerRowEntry& entry() const { return rows_->rowsModel().entry(row_); }
    QRect itemRect() const { return rows_->visualRect(rows_->rowsModel().index(row_)); }
    // The same function the delegate paints by, so reported frames match the drawn ones.
    LayerRowGeometry geometry() const { return layerRowGeometry(itemRect(), entry(), rows_->rowLook(row_)); }
    // Item rectangles are relative to the viewport, not to the widget around it, so the viewport
    // does the mapping.
    QRect onScreen(const QRect& local) const {
        return {rows_->viewport()->mapToGlobal(local.topLeft()), local.size()};
    }

  private:
    QPointer<LayerTreeRows> rows_;
    int row_;
};

// Whatever is not the lock yields the eye, so a control added to accessibleRowControls needs a
// case of its own here and a slot in controlInterface.
QRect controlRect(const LayerRowGeometry& geometry, LayerRowControl control) {
    return control == LayerRowControl::lock ? geometry.lock : geometry.eye;
}

// A lock or eye button of a row: a button named by its label that presses like a click on it.
class LayerRowControlAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    // `row` is the interface of the control's row, which outlives it.
    LayerRowControlAccessible(QAccessibleInterface* row, RowPlace place, LayerRowControl control)
        : row_(row), place_(place), control_(control) {}

    // The row may remain while its button goes: a page summary row has empty lock and eye frames.
    bool isValid() const override {
        return place_.exists() && !controlRect(place_.geometry(), control_).isEmpty();
    }
    // The button is only painted, so there is no QObject behind it.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return place_.rows() != nullptr ? place_.rows()->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override { return row_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Name || !place_.exists()) {
            return {};
        }
        return layerRowControlLabel(control_, place_.entry(),
                                    place_.rows()->rowLook(place_.row()).isPageSummary);
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        return place_.exists() ? place_.onScreen(controlRect(place_.geometry(), control_)) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = !isValid();
        return state;
    }
    // The cast matters: the action interface is the second base and lies at another address than
    // the object's start, and a void pointer carries no type to correct that later.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& actionName) override {
        // A client can hold the button after its row has gone, so the press is checked against the
        // present list before it reaches the view.
        if (actionName == pressAction() && isValid()) {
            place_.rows()->pressRowControl(place_.row(), control_);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    QAccessibleInterface* row_;
    RowPlace place_;
    LayerRowControl control_;
};

// One row: a list item named after its layer, its facts as description, its shown controls as children.
class LayerRowAccessible final : public QAccessibleInterface {
  public:
    explicit LayerRowAccessible(RowPlace place) : place_(place) {}

    ~LayerRowAccessible() override {
        // An id of 0 marks a button nobody asked for. The buttons point back at this row, so they
        // must go with it.
        for (QAccessible::Id id : controlIds_) {
            if (id != 0) {
                QAccessible::deleteAccessibleInterface(id);
            }
        }
    }
    LayerRowAccessible(const LayerRowAccessible&) = delete;
    LayerRowAccessible& operator=(const LayerRowAccessible&) = delete;

    bool isValid() const override { return place_.exists(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return place_.rows() != nullptr ? place_.rows()->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(place_.rows());
    }
    // The index counts only the buttons now shown, so it is not a fixed slot.
    QAccessibleInterface* child(int index) const override {
        const std::vector<LayerRowControl> controls = shownControls();
        if (index < 0 || index >= int(controls.size())) {
            return nullptr;
        }
        return controlInterface(controls[std::size_t(index)]);
    }
    int childCount() const override { return int(shownControls().size()); }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<LayerRowControl> controls = shownControls();
        for (std::size_t index = 0; index < controls.size(); ++index) {
            // Comparing pointers works because controlInterface hands out the same object for a
            // control each time. Buttons not made yet are made by this search.
            if (controlInterface(controls[index]) == child) {
                return int(index);
            }
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int index = 0; index < childCount(); ++index) {
            QAccessibleInterface* control = child(index);
            // Both the point and the frames are in screen coordinates.
            if (control->rect().contains(x, y)) {
                return control;
            }
        }
        return nullptr;
    }
    QString text(QAccessible::Text kind) const override {
        if (!place_.exists()) {
            return {};
        }
        // Name and description come from the model's roles, so the texts have one source.
        const QModelIndex index = place_.rows()->rowsModel().index(place_.row());
        if (kind == QAccessible::Name) {
            return index.data(Qt::AccessibleTextRole).toString();
        }
        return kind == QAccessible::Description ? index.data(Qt::ToolTipRole).toString() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return place_.exists() ? place_.onScreen(place_.itemRect()) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = !place_.exists();
        state.selectable = true;
        // The existence test must come first, as rowLook is asked for a row of the present list.
        state.selected = place_.exists() && place_.rows()->rowLook(place_.row()).isSelected;
        return state;
    }

  private:
    std::vector<LayerRowControl> shownControls() const {
        std::vector<LayerRowControl> shown;
        if (!place_.exists()) {
            return shown;
        }
        const LayerRowGeometry geometry = place_.geometry();
        for (LayerRowControl control : accessibleRowControls) {
            if (!controlRect(geometry, control).isEmpty()) {
                shown.push_back(control);
            }
        }
        return shown;
    }
    // Each control keeps one interface, which reads its row afresh whenever asked.
    QAccessibleInterface* controlInterface(LayerRowControl control) const {
        // The slot numbers index controlIds_, which has one place per entry of
        // accessibleRowControls.
        const std::size_t slot = control == LayerRowControl::lock ? 0 : 1;
        if (controlIds_[slot] == 0) {
            // Registering hands the object to QAccessible, which keeps it until the id is deleted
            // in this row's destructor.
            controlIds_[slot] = QAccessible::registerAccessibleInterface(
                new LayerRowControlAccessible(const_cast<LayerRowAccessible*>(this), place_, control));
        }
        return QAccessible::accessibleInterface(controlIds_[slot]);
    }

    RowPlace place_;
    mutable std::array<QAccessible::Id, accessibleRowControls.size()> controlIds_{};
};

// The list: its child widgets (the rename field among them), then one child per row, made when first asked.
class LayerRowsAccessible final : public QAccessibleWidget {
  public:
    explicit LayerRowsAccessible(LayerTreeRows* rows) : QAccessibleWidget(rows, QAccessible::List) {}

    ~LayerRowsAccessible() override {
        for (QAccessible::Id id : rowIds_) {
            // Deleting a row interface runs its destructor, which in turn deletes its buttons.
            QAccessible::deleteAccessibleInterface(id);
        }
    }
    LayerRowsAccessible(const LayerRowsAccessible&) = delete;
    LayerRowsAccessible& operator=(const LayerRowsAccessible&) = delete;

    int childCount() const override { return QAccessibleWidget::childCount() + rowCount(); }
    QAccessibleInterface* child(int index) const override {
        const int widgetChildren = QAccessibleWidget::childCount();
        if (index < widgetChildren) {
            return QAccessibleWidget::child(index);
        }
        const int row = index - widgetChildren;
        if (row >= rowCount()) {
            return nullptr;
        }
        // Ids are kept so that their position is the row number, hence the gap is filled: asking
        // for row 3 first makes rows 0 to 3. Ids beyond a shrunken list stay and serve again when
        // it grows.
        while (int(rowIds_.size()) <= row) {
            auto* made = new LayerRowAccessible(RowPlace(rows(), int(rowIds_.size())));
            rowIds_.push_back(QAccessible::registerAccessibleInterface(made));
        }
        return QAccessible::accessibleInterface(rowIds_[std::size_t(row)]);
    }
    // Only rows already made need searching, since an unmade one has no interface to pass in. With
    // one child widget, row 2 has index 3, matching child.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (std::size_t row = 0; row < rowIds_.size(); ++row) {
            if (QAccessible::accessibleInterface(rowIds_[row]) == child) {
                return QAccessibleWidget::childCount() + int(row);
            }
        }
        return QAccessibleWidget::indexOfChild(child);
    }

  private:
    // The cast holds because the constructor takes nothing but a LayerTreeRows.
    LayerTreeRows* rows() const { return static_cast<LayerTreeRows*>(widget()); }
    int rowCount() const { return rows()->rowsModel().rowCount(); }

    mutable std::vector<QAccessible::Id> rowIds_;
};

QAccessibleInterface* layerRowsFactory(const QString& className, QObject* object) {
    auto* rows = qobject_cast<LayerTreeRows*>(object);
    // Qt asks factories with the object's class name and then those of its base classes. Answering
    // only to the list's own name, and null otherwise, leaves the other names to other factories.
    if (rows == nullptr || className != QLatin1String(LayerTreeRows::staticMetaObject.className())) {
        return nullptr;
    }
    return new LayerRowsAccessible(rows);
}

} // namespace

void installLayerRowsAccessibility() {
    // The static's initializer runs once, so repeated calls install the factory a single time; the
    // comma gives the void call a value to store.
    static const bool installed = (QAccessible::installFactory(layerRowsFactory), true);
    (void)installed;
}

} // namespace zentik
