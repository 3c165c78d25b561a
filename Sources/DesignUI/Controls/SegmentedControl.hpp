#pragma once

#include <QFrame>
#include <QStringList>

#include <string>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QHBoxLayout;

namespace zentik {

// The editor's one segmented picker: exclusive segments side by side on a rounded track, the chosen one
// raised on a plate, in the colours of the window's scheme. Callers give it its width; segments share it
// equally, or by their titles' widths where equal shares would cut a title off. Where room is short a picker
// with symbols may show them in place of its titles.
class SegmentedControl final : public QFrame {
    Q_OBJECT

  public:
    static constexpr int controlHeight = 22;
    // The least room beside a segment's title; a segment narrower than its title and this cuts the title.
    static constexpr int titleMargin = 6;

    // `label` names the picker for accessibility; it is not shown.
    SegmentedControl(const QString& label, const QStringList& titles, QWidget* parent = nullptr);

    int count() const noexcept { return static_cast<int>(segments_.size()); }
    QString title(int index) const;
    QAbstractButton* segment(int index) const;

    // One symbol name per segment, in order; a picker without them always shows its titles.
    void setSymbolNames(std::vector<std::string> names);
    // Shows each segment's symbol, its title then being its tooltip, or its title again.
    void setShowsSymbols(bool showsSymbols);
    bool showsSymbols() const noexcept { return showsSymbols_; }
    // Shown symbols stand before their titles instead of in their place.
    void setSymbolsBesideTitles(bool besideTitles);
    // The narrowest width at which every segment shows its title (or symbol) whole with its padding.
    int fittingWidth(bool withSymbols) const;

    // -1 while none is chosen.
    int selectedIndex() const;
    // Shows `index` chosen without reporting it (a refresh never writes back); an index no segment has
    // shows none chosen.
    void setSelectedIndex(int index);

  Q_SIGNALS:
    // The person chose the segment at `index`.
    void selected(int index);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Equal shares while they hold every title, else each title's width and an equal part of the rest.
    void shareWidth();

    QHBoxLayout* row_;
    QButtonGroup* group_;
    std::vector<QAbstractButton*> segments_;
    std::vector<std::string> symbolNames_;
    bool showsSymbols_ = false;
    bool symbolsBesideTitles_ = false;
};

} // namespace zentik
