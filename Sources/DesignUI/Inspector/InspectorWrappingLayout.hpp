#pragma once

#include <QLayout>

#include <vector>

namespace zentik {

// A row that keeps the inspector column readable when it is narrow: items stand side by side while they fit
// the width, and an item that does not fit starts the next line instead of being cut off. An item is never
// laid out narrower than its minimum (its preferred width when it does not stretch). On each line the
// stretching items share what is left equally, each within its minimum and maximum; the others keep their
// preferred width. Items are centred vertically on their line.
class InspectorWrappingLayout final : public QLayout {
  public:
    explicit InspectorWrappingLayout(QWidget* parent = nullptr, int spacing = 8);
    ~InspectorWrappingLayout() override;
    InspectorWrappingLayout(const InspectorWrappingLayout&) = delete;
    InspectorWrappingLayout& operator=(const InspectorWrappingLayout&) = delete;

    // Adds `widget`; a stretching one shares the width its line leaves over.
    void addStretchedWidget(QWidget* widget, bool stretches);
    // An empty item that takes the width its line leaves over, pushing what follows it to the trailing end.
    void addFlexibleSpace();
    // Where a line without stretching items sits: leading (the default), centred or trailing.
    void setLineAlignment(Qt::Alignment alignment) { lineAlignment_ = alignment; }

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;

  private:
    struct Entry {
        QLayoutItem* item;
        bool stretches;
    };

    // Lays the items out in `rect` (only measuring when `place` is false) and returns the height used.
    int arrange(const QRect& rect, bool place) const;
    int narrowestWidth(const Entry& entry) const;

    std::vector<Entry> entries_;
    Qt::Alignment lineAlignment_ = Qt::AlignLeading;
};

} // namespace zentik
