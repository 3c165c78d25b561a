/*
 * Makes things a widget merely paints visible to assistive technology as children of that widget.
 * A factory installed with Qt wraps each widget that is a PaintedItemsSource in a host interface,
 * which lists the real child widgets first and the painted items after them. Item interfaces hold
 * only a widget and an index and ask the widget for its list on every query, so they follow
 * changes without being notified. The host creates them on demand and stays responsible for
 * deleting them.
 */
#include "DesignUI/Canvas/CanvasAccessibility.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>

namespace zentik {

namespace {

// Far beyond any screen, and far within the int range of widget coordinates.
const QRectF representableArea(-1e8, -1e8, 2e8, 2e8);

// Gives an empty list for a null widget or one that paints no items, so callers need no check of
// their own. The list is fetched anew on each call.
std::vector<CanvasAccessibleItem> itemsOf(const QWidget* widget) {
    const auto* source = dynamic_cast<const PaintedItemsSource*>(widget);
    return source != nullptr ? source->paintedItems() : std::vector<CanvasAccessibleItem>{};
}

// One painted item: a graphic with a name and a place, and no children.
class PaintedItemAccessible final : public QAccessibleInterface {
  public:
    PaintedItemAccessible(QWidget* widget, int index) : widget_(widget), index_(index) {}

    // Turns false when the widget is destroyed or its list becomes too short for this index, and
    // true again if the list grows back.
    bool isValid() const override { return widget_ != nullptr && index_ < int(itemsOf(widget_).size()); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return widget_ ? widget_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(widget_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override {
        const std::optional<CanvasAccessibleItem> shown = item();
        return kind == QAccessible::Name && shown ? shown->name : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const std::optional<CanvasAccessibleItem> shown = item();
        if (!shown || widget_ == nullptr) {
            return {};
        }
        // Frames from files can be huge: only what an int can hold is converted.
        const QRect local = shown->rect.intersected(representableArea).toAlignedRect();
        // A frame starting at x = 0 and 3e9 wide, more than an int holds, has been cut to a width
        // of 1e8 by now. Only the corner is mapped to the screen; the size stays in widget units.
        return {widget_->mapToGlobal(local.topLeft()), local.size()};
    }
    QAccessible::Role role() const override { return QAccessible::Graphic; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = !item().has_value();
        return state;
    }

  private:
    std::optional<CanvasAccessibleItem> item() const {
        const std::vector<CanvasAccessibleItem> items = itemsOf(widget_);
        // The list may have shrunk since this interface was handed out, so the index is checked on
        // each read.
        if (index_ >= int(items.size())) {
            return std::nullopt;
        }
        return items[std::size_t(index_)];
    }

    QPointer<QWidget> widget_;
    int index_;
};

// The widget, with its painted items as children after its child widgets.
class PaintedItemsHostAccessible final : public QAccessibleWidget {
  public:
    explicit PaintedItemsHostAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Canvas) {}

    ~PaintedItemsHostAccessible() override {
        // Registered interfaces stay in Qt's cache until deleted by id. These have no QObject
        // whose destruction would release them.
        for (QAccessible::Id id : itemIds_) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    int childCount() const override {
        // With 2 child widgets and 3 painted items this is 5, and indices 2 to 4 are the items.
        return QAccessibleWidget::childCount() + int(itemsOf(widget()).size());
    }

    QAccessibleInterface* child(int index) const override {
        const int widgetChildren = QAccessibleWidget::childCount();
        if (index < widgetChildren) {
            return QAccessibleWidget::child(index);
        }
        // Continuing that example, index 4 becomes item 2. If none was asked for before, the loop
        // below registers items 0, 1 and 2, so that an id's position in itemIds_ equals its item's
        // index.
        const int itemIndex = index - widgetChildren;
        if (itemIndex >= int(itemsOf(widget()).size())) {
            return nullptr;
        }
        // Each place in the list keeps one interface, which reads its item afresh whenever asked.
        while (int(itemIds_.size()) <= itemIndex) {
            auto* item = new PaintedItemAccessible(widget(), int(itemIds_.size()));
            itemIds_.push_back(QAccessible::registerAccessibleInterface(item));
        }
        return QAccessible::accessibleInterface(itemIds_[std::size_t(itemIndex)]);
    }

    // Searches the item interfaces that child() has created so far and adds the current number of
    // child widgets to the position. Other interfaces are left to the base class, which knows the
    // real child widgets.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (std::size_t index = 0; index < itemIds_.size(); ++index) {
            if (QAccessible::accessibleInterface(itemIds_[index]) == child) {
                return QAccessibleWidget::childCount() + int(index);
            }
        }
        return QAccessibleWidget::indexOfChild(child);
    }

  private:
    // Mutable because child() is const in Qt's interface yet fills this on demand. It only grows,
    // so an item that disappears and comes back keeps its interface.
    mutable std::vector<QAccessible::Id> itemIds_;
};

// Returning null tells Qt that this factory does not serve the object, and Qt goes on to its other
// factories.
QAccessibleInterface* paintedItemsFactory(const QString& /*className*/, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr || dynamic_cast<PaintedItemsSource*>(widget) == nullptr) {
        return nullptr;
    }
    return new PaintedItemsHostAccessible(widget);
}

} // namespace

void installPaintedItemsAccessibility() {
    // A static local is initialized on the first call only. The comma expression supplies its
    // value, as installFactory returns none.
    static const bool installed = (QAccessible::installFactory(paintedItemsFactory), true);
    (void)installed;
}

} // namespace zentik
