#pragma once

#include <QWidget>

namespace zentik {

class ElidingLabel;

// A labelled read-only value: a field shell whose box shows `value` in the secondary colour, one line,
// padded 12 left and right.
class InspectorReadOnlyRow final : public QWidget {
    Q_OBJECT

  public:
    InspectorReadOnlyRow(const QString& label, const QString& value, QWidget* parent = nullptr);

    QString value() const;
    void setValue(const QString& value);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void applyColors();

    ElidingLabel* value_;
};

} // namespace zentik
