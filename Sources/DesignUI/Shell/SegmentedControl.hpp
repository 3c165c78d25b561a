#pragma once

#include <QFrame>
#include <QStringList>

#include <vector>

class QAbstractButton;
class QButtonGroup;

namespace zentik {

// The editor's one segmented picker: exclusive segments side by side on a rounded track, the chosen one
// raised on a plate, in the colours of the window's scheme. Callers give it its width; segments share it
// equally.
class SegmentedControl final : public QFrame {
    Q_OBJECT

  public:
    static constexpr int controlHeight = 22;

    // `label` names the picker for accessibility; it is not shown.
    SegmentedControl(const QString& label, const QStringList& titles, QWidget* parent = nullptr);

    int count() const noexcept { return static_cast<int>(segments_.size()); }
    QString title(int index) const;
    QAbstractButton* segment(int index) const;

    // -1 while none is chosen.
    int selectedIndex() const;
    // Shows `index` chosen without reporting it; an index out of range chooses none.
    void setSelectedIndex(int index);

  Q_SIGNALS:
    // The person chose the segment at `index`.
    void selected(int index);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QButtonGroup* group_;
    std::vector<QAbstractButton*> segments_;
};

} // namespace zentik
