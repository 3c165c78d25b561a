#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace zentik {

// The container of one inspector section: its title in `sectionTitle` and the secondary colour, then its
// rows, 12 apart, all padded 16 on every side, with a divider across the full width of the bottom edge, so
// sections stacked one under another are separated by one divider each. A hidden row takes no space.
class InspectorFormSection : public QWidget {
    Q_OBJECT

  public:
    static constexpr int padding = 16;
    static constexpr int rowSpacing = 12;

    explicit InspectorFormSection(const QString& title, QWidget* parent = nullptr);

    QString title() const;
    // Appends a row under the last one; the section takes it as its child.
    void addRow(QWidget* row);

    // Refreshes every bound control inside the section (see `InspectorBoundControl::refresh`).
    void refreshControls(bool subjectChanged);

  protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void applyColors();

    QLabel* title_;
    QVBoxLayout* rows_;
};

} // namespace zentik
